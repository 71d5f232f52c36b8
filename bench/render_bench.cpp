// The cost of drawing a battle frame: a stage-5 battle with 300 characters fighting in
// view (the hero and 149 army units below, 150 enemies above, all too hardy to die, hurt
// so that their bars show), their arrows, bolts and orbs in flight, and the full battle
// HUD over it, at 540 x 960.
//
// Every round steps the battle by one frame (untimed, so the poses, bars and projectiles
// move on as in the game) and then times the drawing of that frame: through the software
// SDL renderer into an offscreen window, after warm-up frames that were drawn as well
// (the battle as it runs) or not (the first frames the player sees), and through the
// null back end (building the shapes without putting pixels anywhere).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

#include "battle/chars/allies_ctr.h"
#include "battle/chars/enemies_ctr.h"
#include "battle/chars/player_ctr.h"
#include "battle/main_games_ctr.h"
#include "battle/pools/pool_managers_ctr.h"
#include "core/dt_ctr.h"
#include "core/m_ctr.h"
#include "data/game_configs.h"
#include "engine/game_object.h"
#include "engine/navigation/nav_agent.h"
#include "engine/random.h"
#include "engine/render/null_target.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_painter.h"
#include "engine/render/window.h"
#include "scene/battle_scene.h"
#include "scene/main_ui_scene.h"
#include "support/home_screen.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/ui_ctr.h"
#include "ui/battle/vc_ctr.h"

namespace {

using bench_support::FreshGame;
using bench_support::StepFrames;

constexpr int kCharacters = 300;  ///< the hero, 149 army units and 150 enemies
constexpr int kStage = 5;
constexpr float kHardy = 1e9f;
constexpr int kWarmUpFrames = 180;  ///< the two sides have met and shoot by then

void Hardy(CharCtr& c, float share) {
    c._lifeManager->_hpMax = kHardy;
    c._lifeManager->_hp = kHardy;
    c._lifeManager->SetHealth(-(1.0f - share) * kHardy, false);  // the bar shows the loss
}

/// The battle as the player sees it a few seconds into a fight: the army below the
/// hero, the enemy in front of it, everyone in view of the camera.
void BuildBattle(const std::function<void()>& drawWarmUp = {}) {
    FreshGame();
    engine::GameObject::Create("Audio")->AddComponent<AudioCtr>();
    scene::BuildBattleScene();
    scene::BuildMainUi([] {});
    DTCtr::GC.BattlePage->StageManager->CountToStartWave = 1000000;  // no wave of its own
    MCtr::isPlayGame = true;
    MainGamesCtr::Ini();
    UiCtr::Ini();
    DTCtr::GD.BattlePage.Stages.StageCurrent = kStage - 1;
    MainGamesCtr::PlayBattle();
    vcCtr::Ini();
    StepFrames(2);

    const engine::Vec3 hero = MainGamesCtr::MapManager()._stageCurrent()->GetPosHero();
    const ArmyType kinds[] = {ArmyType::Swordman, ArmyType::Archer,      ArmyType::Horseman,
                              ArmyType::Mage,     ArmyType::Crossbowman, ArmyType::Pikemen};
    const int units = kCharacters / 2 - 1, enemies = kCharacters / 2;
    for (int i = 0; i < units; ++i) scene::RecruitUnits(kinds[i % 6], 1);
    int placed = 0;
    for (const auto& [id, ob] : MainGamesCtr::_charManager()._alliesLifes) {
        if (!ob->GetComponent<AlliesCtr>()) continue;
        const float x = hero.x - 2.2f + (placed % 15) * 0.3f, y = hero.y - 3.6f + (placed / 15) * 0.3f;
        if (auto* agent = ob->GetComponent<engine::NavAgent>()) agent->Warp({x, y});
        ++placed;
    }
    const EnemiesType foes[] = {EnemiesType::Swordman, EnemiesType::Archer,    EnemiesType::Mage,
                                EnemiesType::Swordman2, EnemiesType::Wolf};
    for (int i = 0; i < enemies; ++i) {
        const engine::Vec2 at{hero.x - 2.2f + (i % 15) * 0.3f, hero.y + 0.8f + (i / 15) * 0.3f};
        const auto name = PosSpawnEnemiesManager::_idPoolEnemys[static_cast<size_t>(foes[i % 5]) - 1];
        if (auto* e = PoolManagersCtr::CallObj(PoolType::Enemies, name, at)->GetComponent<EnemiesCtr>()) e->SetLoad();
    }
    engine::RandomSource shares(7);
    for (const auto& [id, ob] : MainGamesCtr::_charManager()._alliesLifes)
        Hardy(*ob->GetComponent<CharCtr>(), 0.3f + 0.7f * shares.Range(0.0f, 1.0f));
    for (const auto& [id, ob] : MainGamesCtr::_charManager()._enemiesLifes)
        Hardy(*ob->GetComponent<CharCtr>(), 0.3f + 0.7f * shares.Range(0.0f, 1.0f));
    for (int f = 0; f < kWarmUpFrames; ++f) {
        StepFrames(1);
        if (drawWarmUp) drawWarmUp();
    }
}

template <class DrawOne>
void TimeFrames(benchmark::State& state, DrawOne draw) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        StepFrames(1);  // the battle moves on, untimed
        const auto start = Clock::now();
        draw();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["characters"] = static_cast<double>(MainGamesCtr::_charManager()._alliesLifes.size() +
                                                       MainGamesCtr::_charManager()._enemiesLifes.size());
}

