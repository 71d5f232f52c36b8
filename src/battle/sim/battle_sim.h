#pragma once
// Headless battles for balance work. Each run builds the battle world afresh, sets the
// player's progress from the options, starts the battle through the battle page's own
// operation and plays it frame by frame as a player would: buying units through the
// recruit buttons whenever the coins allow, steering the hero with the joystick and
// pressing the skill button when it is ready. Every rule of the fight is the game's;
// the simulator only presses buttons and keeps the tallies.

#include <array>
#include <cstdint>
#include <string>

#include "battle/sim/sim_options.h"

namespace sim {

/// The outcome of one battle.
struct SimRun {
    uint64_t seed = 0;
    bool victory = false;
    bool stalled = false;      ///< given up after the option's battle seconds
    bool configError = false;  ///< the configuration could not be used; nothing was played
    int wavesCleared = 0;
    double battleSeconds = 0.0;  ///< game time from the start of the battle to its end
    std::array<int, 10> recruited{};  ///< units bought, by ArmyType value
    std::array<int, 10> lost{};       ///< units fallen, by ArmyType value
    bool heroFell = false;
    std::array<int, 11> kills{};  ///< enemies killed, by EnemiesType value
    int gold = 0;        ///< gold dropped by the enemies (the battle's tally)
    int gems = 0;        ///< gems dropped
    double coins = 0.0;  ///< battle coins dropped
    double experience = 0.0;  ///< experience the kills gave the hero
    int heroLevelsGained = 0;
    int skillsFired = 0;
    double wallSeconds = 0.0;  ///< real time the run took

    int RecruitedTotal() const;
    int LostTotal() const;
    int KillsTotal() const;
};

/// The configuration text the runs play with: the option's file, or the game's default.
/// False with `error` set when the file cannot be read.
bool LoadConfigText(const SimOptions& options, std::string& text, std::string& error);

/// Plays one battle with `seed`. `configText` is parsed anew for every run, so that no
/// state of one battle (buffs on the shared records) reaches the next. Warns through
/// `warning` (may be empty) about recruit types that are not on sale.
SimRun RunBattle(const SimOptions& options, const std::string& configText, uint64_t seed,
                 std::string* warning = nullptr);

/// Empties the world and every game controller's static state, with `seed` for every
/// random source: the start of each run.
void ResetWorld(uint64_t seed);

}  // namespace sim
