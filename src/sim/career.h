#pragma once
// A new player's whole career in the simulator: battle after battle from the first stage
// to the fifth, each stage played until it is won (or a set number of tries), with the
// game's own rules between the battles: the end-of-battle screen's roll pays the gold
// (the claim pressed when a player's tap would land), the wave gifts are claimed, the
// first-game guides hand out their gold, gems unlock army types and heroes, and the gold
// is spent on upgrades by a stated policy. The player's progress is carried from battle
// to battle as the game saves it (the player data's JSON), so every battle starts from
// a fresh world with exactly what the player owns.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/battle_sim.h"
#include "sim/sim_options.h"

namespace sim {

/// How the player spends gold after every battle.
enum class SpendPolicy {
    Cheapest,  ///< the cheapest upgrade that can be bought, again and again, until none is
    Balanced,  ///< the stat with the lowest level first (hero and army alike); saves up for it
};

/// Which hero the player works towards with his gems.
enum class HeroPolicy {
    Fixed,   ///< the hero of the options (bought first when it costs gems)
    Rotate,  ///< career i works towards hero i mod 4, so a run of careers covers all four
};

struct CareerOptions {
    SpendPolicy policy = SpendPolicy::Cheapest;
    HeroPolicy heroPolicy = HeroPolicy::Fixed;
    int hero = 0;             ///< the hero of HeroPolicy::Fixed
    int maxTries = 30;        ///< tries of one stage before the career gives up
    int careers = 1;
    uint64_t seed = 1;        ///< career i plays with seed + i
    int jobs = 1;             ///< careers played at once, one process each
    double maxSeconds = 1800.0;  ///< battle seconds before a battle is given up as stalled
    /// For every stage won, this many battles with each of the four heroes from the progress
    /// the stage was won with, each hero given the levels of the hero in use and the
    /// career's own army: the heroes compared where a player clears the stage. They are
    /// reported apart and change nothing in the career.
    int heroTrials = 0;
    std::string configPath;   ///< empty: the game's default configuration
};

/// One battle of a career and what the player did after it.
struct CareerBattle {
    int stage = 1;      ///< 1 to 5
    int attempt = 1;    ///< the try of this stage, from 1
    int hero = 0;
    bool victory = false;
    bool stalled = false;
    int wavesCleared = 0;
    double battleSeconds = 0.0;
    int goldDropped = 0;   ///< collected in the battle
    int payZone = -1;      ///< the roll's zone the claim stopped on (-1: nothing to roll for)
    int goldPaid = 0;      ///< what the end screen paid (collected gold times the zone)
    int goldGifts = 0;     ///< wave gifts and guides
    int gemsEarned = 0;    ///< drops and gifts
    int goldSpent = 0;
    int gemsSpent = 0;
    int upgrades = 0;      ///< upgrades bought after the battle
    std::vector<std::string> unlocked;  ///< army types and heroes bought after the battle
    int heroLevel = 0;     ///< after the battle's spending
    int heroStatLevel = 0; ///< mean level of the hero's attack, health, defence and skill, rounded down
    int armyLevel = 0;     ///< mean attack and health level of the owned army types, rounded down
    int armyTypes = 1;     ///< army types owned
    double gold = 0.0;     ///< balance after the spending
    double gems = 0.0;
};

struct Career {
    uint64_t seed = 0;
    int heroTarget = 0;  ///< the hero the career works towards
    std::vector<CareerBattle> battles;
    std::array<int, 5> tries{};  ///< battles per stage (the winning one included)
    int stagesCleared = 0;
    bool gaveUp = false;         ///< a stage ran out of tries
    double battleSeconds = 0.0;  ///< the whole career's battle time
    std::array<bool, 10> armyBought{};  ///< army types unlocked with gems, by ArmyType value
    int heroTrials = 0;                 ///< trial battles per hero and stage (0: none played)
    std::array<std::array<int, 5>, 4> trialWins{};  ///< trial battles won, by hero and stage
    bool configError = false;
    std::string error;
};

/// Plays career `index` of `options` (seed options.seed + index).
Career RunCareer(const CareerOptions& options, const std::string& configText, int index);

const char* PolicyName(SpendPolicy p);
bool ParsePolicy(const std::string& text, SpendPolicy& out);

}  // namespace sim
