#pragma once
// What the simulated player does at home between two battles, always through the
// game's own operations (the same calls the army, knight and store pages make): gems
// unlock the hero he works towards and the next army type, gold buys upgrades by the
// career's policy (a hero just bought is raised beside the one who fights until he has
// caught up), and in battle he recruits the types he owns, front line first.

#include <string>
#include <vector>

#include "data/game_enums.h"
#include "sim/career.h"

namespace sim {

/// Gems: the hero `heroTarget` when it is still locked and affordable, then the next army
/// type while the gems and the army page allow. A hero bought starts every stat at level
/// 0, so the hero who fought so far stays in use until the new one has caught up
/// (ChooseHeroInUse). With SpendPolicy::Balanced the player saves for the hero before any
/// army type; with Cheapest he buys whichever of the two is cheaper first. Returns what
/// was bought, by name, and adds the gems spent to `gemsSpent`.
std::vector<std::string> SpendGems(SpendPolicy policy, int heroTarget, int& gemsSpent);

/// Gold: upgrades of the hero worked towards once he is owned (else of the hero in use)
/// and of the owned army types, by `policy`, until the policy stops; then the hero in use
/// is chosen again (ChooseHeroInUse). Balanced keeps the gold put into that hero and into
/// the army even (the side whose levels have cost less buys next), the cheapest upgrade
/// first on each side, and saves for that upgrade. Returns the number bought and adds the
/// gold spent to `goldSpent`.
int SpendGold(SpendPolicy policy, int heroTarget, int& goldSpent);

/// The hero worked towards, once owned, goes into battle as soon as the sum of his stat
/// levels reaches that of the hero in use; until then the other one fights on.
void ChooseHeroInUse(int heroTarget);

/// The recruit order of a player who owns these types: the last stage's usual order,
/// keeping the types he has unlocked.
std::vector<ArmyType> OwnedRecruitOrder();

}  // namespace sim
