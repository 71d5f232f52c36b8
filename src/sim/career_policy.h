#pragma once
// What the simulated player does at home between two battles, always through the
// game's own operations (the same calls the army, knight and store pages make): gems
// unlock the hero he works towards and the next army type, gold buys upgrades by the
// career's policy, and in battle he recruits the types he owns, front line first.

#include <string>
#include <vector>

#include "data/game_enums.h"
#include "sim/career.h"

namespace sim {

/// Gems: the hero `heroTarget` when it is still locked and affordable (and then put in
/// use), then the next army type while the gems and the army page allow. With
/// SpendPolicy::Balanced the player saves for the hero before any army type; with
/// Cheapest he buys whichever of the two is cheaper first. Returns what was bought, by
/// name, and adds the gems spent to `gemsSpent`.
std::vector<std::string> SpendGems(SpendPolicy policy, int heroTarget, int& gemsSpent);

/// Gold: upgrades of the hero in use and of the owned army types, by `policy`, until the
/// policy stops. Balanced keeps the gold put into the hero in use and into the army even
/// (the side whose levels have cost less buys next), the cheapest upgrade first on each side,
/// and saves for that upgrade. Returns the number bought and adds the gold spent to
/// `goldSpent`.
int SpendGold(SpendPolicy policy, int& goldSpent);

/// The recruit order of a player who owns these types: the last stage's usual order,
/// keeping the types he has unlocked.
std::vector<ArmyType> OwnedRecruitOrder();

}  // namespace sim
