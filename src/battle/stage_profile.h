#pragma once
// A player who has reached a stage: the hero he plays, its levels, the army types he has
// unlocked with the gems of the stages before, the order he buys units in (a front line
// first, the ranged units and machines behind it) and the army levels. The simulator
// plays battles with such a profile, and so does the developer's trial battle; the
// typical one per stage holds the levels the balance table found enough to win there.

#include <vector>

#include "data/game_enums.h"

struct StageProfile {
    int stage = 1;          ///< 1 to 5
    int hero = 0;           ///< 0 Arthur, 1 Mira, 2 Eldara, 3 Gareth
    int heroLevel = 0;      ///< the hero's own level
    int heroUpgrades = -1;  ///< level of attack, health, defence and skill; -1: the hero's level
    int armyLevel = 0;      ///< attack and health level of every army type
    std::vector<ArmyType> unlocks;  ///< unlocked beyond the free types
    std::vector<ArmyType> recruit;  ///< bought in turn, over and over
};

namespace StageProfiles {

/// The typical player of `stage` (clamped to 1..5): Arthur, the unlocks and buying order
/// of that stage, and the hero and army levels that win it most of the time.
StageProfile Typical(int stage);

/// Makes the player's progress in memory that of `profile`: the levels, the unlocks, the
/// stages before it cleared and `profile.stage` chosen, the first-game tutorial done;
/// then links it to the configuration. Nothing is saved here.
void Apply(const StageProfile& profile);

}  // namespace StageProfiles