/// `drawnWarmUp`: the warm-up frames were drawn too, as the game draws every frame of a
/// battle (the pictures of the poses shown so far are kept); otherwise the timed frames
/// start with no picture kept.
void DrawBattle(benchmark::State& state, bool drawnWarmUp) {
    auto window = bench_support::OpenBenchWindow(state);
    if (!window) return;
    BuildBattle(drawnWarmUp ? std::function<void()>([&] { bench_support::DrawFrame(*window); }) : std::function<void()>{});
    auto* sdl = dynamic_cast<engine::SdlPainter*>(&window->painter());
    const engine::PictureCacheStats before = sdl && sdl->pictures() ? sdl->pictures()->stats() : engine::PictureCacheStats{};
    TimeFrames(state, [&] { bench_support::DrawFrame(*window); });
    if (sdl && sdl->pictures()) {
        const engine::PictureCacheStats& after = sdl->pictures()->stats();
        const double frames = static_cast<double>(state.iterations());
        state.counters["pictures painted per frame"] = static_cast<double>(after.recorded - before.recorded) / frames;
        state.counters["pictures copied per frame"] = static_cast<double>(after.drawn - before.drawn) / frames;
        state.counters["picture MB"] = static_cast<double>(after.bytes) / (1 << 20);
    }
    // WAVEHOLD_BENCH_SHOT=file.png keeps the last frame, to look at what was timed.
    if (const char* shot = std::getenv("WAVEHOLD_BENCH_SHOT"); shot && *shot) window->SaveScreenshot(shot);
    bench_support::CountDrawn(state, *window);
    state.counters["triangle batches"] = window->painter().counts().triangles;
    bench_support::EndGame();
}

void BM_DrawBattleStage5With300FightersAndHud540x960(benchmark::State& state) { DrawBattle(state, true); }
BENCHMARK(BM_DrawBattleStage5With300FightersAndHud540x960)
    ->UseManualTime()->Iterations(240)->Repetitions(3)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_DrawBattleStage5FirstFramesDrawn540x960(benchmark::State& state) { DrawBattle(state, false); }
BENCHMARK(BM_DrawBattleStage5FirstFramesDrawn540x960)
    ->UseManualTime()->Iterations(240)->Repetitions(3)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_DrawBattleStage5NullBackEnd(benchmark::State& state) {
    BuildBattle();
    engine::NullRenderTarget target({540, 960});
    TimeFrames(state, [&] {
        target.BeginFrame();
        engine::Renderer::DrawScene(target.painter(), target.gameArea());
    });
    state.counters["triangle batches"] = target.painter().counts().triangles;
    state.counters["vertices"] = target.painter().counts().vertices;
    bench_support::EndGame();
}
BENCHMARK(BM_DrawBattleStage5NullBackEnd)
    ->UseManualTime()->Iterations(240)->Repetitions(3)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
