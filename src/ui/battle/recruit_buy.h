#pragma once
// Buying an army unit with battle coins during a battle: the rule behind the recruit
// popup's buy buttons. The hero must be standing, the unit's type and the page of its
// group must be open (the archers' page with the archer, the machines' page with the
// ballista), and the coins must cover the price; then the unit appears at its group's
// spawn point and the price leaves the coins. The price never grows with the number
// bought, and nothing but the coins limits the army. The popup, the developer's buying
// on its own (--auto-recruit) and the battle simulator all buy through here, so they
// buy alike. The coins are taken only for a unit that really stands on the field.

#include "data/game_enums.h"

enum class RecruitResult {
    Bought,
    NoBattle,        ///< no battle is running
    HeroDown,        ///< quick notice 4: no recruiting once the hero has fallen
    Locked,          ///< the type, or the page of its group, is not unlocked
    NotEnoughCoins,  ///< quick notice 0
    NotPlaced,       ///< no unit could be placed (logged); nothing is paid
};

namespace RecruitBuy {

/// The group of an army type (Swordman, Horseman, Pikemen: 1; Archer, Crossbowman,
/// Mage: 2; Ballista, Catapult: 3), `none` for anything else.
TypeOfAllyGroup GroupOf(ArmyType type);
/// The type is unlocked and so is the page of its group.
bool IsOnSale(ArmyType type);
/// What pressing the buy button of `type` would do now, without doing it.
RecruitResult Check(ArmyType type);
/// The buy button: places one unit and then pays for it when Check says Bought; shows
/// the quick notice of a refusal and plays the buy sound either way.
RecruitResult BtBuy(ArmyType type);

}  // namespace RecruitBuy
