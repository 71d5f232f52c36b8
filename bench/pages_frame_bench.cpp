// The army and knight pages at 540 x 960 through the software SDL renderer: the drawing
// of one frame of each page (a new player's page and one with every unit type owned,
// whose rows fill and overflow the box), and the time from a tap on a tab to the page's
// first complete frame: the finger's press and lift go in through the game's input,
// each frame runs its logic (the click, the page change and refresh, the layouts) and
// is drawn to the end, as the game does, until the page is on screen.

#include <benchmark/benchmark.h>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tree.h"
#include "scene/pool_scene.h"
#include "scene/scene_file.h"
#include "support/home_screen.h"

namespace {

using namespace bench_support;

constexpr int kSettleFrames = 30;  ///< the page-change flash fades

engine::GameObject& Tab(const scene::MainUi& ui, const char* tab) {
    return scene::Require(*ui.gameCanvas, std::string("TabBar/Group/") + tab);
}

/// A home screen with the army page open and every stat worth showing.
scene::MainUi BuildPages(bool wholeArmy) {
    scene::MainUi ui = BuildHome();
    scene::BuildPoolManager();  // as at the game's start: it brings the currency icons
    auto& gd = DTCtr::GD;
    gd.ArmyPage.IsUnlock = true;
    gd.Gold.SetGold(5000);
    gd.Gem.SetGem(100);
    if (wholeArmy)
        for (int type = 2; type <= 8; ++type) gd.ArmyPage.ArmyManager.GetArmy(type)->IsUnlock = true;
    return ui;
}

void DrawPage(benchmark::State& state, TabType tab, bool wholeArmy) {
    auto window = OpenBenchWindow(state);
    if (!window) return;
    BuildPages(wholeArmy);
    UiCtr::TabManager().BtSetChangeTab(tab);
    StepFrames(kSettleFrames);
    for (auto _ : state) DrawFrame(*window);
    CountDrawn(state, *window);
    EndGame();
}

void BM_DrawArmyPage540x960(benchmark::State& state) { DrawPage(state, TabType::ArmyTab, false); }
BENCHMARK(BM_DrawArmyPage540x960)->Unit(benchmark::kMillisecond);

void BM_DrawArmyPageWholeArmy540x960(benchmark::State& state) { DrawPage(state, TabType::ArmyTab, true); }
BENCHMARK(BM_DrawArmyPageWholeArmy540x960)->Unit(benchmark::kMillisecond);

void BM_DrawKnightPage540x960(benchmark::State& state) { DrawPage(state, TabType::KnightTab, false); }
BENCHMARK(BM_DrawKnightPage540x960)->Unit(benchmark::kMillisecond);

/// One frame of the game: its logic, then its drawing to the end.
void GameFrame(engine::Window& window) {
    StepFrames(1);
    DrawFrame(window);
}

/// From the press on the tab's button to the first frame that shows its page drawn:
/// the press frame, and the lift frame in which the click changes the page. With
/// `fromLift`, the lift frame alone (the click's own frame).
void TapToPage(benchmark::State& state, const char* tabName, TabType tab, bool fromLift) {
    auto window = OpenBenchWindow(state);
    if (!window) return;
    scene::MainUi ui = BuildPages(false);
    engine::GameObject& button = Tab(ui, tabName);
    for (auto _ : state) {
        state.PauseTiming();
        UiCtr::TabManager().BtSetChangeTab(TabType::BattleTab);
        StepFrames(kSettleFrames);
        auto node = engine::UiTree::NodeOf(button);
        const engine::Rect r = node ? node->DrawnBounds() : engine::Rect{};
        const engine::Canvas* root = engine::UiTree::RootCanvas(button);
        const float scale = root ? root->ScaleFor(engine::Canvas::screenSize()) : 1.0f;
        const engine::Vec2 at{(r.x + r.w / 2) * scale, (r.y + r.h * 0.3f) * scale};
        state.ResumeTiming();

        engine::Input::InjectPointer(0, at, true);
        if (fromLift) state.PauseTiming();
        GameFrame(*window);
        if (fromLift) state.ResumeTiming();
        engine::Input::InjectPointer(0, at, false);
        GameFrame(*window);

        if (UiCtr::TabManager().tabType() != tab) {
            state.SkipWithError("the tap did not reach the tab");
            break;
        }
    }
    CountDrawn(state, *window);
    EndGame();
}

void BM_TapToArmyPageFrame540x960(benchmark::State& state) { TapToPage(state, "TabArmy", TabType::ArmyTab, false); }
BENCHMARK(BM_TapToArmyPageFrame540x960)->Unit(benchmark::kMillisecond);

void BM_TapToKnightPageFrame540x960(benchmark::State& state) {
    TapToPage(state, "TabKnight", TabType::KnightTab, false);
}
BENCHMARK(BM_TapToKnightPageFrame540x960)->Unit(benchmark::kMillisecond);

void BM_LiftToArmyPageFrame540x960(benchmark::State& state) { TapToPage(state, "TabArmy", TabType::ArmyTab, true); }
BENCHMARK(BM_LiftToArmyPageFrame540x960)->Unit(benchmark::kMillisecond);

void BM_LiftToKnightPageFrame540x960(benchmark::State& state) {
    TapToPage(state, "TabKnight", TabType::KnightTab, true);
}
BENCHMARK(BM_LiftToKnightPageFrame540x960)->Unit(benchmark::kMillisecond);

}  // namespace
