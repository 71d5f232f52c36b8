// The cost of drawing one frame of the home screen (tab bar, page, top and bottom bar
// places), alone and with the confirmation dialog open over it, through the software
// SDL renderer into a 540 x 960 offscreen window, next to a frame of a running stage-1
// battle drawn the same way. Only the drawing is timed: the frames' logic runs before
// the loop.

#include <benchmark/benchmark.h>

#include "battle/main_games_ctr.h"
#include "core/m_ctr.h"
#include "scene/battle_scene.h"
#include "scene/main_controller_scene.h"
#include "support/home_screen.h"
#include "ui/popups/p_confirm_ctr.h"

namespace {

using namespace bench_support;

void BuildHomeOnly() { BuildHome(); }

/// The same with the confirmation dialog fully open over the page.
void BuildHomeWithPopup() {
    BuildHome();
    PConfirmCtr::Show(true, 0);
    StepFrames(40);  // past the opening, which runs on real time
}

/// Stage 1 a few seconds in: the army of the first coins against the first wave.
void BuildBattle() {
    FreshGame();
    engine::GameObject::Create("Audio")->AddComponent<AudioCtr>();
    scene::BuildBattleScene();
    MCtr::isPlayGame = true;
    MainGamesCtr::Ini();
    DTCtr::GD.BattlePage.Stages.StageCurrent = 0;
    MainGamesCtr::PlayBattle();
    scene::RecruitUnits(ArmyType::Swordman, 4);
    StepFrames(60 * 8);
}

void DrawLoop(benchmark::State& state, void (*build)()) {
    auto window = OpenBenchWindow(state);
    if (!window) return;
    build();
    for (auto _ : state) DrawFrame(*window);
    CountDrawn(state, *window);
    EndGame();
}

void BM_DrawHomeFrame540x960(benchmark::State& state) { DrawLoop(state, BuildHomeOnly); }
BENCHMARK(BM_DrawHomeFrame540x960)->Unit(benchmark::kMillisecond);

void BM_DrawHomeFrameWithPopup540x960(benchmark::State& state) { DrawLoop(state, BuildHomeWithPopup); }
BENCHMARK(BM_DrawHomeFrameWithPopup540x960)->Unit(benchmark::kMillisecond);

void BM_DrawBattleFrame540x960(benchmark::State& state) { DrawLoop(state, BuildBattle); }
BENCHMARK(BM_DrawBattleFrame540x960)->Unit(benchmark::kMillisecond);

}  // namespace
