// The cost of drawing one frame of the home screen (pages, tab bar, bar places) through
// the software SDL renderer into a 540 x 960 offscreen window, with no popup and with
// the confirmation dialog open over it.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "core/dt_ctr.h"
#include "engine/frame_loop.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/world.h"
#include "game/game_statics.h"
#include "scene/main_ui_scene.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/ui_ctr.h"
#include "ui/popups/p_confirm_ctr.h"

namespace {

using namespace engine;

/// The home screen of a player past the first battle; with `popup`, the confirmation
/// dialog fully open over it.
void BuildHome(bool popup) {
    World::Reset();
    ResetGameStatics();
    DTCtr::BindRoots();
    DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame = false;
    GameObject::Create("Audio")->AddComponent<AudioCtr>();
    scene::BuildMainUi([] {});
    UiCtr::Ini();
    if (popup) PConfirmCtr::Show(true, 0);
    for (int i = 0; i < 40; ++i) FrameLoop::Step(FrameLoop::kFrameSeconds, false);  // past the opening
}

void BM_DrawHomeScreenSdlSoftware540x960(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.offscreen = true;
    options.width = 540;
    options.height = 960;
    std::string error;
    auto window = Window::Open(options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    Renderer::Install();
    Renderer::SetTarget(window.get());
    BuildHome(state.range(0) != 0);
    Painter& painter = window->painter();
    for (auto _ : state) {
        window->BeginFrame();
        Renderer::DrawScene(painter, window->gameArea());
        window->EndFrame();
    }
    state.counters["triangle batches"] = painter.counts().triangles;
    state.counters["text lines"] = painter.counts().texts;
    Renderer::SetTarget(nullptr);
    World::Reset();
    ResetGameStatics();
}
BENCHMARK(BM_DrawHomeScreenSdlSoftware540x960)->ArgName("popup")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
