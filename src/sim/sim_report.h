#pragma once
// The simulator's output: one line (or JSON object) per battle and a summary over all
// of them. Only what the battles decided goes in, never wall time, so the same options
// and seed print the same text twice.

#include <ostream>
#include <vector>

#include "sim/battle_sim.h"
#include "sim/sim_options.h"

namespace sim {

/// Averages and totals over the runs.
struct SimSummary {
    int runs = 0;
    int victories = 0;
    int stalled = 0;
    double winRate = 0.0;             ///< victories / runs
    double meanWaves = 0.0;
    double meanSeconds = 0.0;         ///< over every run
    double meanVictorySeconds = 0.0;  ///< over the victories (0 without one)
    double meanRecruited = 0.0, meanLost = 0.0, meanKills = 0.0;
    double meanGold = 0.0, meanGems = 0.0, meanExperience = 0.0;
    int heroFell = 0;
    std::array<int, 11> kills{};      ///< totals by EnemiesType value
    int bossesMet = 0, bossesPlanned = 0;  ///< totals over the runs
    int runsWithBossSkipped = 0;           ///< runs in which a cleared wave held back a boss
    std::array<int, 11> bossesSkipped{};   ///< totals by EnemiesType value
};

SimSummary Summarize(const std::vector<SimRun>& runs);

void PrintText(std::ostream& out, const SimOptions& options, const std::vector<SimRun>& runs);
void PrintJson(std::ostream& out, const SimOptions& options, const std::vector<SimRun>& runs);

}  // namespace sim
