#pragma once
// Headless battles for balance work. Each run builds the battle world afresh, sets the
// player's progress from the options, starts the battle through the battle page's own
// operation and plays it frame by frame as a player would: buying units through the
// recruit buttons whenever the coins allow, steering the hero with the joystick and
// pressing the skill button when it is ready. Every rule of the fight is the game's;
// the simulator only presses buttons and keeps the tallies.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/sim_options.h"
#include "data/config_battle.h"
#include "data/game_enums.h"

namespace sim {

/// A boss a cleared wave was meant to bring and never did: the enemies that came out
/// before it all fell, so the wave counted as cleared with the boss still behind a door.
struct BossSkip {
    int wave = 0;  ///< 1-based
    EnemiesType type = EnemiesType::None;
    int count = 0;
};

/// The outcome of one battle.
struct SimRun {
    static constexpr int kWaves = 9;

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
    /// Enemies that came out of the doors, by wave index and EnemiesType value.
    std::array<std::array<int, 11>, kWaves> cameOut{};
    std::array<int, 11> bossesMet{};      ///< bosses that came out, by EnemiesType value
    std::array<int, 11> bossesPlanned{};  ///< bosses of the waves played, by EnemiesType value
    std::vector<BossSkip> bossesSkipped;  ///< in the cleared waves, in wave order
    int gold = 0;        ///< gold dropped by the enemies (the battle's tally)
    int gems = 0;        ///< gems dropped
    double coins = 0.0;  ///< battle coins dropped
    double experience = 0.0;  ///< experience the kills gave the hero
    int heroLevelsGained = 0;
    int skillsFired = 0;
    double wallSeconds = 0.0;  ///< real time the run took

    int BossesMetTotal() const;
    int BossesPlannedTotal() const;
    int RecruitedTotal() const;
    int LostTotal() const;
    int KillsTotal() const;
};

/// The configuration text the runs play with: the option's file, or the game's default.
/// False with `error` set when the file cannot be read.
bool LoadConfigText(const SimOptions& options, std::string& text, std::string& error);

/// How a battle fits into something longer (a career): who the player is before it,
/// whether the home screen's interface is built (its end-of-battle screen pays the
/// gold), and what the player does once the battle is over, while its world still stands.
struct BattleSetup {
    /// Makes the player's progress in memory; empty: the options' stage profile.
    std::function<void()> player;
    /// Builds the home screen's interface around the battle: the end-of-battle screen,
    /// the top bar, the pages.
    bool withInterface = false;
    /// Runs once the battle has ended, before the world is emptied.
    std::function<void(SimRun& run)> afterBattle;
};

/// Plays one battle with `seed`. `configText` is parsed anew for every run, so that no
/// state of one battle (buffs on the shared records) reaches the next. Warns through
/// `warning` (may be empty) about recruit types that are not on sale.
SimRun RunBattle(const SimOptions& options, const std::string& configText, uint64_t seed,
                 std::string* warning = nullptr, const BattleSetup* setup = nullptr);

/// Fills the boss tallies of `run` from its `cameOut` and the stage's waves in `config`:
/// the bosses planned for every wave the battle reached, those met, and those that a
/// cleared wave never brought.
void TallyBosses(SimRun& run, const ConfigDatas::BattlePages::StageManagers::Stages& stage);

/// Empties the world and every game controller's static state, with `seed` for every
/// random source: the start of each run.
void ResetWorld(uint64_t seed);

}  // namespace sim
