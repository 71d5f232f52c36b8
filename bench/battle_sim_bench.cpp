// A whole stage 5 battle with a full army, as wavehold-sim plays it: every unit type
// unlocked, hero and army at levels that hold all nine waves, the army bought front
// line first. Reports battle seconds simulated per wall second (single core), the
// crowd's share of that wall time (timed inside the same frames) and the peak memory
// of the process. The rounds play seeds 1, 2, 3, ...: the same battles on every build.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "sim/battle_sim.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/log.h"
#include "engine/tween/tween.h"
#include "support/crowd_phase_clock.h"

namespace {

sim::SimOptions FullArmyStage5() {
    sim::SimOptions o;
    o.stage = 5;
    o.heroLevel = 30;
    o.armyLevel = 30;
    o.unlocks = {ArmyType::Archer,      ArmyType::Horseman, ArmyType::Mage,    ArmyType::Crossbowman,
                 ArmyType::Pikemen,     ArmyType::Ballista, ArmyType::Catapult};
    o.recruit = {ArmyType::Swordman, ArmyType::Pikemen,  ArmyType::Archer,      ArmyType::Swordman,
                 ArmyType::Horseman, ArmyType::Mage,     ArmyType::Swordman,    ArmyType::Crossbowman,
                 ArmyType::Swordman, ArmyType::Ballista, ArmyType::Pikemen,     ArmyType::Catapult};
    o.behaviour = sim::HeroBehaviour::FollowFight;
    return o;
}

void BM_Stage5FullArmyBattle(benchmark::State& state) {
    bench_support::CrowdPhaseClock::Install();
    const sim::SimOptions o = FullArmyStage5();
    std::string config, error;
    if (!sim::LoadConfigText(o, config, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double battleSeconds = 0.0, wallSeconds = 0.0, recruited = 0.0, kills = 0.0, victories = 0.0;
    uint64_t seed = 1;
    bench_support::CrowdPhaseClock::Reset();
    for (auto _ : state) {
        const sim::SimRun r = sim::RunBattle(o, config, seed++);
        battleSeconds += r.battleSeconds;
        wallSeconds += r.wallSeconds;
        recruited += r.RecruitedTotal();
        kills += r.KillsTotal();
        victories += r.victory ? 1.0 : 0.0;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double n = static_cast<double>(state.iterations());
    state.counters["battle_s_per_wall_s"] = wallSeconds > 0.0 ? battleSeconds / wallSeconds : 0.0;
    state.counters["crowd_share"] = wallSeconds > 0.0 ? bench_support::CrowdPhaseClock::seconds() / wallSeconds : 0.0;
    state.counters["battle_s"] = battleSeconds / n;
    state.counters["recruited"] = recruited / n;
    state.counters["kills"] = kills / n;
    state.counters["win_rate"] = victories / n;
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_Stage5FullArmyBattle)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
