// The cost of the battle HUD on a frame: a stage-1 battle with 300 figures on the field
// (the hero and 299 army units of six types, standing in a crowd across the view)
// drawn through the software SDL renderer into a 540 x 960 offscreen window, once with
// the full HUD over it (currencies, caption, wave countdown, living counts, joystick,
// rally and skill buttons) and once without any interface. Only the drawing is timed.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "battle/chars/allies_ctr.h"
#include "battle/main_games_ctr.h"
#include "core/dt_ctr.h"
#include "core/m_ctr.h"
#include "data/config_json.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/app_folder.h"
#include "engine/frame_loop.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/tween/tween.h"
#include "engine/world.h"
#include "game/game_statics.h"
#include "scene/battle_scene.h"
#include "scene/main_ui_scene.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/ui_ctr.h"
#include "ui/battle/vc_ctr.h"
#include "support/home_screen.h"

namespace {

constexpr int kFigures = 300;  ///< the hero and the army
constexpr int kColumns = 20;

using bench_support::FreshGame;
using bench_support::StepFrames;

/// A second into stage 1 (the countdown on screen), the army standing in a crowd.
void BuildBattle(bool withHud) {
    FreshGame();
    engine::GameObject::Create("Audio")->AddComponent<AudioCtr>();
    scene::BuildBattleScene();
    if (withHud) scene::BuildMainUi([] {});
    MCtr::isPlayGame = true;
    MainGamesCtr::Ini();
    if (withHud) UiCtr::Ini();
    DTCtr::GD.BattlePage.Stages.StageCurrent = 0;
    MainGamesCtr::PlayBattle();
    vcCtr::Ini();
    const ArmyType types[] = {ArmyType::Swordman, ArmyType::Archer,      ArmyType::Horseman,
                              ArmyType::Mage,     ArmyType::Crossbowman, ArmyType::Pikemen};
    for (int i = 0; i < kFigures - 1; ++i) scene::RecruitUnits(types[i % 6], 1);
    StepFrames(2);
    // The crowd stands still in rows across the view, in front of the hero.
    MCtr::isPlayGame = false;
    const engine::Vec3 hero = MainGamesCtr::MapManager()._stageCurrent()->GetPosHero();
    int i = 0;
    for (const auto& [id, ob] : MainGamesCtr::_charManager()._alliesLifes) {
        if (!ob->GetComponent<AlliesCtr>()) continue;
        const float x = hero.x - 2.3f + (i % kColumns) * 0.24f;
        const float y = hero.y - 3.0f + (i / kColumns) * 0.5f;
        ob->transform().SetPosition({x, y, 0.0f});
        ++i;
    }
    StepFrames(60);
}

void DrawLoop(benchmark::State& state, bool withHud) {
    auto window = bench_support::OpenBenchWindow(state);
    if (!window) return;
    BuildBattle(withHud);
    for (auto _ : state) bench_support::DrawFrame(*window);
    bench_support::CountDrawn(state, *window);
    state.counters["figures"] = static_cast<double>(MainGamesCtr::_charManager()._alliesLifes.size());
    bench_support::EndGame();
}

void BM_DrawBattle300FiguresWithHud540x960(benchmark::State& state) { DrawLoop(state, true); }
BENCHMARK(BM_DrawBattle300FiguresWithHud540x960)->Unit(benchmark::kMillisecond);

void BM_DrawBattle300FiguresWithoutHud540x960(benchmark::State& state) { DrawLoop(state, false); }
BENCHMARK(BM_DrawBattle300FiguresWithoutHud540x960)->Unit(benchmark::kMillisecond);

}  // namespace
