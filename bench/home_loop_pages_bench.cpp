// The battle and store pages at 540 x 960 through the software SDL renderer: one frame
// of each page drawn to the end. The battle page with its stage thumbnail (the stage's
// ground, doors and scenery painted into the frame), the three wave-gift points ready
// and the pack shortcuts; the store page with its six offers and the free-gem
// countdown running.

#include <benchmark/benchmark.h>

#include "core/game_ticks.h"
#include "util/f_script.h"
#include "scene/pool_scene.h"
#include "support/home_screen.h"

namespace {

using namespace bench_support;

constexpr int kSettleFrames = 30;  ///< the page-change flash fades

void DrawPage(benchmark::State& state, TabType tab) {
    auto window = OpenBenchWindow(state);
    if (!window) return;
    BuildHome();
    scene::BuildPoolManager();
    auto& gd = DTCtr::GD;
    gd.StorePage.IsUnlock = true;  // the shortcuts show, the store is open
    gd.BattlePage.Stages.StageBest = 1;
    gd.BattlePage.Stages.StageCurrent = 1;
    gd.BattlePage.Stages.WaveBest = {9, 0};  // the first stage's three gifts are ready
    gd.StorePage.FreeGem.TimeToFreeGem.timeTick = FScript::GetCurrentTime() + 9 * game_ticks::kPerMinute;
    UiCtr::TabManager().BtSetChangeTab(tab == TabType::BattleTab ? TabType::StoreTab : TabType::BattleTab);
    StepFrames(2);
    UiCtr::TabManager().BtSetChangeTab(tab);
    StepFrames(kSettleFrames);
    for (auto _ : state) DrawFrame(*window);
    CountDrawn(state, *window);
    EndGame();
}

void BM_DrawBattlePage540x960(benchmark::State& state) { DrawPage(state, TabType::BattleTab); }
BENCHMARK(BM_DrawBattlePage540x960)->Unit(benchmark::kMillisecond);

void BM_DrawStorePage540x960(benchmark::State& state) { DrawPage(state, TabType::StoreTab); }
BENCHMARK(BM_DrawStorePage540x960)->Unit(benchmark::kMillisecond);

}  // namespace
