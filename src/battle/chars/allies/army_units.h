#pragma once
// The army unit types. Each fixes its type at creation and otherwise fights as every
// army unit does (battle/chars/allies_ctr.h).
//
//   type            class                 pool object        spawn point  attack
//   Swordman        A_swordsmanCtr        A_Swordsmam        0            blow
//   Archer          A_archerCtr           A_Archer           1            arrow
//   Horseman        A_horsemanCtr         A_Horseman         0            blow
//   Mage            A_mageCtr             A_Mage             1            magic orb
//   Crossbowman     A_crossbowmanCtr      A_Crossbowman      1            arrow
//   Pikemen         A_pikemenCtr          A_Pikeman          0            blow
//   Ballista        A_ballistaCtr         A_Balissta         2            bolt
//   Catapult        A_catapultCtr         A_Catapult         2            rock
//   IllusionGareth  A_IllusionGarethCtr   A_IllusionGareth   the hero     blow

#include "battle/chars/allies_ctr.h"

namespace engine {
class GameObject;
}

class A_swordsmanCtr : public AlliesCtr {
public:
    A_swordsmanCtr() : AlliesCtr(ArmyType::Swordman) {}
};
class A_archerCtr : public AlliesCtr {
public:
    A_archerCtr() : AlliesCtr(ArmyType::Archer) {}
};
class A_horsemanCtr : public AlliesCtr {
public:
    A_horsemanCtr() : AlliesCtr(ArmyType::Horseman) {}
};
class A_mageCtr : public AlliesCtr {
public:
    A_mageCtr() : AlliesCtr(ArmyType::Mage) {}
};
class A_crossbowmanCtr : public AlliesCtr {
public:
    A_crossbowmanCtr() : AlliesCtr(ArmyType::Crossbowman) {}
};
class A_pikemenCtr : public AlliesCtr {
public:
    A_pikemenCtr() : AlliesCtr(ArmyType::Pikemen) {}
};
class A_ballistaCtr : public AlliesCtr {
public:
    A_ballistaCtr() : AlliesCtr(ArmyType::Ballista) {}
};
class A_catapultCtr : public AlliesCtr {
public:
    A_catapultCtr() : AlliesCtr(ArmyType::Catapult) {}
};
/// Gareth's illusion: never registered (enemies' searches do not see it, it counts for
/// neither defeat nor statistics), deaf to the rally button, and gone without a death
/// effect when his skill ends, the battle is reloaded or its health runs out.
class A_IllusionGarethCtr : public AlliesCtr {
public:
    A_IllusionGarethCtr() : AlliesCtr(ArmyType::IllusionGareth) {}
};

namespace ArmyUnits {

/// Adds the controller of `type` to a unit object; null for ArmyType::None.
AlliesCtr* AddController(engine::GameObject& ob, ArmyType type);

/// Gareth's skill on the pools: its illusions come from the allies pool and are loaded
/// at the spawn point, and die when the skill calls them back.
void InstallIllusionHooks();

/// One illusion from the allies pool, loaded at `pos` (null when the pool has none).
engine::GameObject* SpawnIllusionGareth(engine::Vec3 pos);
/// Kills an illusion still on the field (one already down is left alone).
void KillIllusionGareth(engine::GameObject* unit);

}  // namespace ArmyUnits
