#pragma once
// What one simulated battle is played with: the stage, the hero and its levels, the
// army's levels and unlocks, and how the simulated player plays (what to recruit, where
// the hero goes, whether the skill is fired when ready).

#include <cstdint>
#include <string>
#include <vector>

#include "battle/stage_profile.h"
#include "data/game_enums.h"

namespace sim {

/// Where the simulated player steers the hero.
enum class HeroBehaviour {
    StandWithArmy,  ///< keeps near the army's middle; stands to fight an enemy within reach
    FollowFight,    ///< walks to the nearest enemy and stands to strike it
};

/// The player (stage, hero, levels, unlocks, buying order) and how the battles are run.
struct SimOptions : StageProfile {
    SimOptions() { recruit = {ArmyType::Swordman}; }
    int maxUnits = 0;       ///< living army units at most (0: as many as the coins buy)
    HeroBehaviour behaviour = HeroBehaviour::FollowFight;
    bool useSkill = true;   ///< press the skill button whenever it is ready
    uint64_t seed = 1;      ///< run i plays with seed + i
    int runs = 1;
    double maxSeconds = 3600.0;  ///< battle seconds before a run is given up as stalled
    std::string configPath;      ///< empty: the default configuration of the game
};

/// A name of the command line ("arthur", "Mira", "2") as a hero index, or -1.
int ParseHero(const std::string& text);
/// The hero's name.
const char* HeroName(int hero);
/// A comma-separated list of army types ("swordman,archer"); false with `error` set on
/// an unknown name.
bool ParseArmyList(const std::string& text, std::vector<ArmyType>& out, std::string& error);
/// "army" or "fight".
bool ParseBehaviour(const std::string& text, HeroBehaviour& out);
const char* BehaviourName(HeroBehaviour b);

}  // namespace sim
