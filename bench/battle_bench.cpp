// The frame cost of the battle logic with 20, 50, 100, 150 and 300 characters on stage 1 (half
// army units, half enemies, the hero among the army), drawing excluded: behaviours
// (draw order, target search, movement and attack cycle, facing), routines, skeletons,
// the crowd and the physics steps. Next to it, the crowd update alone for the same
// agents. Every character is made too hardy to die, so the count holds while it runs.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "battle/chars/allies_ctr.h"
#include "battle/chars/enemies_ctr.h"
#include "battle/chars/player_ctr.h"
#include "battle/main_games_ctr.h"
#include "battle/pools/pool_managers_ctr.h"
#include "core/dt_ctr.h"
#include "core/m_ctr.h"
#include "data/config_json.h"
#include "data/game_configs.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/app_folder.h"
#include "engine/frame_loop.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "engine/world.h"
#include "game/f_script.h"
#include "game/g_ctr.h"
#include "scene/battle_scene.h"
#include "ui/battle/vc_ctr.h"
#include "support/shipped_config.h"

namespace {

constexpr float kHardy = 1e9f;

void Hardy(CharCtr& c) {
    c._lifeManager->_hpMax = kHardy;
    c._lifeManager->_hp = kHardy;
}

void ResetAll() {
    engine::World::Reset();
    engine::FrameLoop::Reset();
    MainGamesCtr::ResetStatics();
    PlayerCtr::ResetStatics();
    PoolManagersCtr::ResetStatics();
    vcCtr::ResetStatics();
    GCtr::ResetStatics();
    DTCtr::ResetStatics();
    MCtr::ResetStatics();
}

/// A running battle on stage 1 with `count` characters, warmed up for a second.
void SetUpBattle(int count) {
    ResetAll();
    engine::RandomSource::SetRunSeed(42);
    engine::ResetDefaultRandom();
    FScript::ResetStatics();
    engine::Tween::Install();
    engine::AnimationModule::Install();
    DTCtr::GC = datajson::ParseGameConfigs(bench_support::ShippedConfigText());
    DTCtr::BindRoots();
    DTCtr::GD.Ini();
    DTCtr::GC.BattlePage->StageManager->CountToStartWave = 1000000;  // no wave of its own
    MCtr::isPlayGame = true;
    scene::BuildBattleScene();
    MainGamesCtr::Ini();
    DTCtr::GD.BattlePage.Stages.StageCurrent = 0;
    DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame = false;
    MainGamesCtr::PlayBattle();
    Hardy(*PlayerCtr::ins());

    const int units = count / 2 - 1, enemies = count - count / 2;
    const ArmyType kinds[] = {ArmyType::Swordman, ArmyType::Archer, ArmyType::Pikemen, ArmyType::Horseman};
    for (int i = 0; i < units; ++i) scene::RecruitUnits(kinds[i % 4], 1);
    StageManager& stage = *MainGamesCtr::MapManager()._stageCurrent();
    const EnemiesType foes[] = {EnemiesType::Swordman, EnemiesType::Archer, EnemiesType::Wolf, EnemiesType::Swordman2};
    for (int i = 0; i < enemies; ++i) {
        const auto& door = stage._posSpawnEnemies[static_cast<size_t>(i) % stage._posSpawnEnemies.size()];
        const engine::Vec3 at = door._spawnPos->transform().position() + engine::Vec3{(i % 7 - 3) * 0.3f, -(i / 7 % 5) * 0.3f, 0};
        const auto name = PosSpawnEnemiesManager::_idPoolEnemys[static_cast<size_t>(foes[i % 4]) - 1];
        if (auto* e = PoolManagersCtr::CallObj(PoolType::Enemies, name, at.xy())->GetComponent<EnemiesCtr>()) e->SetLoad();
    }
    for (const auto& [id, ob] : MainGamesCtr::_charManager()._alliesLifes) Hardy(*ob->GetComponent<CharCtr>());
    for (const auto& [id, ob] : MainGamesCtr::_charManager()._enemiesLifes) Hardy(*ob->GetComponent<CharCtr>());
    for (int i = 0; i < 60; ++i) engine::FrameLoop::Step(engine::FrameLoop::kFrameSeconds, false);
}

void BM_BattleFrame(benchmark::State& state) {
    SetUpBattle(static_cast<int>(state.range(0)));
    for (auto _ : state) engine::FrameLoop::Step(engine::FrameLoop::kFrameSeconds, false);
    state.counters["characters"] = static_cast<double>(MainGamesCtr::_charManager()._alliesLifes.size() +
                                                       MainGamesCtr::_charManager()._enemiesLifes.size());
    state.counters["agents"] = static_cast<double>(engine::NavCrowd::agentCount());
    ResetAll();
}
BENCHMARK(BM_BattleFrame)->Arg(20)->Arg(50)->Arg(100)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

// The crowd's share: the game frames run untimed in between, so the agents walk, stop
// and start as in the battle above, and only one more crowd update per frame is timed.
void BM_CrowdUpdateOnly(benchmark::State& state) {
    SetUpBattle(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        engine::FrameLoop::Step(engine::FrameLoop::kFrameSeconds, false);
        state.ResumeTiming();
        engine::NavCrowd::Update(engine::FrameLoop::kFrameSeconds);
    }
    state.counters["agents"] = static_cast<double>(engine::NavCrowd::agentCount());
    ResetAll();
}
BENCHMARK(BM_CrowdUpdateOnly)->Arg(20)->Arg(50)->Arg(100)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
