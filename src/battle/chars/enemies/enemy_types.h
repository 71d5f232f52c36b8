#pragma once
// The ten enemy kinds: each fixes its type when it is made; everything else is the
// common enemy with the combat behaviour of its type.

#include "battle/chars/enemies_ctr.h"

namespace engine {
class GameObject;
}

class E_swordsmanCtr : public EnemiesCtr {
public:
    E_swordsmanCtr() : EnemiesCtr(EnemiesType::Swordman) {}
};
class E_archerCtr : public EnemiesCtr {
public:
    E_archerCtr() : EnemiesCtr(EnemiesType::Archer) {}
};
class E_MageCtr : public EnemiesCtr {
public:
    E_MageCtr() : EnemiesCtr(EnemiesType::Mage) {}
};
class E_swordsman2Ctr : public EnemiesCtr {
public:
    E_swordsman2Ctr() : EnemiesCtr(EnemiesType::Swordman2) {}
};
class E_WolfCtr : public EnemiesCtr {
public:
    E_WolfCtr() : EnemiesCtr(EnemiesType::Wolf) {}
};
class E_Boss1Ctr : public EnemiesCtr {
public:
    E_Boss1Ctr() : EnemiesCtr(EnemiesType::Boss1) {}
};
class E_Boss2Ctr : public EnemiesCtr {
public:
    E_Boss2Ctr() : EnemiesCtr(EnemiesType::Boss2) {}
};
class E_Boss3Ctr : public EnemiesCtr {
public:
    E_Boss3Ctr() : EnemiesCtr(EnemiesType::Boss3) {}
};
class E_Boss4Ctr : public EnemiesCtr {
public:
    E_Boss4Ctr() : EnemiesCtr(EnemiesType::Boss4) {}
};
class E_Boss5Ctr : public EnemiesCtr {
public:
    E_Boss5Ctr() : EnemiesCtr(EnemiesType::Boss5) {}
};

/// Adds the controller of `type`'s kind to an enemy object; null for `None`.
EnemiesCtr* AddEnemiesCtr(engine::GameObject* ob, EnemiesType type);
