#pragma once
// The recruit popup's art: a standing portrait of every army unit type
// ("icon/army_1" ... "icon/army_8", by ArmyType value), the damage and health marks
// ("icon/damage", "icon/health") and the two faces of the buy button
// ("recruit/bt_buy_off" while the coins do not cover the price, "recruit/bt_buy_on").

namespace scene {

void RegisterRecruitArt();

}  // namespace scene
