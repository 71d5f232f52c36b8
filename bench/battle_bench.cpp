// The frame cost of the battle logic with 20, 50, 100, 150 and 300 characters on stage 1 (half
// army units, half enemies, the hero among the army), drawing excluded: behaviours
// (draw order, target search, movement and attack cycle, facing), routines, skeletons,
// the crowd and the physics steps. Every character is made too hardy to die, so the
// count holds while it runs.
//
// Each round sets the same battle up afresh (untimed) and times the same fixed frames
// of it, so the figures of every count cover the same phase of the battle. The crowd's
// share is timed inside those frames (crowd_us), not by stepping the crowd once more.

#include <benchmark/benchmark.h>

#include <chrono>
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
#include "util/f_script.h"
#include "game/g_ctr.h"
#include "scene/battle_scene.h"
#include "ui/battle/vc_ctr.h"
#include "support/crowd_phase_clock.h"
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

/// The frames timed after the second of warming up, the same for every count.
constexpr int kTimedFrames = 120;

void BM_BattleFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    bench_support::CrowdPhaseClock::Install();
    double frameSeconds = 0.0, crowdSeconds = 0.0, restingShare = 0.0;
    long frames = 0;
    for (auto _ : state) {
        SetUpBattle(static_cast<int>(state.range(0)));
        bench_support::CrowdPhaseClock::Reset();
        double round = 0.0;
        size_t resting = 0, agents = 0;
        for (int f = 0; f < kTimedFrames; ++f) {
            const auto start = Clock::now();
            engine::FrameLoop::Step(engine::FrameLoop::kFrameSeconds, false);
            round += std::chrono::duration<double>(Clock::now() - start).count();
            resting += engine::NavCrowd::restingCount();  // outside the timed part
            agents += engine::NavCrowd::agentCount();
        }
        state.SetIterationTime(round / kTimedFrames);
        frameSeconds += round;
        crowdSeconds += bench_support::CrowdPhaseClock::seconds();
        frames += kTimedFrames;
        restingShare += agents ? static_cast<double>(resting) / static_cast<double>(agents) : 0.0;
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["characters"] = static_cast<double>(MainGamesCtr::_charManager()._alliesLifes.size() +
                                                       MainGamesCtr::_charManager()._enemiesLifes.size());
    state.counters["agents"] = static_cast<double>(engine::NavCrowd::agentCount());
    state.counters["frame_us"] = frames ? 1e6 * frameSeconds / static_cast<double>(frames) : 0.0;
    state.counters["crowd_us"] = frames ? 1e6 * crowdSeconds / static_cast<double>(frames) : 0.0;
    state.counters["frame_per_crowd"] = crowdSeconds > 0.0 ? frameSeconds / crowdSeconds : 0.0;
    state.counters["resting_share"] = rounds > 0.0 ? restingShare / rounds : 0.0;
    ResetAll();
}
BENCHMARK(BM_BattleFrame)
    ->Arg(20)->Arg(50)->Arg(100)->Arg(150)->Arg(300)
    ->UseManualTime()->Iterations(2)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
