/*
 * Hands out battle objects from three pool families and takes them back between battles. CallObj
 * and ResetAllPool are static and go through the instance stored in Awake, so without a manager
 * the first returns null and the second does nothing.
 */
#include "battle/pools/pool_managers_ctr.h"


#include <initializer_list>

#include "engine/log.h"

void PoolManagersCtr::Awake() {
    ins_ = this;
    _commons.Ini();
    _allies.Ini();
    _enemys.Ini();
}

// The same families are initialised a second time, so Pools::Ini has to cope with repeated calls.
void PoolManagersCtr::Start() {
    _commons.Ini();
    _allies.Ini();
    _enemys.Ini();
}

void PoolManagersCtr::OnDestroy() {
    if (ins_ == this) ins_ = nullptr;
}

Pools* PoolManagersCtr::Family(PoolType poolType) {
    switch (poolType) {
        case PoolType::Common: return &_commons;
        case PoolType::Allies: return &_allies;
        case PoolType::Enemies: return &_enemys;
        case PoolType::Trap: break;
    }
    return nullptr;
}

engine::GameObject* PoolManagersCtr::CallObj(PoolType poolType, PoolObjName idName, engine::Vec2 pos,
                                             engine::Vec3 scale, engine::GameObject* box) {
    if (!ins_) {
        engine::LogOnce("pool:no-manager", "no pool manager in the scene; nothing handed out");
        return nullptr;
    }
    Pools* family = ins_->Family(poolType);
    if (!family) return nullptr;
    // The manager's own object goes along as the parent to use when no box is given.
    return family->GetObj(idName, pos, scale, box, &ins_->gameObject());
}

void PoolManagersCtr::ResetAllPool() {
    if (!ins_) return;
    using N = PoolObjName;
    // The kinds are listed by hand: a new unit or projectile must be added to its family's list,
    // or a reset leaves it on the stage.
    for (N n : {N::C_IconEnemy, N::C_ArrowCommon, N::C_ArrowChaseCommon, N::C_OrbCommon, N::C_ArrowBallista})
        ins_->_commons.SetReset(n);
    for (N n : {N::A_Swordsmam, N::A_Horseman, N::A_Archer, N::A_Mage, N::A_Crossbowman, N::A_Pikeman, N::A_Balissta,
                N::A_Catapult, N::A_IllusionGareth})
        ins_->_allies.SetReset(n);
    for (N n : {N::E_Swordman, N::E_Archer, N::E_Mage, N::E_Swordman2, N::E_Wolf, N::E_Boss1, N::E_Boss2, N::E_Boss3,
                N::E_Boss4, N::E_Boss5})
        ins_->_enemys.SetReset(n);
}
