// The guides and the fly-outs at 540 x 960 through the software SDL renderer. One whole
// frame each (the frame's logic, then its drawing to the end): the home screen as it is,
// the same screen under the knight guide's overlay (four dark strips, the frame round
// the knight tab, the hand, kept on the tab every frame), and sixty currency pieces in
// the air at once on their way to the top bar (three fly-outs of twenty).

#include <benchmark/benchmark.h>

#include "data/client_datas.h"
#include "engine/camera/camera.h"
#include "game/g_ctr.h"
#include "scene/pool_scene.h"
#include "support/home_screen.h"
#include "ui/feedback/ob_flys_ctr.h"
#include "ui/tutorials/box_tutorials_new.h"

namespace {

using namespace bench_support;

/// One frame of the game: its logic, then its drawing to the end.
void GameFrame(engine::Window& window) {
    StepFrames(1);
    DrawFrame(window);
}

void HomeFrame(benchmark::State& state, bool withOverlay) {
    auto window = OpenBenchWindow(state);
    if (!window) return;
    BuildHome();
    if (withOverlay) {
        DTCtr::GD.Tutorial.ActFirstGame = {false, true, true, true};
        BoxTutorialsNew::Ini();
        DTCtr::GD.Tutorial.CheckRunTuts();  // the knight guide, as on coming home
        StepFrames(30);                     // past its wait: the overlay is up
        if (!BoxTutorialsNew::ins() || !BoxTutorialsNew::ins()->gameObject().Find("BoxAction")->activeSelf()) {
            state.SkipWithError("the guide's overlay did not come up");
            EndGame();
            return;
        }
    }
    for (auto _ : state) GameFrame(*window);
    CountDrawn(state, *window);
    EndGame();
}

void BM_HomeFrame540x960(benchmark::State& state) { HomeFrame(state, false); }
BENCHMARK(BM_HomeFrame540x960)->Unit(benchmark::kMillisecond);

void BM_HomeFrameUnderTheGuideOverlay540x960(benchmark::State& state) { HomeFrame(state, true); }
BENCHMARK(BM_HomeFrameUnderTheGuideOverlay540x960)->Unit(benchmark::kMillisecond);

void BM_SixtyFlyingPieces540x960(benchmark::State& state) {
    auto window = OpenBenchWindow(state);
    if (!window) return;
    BuildHome();
    scene::BuildPoolManager();  // the pieces come from the common pool
    // The pieces fly in the world, seen through the battle's camera.
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    constexpr int kFlyOuts = 3;
    constexpr int kPiecesEach = 20;
    const engine::Vec2 starts[kFlyOuts] = {{-3.0f, -4.0f}, {0.0f, -2.0f}, {3.0f, -4.0f}};
    auto launch = [&] {
        for (const engine::Vec2& from : starts) GCtr::FlyToBar(ResourceOfGameType::Gold, kPiecesEach * 5, from, false);
        StepFrames(1);
    };
    launch();
    int64_t inFlight = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        // The pieces spend about half a second appearing and waiting, then up to 0.8 s
        // flying; a new volley goes up as soon as fewer than sixty are in the air.
        if (obFlysCtr::CountInFlight() < kFlyOuts * kPiecesEach) {
            state.PauseTiming();
            GCtr::LandFlyOuts();
            launch();
            state.ResumeTiming();
        }
        inFlight += obFlysCtr::CountInFlight();
        ++frames;
        GameFrame(*window);
    }
    state.counters["pieces in flight"] = frames ? static_cast<double>(inFlight) / static_cast<double>(frames) : 0.0;
    CountDrawn(state, *window);
    EndGame();
}
BENCHMARK(BM_SixtyFlyingPieces540x960)->Unit(benchmark::kMillisecond);

}  // namespace
