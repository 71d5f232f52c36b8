/*
 * Runs the life of an army unit: loading it from the pool, choosing targets, answering fire, and
 * leaving the field on death. Its numbers come from the record in _army, with fixed fallbacks when
 * there is none. Loading registers the unit and death unregisters it, while illusions skip both.
 * While the rally mode is on, the rally manager decides each step whether the unit is still on its
 * way to its point or free to fight.
 */
#include "battle/chars/allies_ctr.h"

#include <limits>

#include "battle/battle_hooks.h"
#include "battle/chars/enemies_ctr.h"
#include "battle/main_games_ctr.h"
#include "battle/pools/pool_managers_ctr.h"
#include "core/dt_ctr.h"

AlliesCtr::AlliesCtr(ArmyType type) : _type(type), _rallyManager(std::make_unique<RallyManagers>(this)) {
    SetType(type);
}

void AlliesCtr::SetType(ArmyType type) {
    _type = type;
    if (type == ArmyType::IllusionGareth) _army = &DTCtr::GD.KnightPage._charFromSkillManager()._illusionGareth();
    else _army = DTCtr::GD.ArmyPage.ArmyManager.GetArmy(static_cast<int>(type));
}

// The slot is tested first because calling an empty std::function throws.
bool AlliesCtr::IsRallyOn() { return BattleHooks::isRallyOn && BattleHooks::isRallyOn(); }

void AlliesCtr::SetLoad(engine::Vec3 spawnPos) {
    SetType(_type);  // the player data may have been replaced since the object was made
    if (!IsIllusion()) MainGamesCtr::_charManager().SetAddAlliesToDic(&gameObject());
    // Without a record the unit still starts with 1 health, so it enters the field alive.
    _lifeManager->SetLoad(_army ? _army->Health.GetValue() : 1.0f);
    _skgManager->SetLoad();
    _rallyManager->SetLoad(spawnPos);

    MovementManagers& mm = *_movementManager;
    // The object may have been used before, so its old target and movement state are dropped here.
    mm._obTarget.Reset();
    mm._isMove = false;
    if (_army) _army->MoveSpeed._buff().SetOffBuff();
    mm._distanceOutAttack = _army ? _army->GetAttackRange() : 0.0f;
    mm._nRadiusBase = kApproachRadius;
    mm._timeDelayToMove = kDelayToMove;

    if (_army) _army->SetOffBuffAttackSpeed();
    _combatManager->SetLoad();
    _slowManager->SetStopSlow();
    _stunManager->SetStopStun();
    _canvasManager->RunCheckOrderLayer();
}

void AlliesCtr::OnDead() {
    _movementManager->SetTickTarget(false);
    _lifeManager->_healerManager.SetStopRecoverHealth();
    _slowManager->SetStopSlow();
    if (!IsIllusion()) {
        // Read before the registry call, so the death effect appears where the unit fell whatever
        // that call does to it.
        const engine::Vec3 at = transform().position();
        // The registry may end the battle here, which parks every pooled unit.
        MainGamesCtr::_charManager().SetDestroyAlliesOnDic(gameObject().GetInstanceID());
        PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_FxDie, at.xy());
    }
    _lifeManager->_isLife = false;
    gameObject().SetActive(false);
}

// Takes the nearest living enemy, but a free one goes before a nearer one already chosen. With a
// chosen enemy at distance 2 and a free one at distance 5, pass 0 skips the first and takes the
// second, and pass 1 never runs. With no living enemy, the present target and the move delay stay
// as they were.
void AlliesCtr::FindTarget() {
    const engine::Vec3 me = transform().position();
    const auto& enemies = MainGamesCtr::_charManager()._enemiesLifes;
    CharCtr* best = nullptr;
    // First the enemies nobody has chosen; when every one is chosen, all of them.
    for (int pass = 0; pass < 2 && !best; ++pass) {
        float bestDist = std::numeric_limits<float>::infinity();
        for (const auto& [id, ob] : enemies) {
            CharCtr* enemy = CharCtr::Of(ob);
            if (!enemy || !enemy->_lifeManager->_isLife) continue;
            if (pass == 0 && enemy->_lifeManager->_isTick) continue;
            const float d = SqrDistance(me, enemy->transform().position());
            if (d < bestDist) {  // strictly nearer: the first met wins a tie
                bestDist = d;
                best = enemy;
                _movementManager->_timeDelayToMove = kDelayToMove;
            }
        }
    }
    if (best) _movementManager->SetTarget(best);
}

void AlliesCtr::CheckSetNewTarget() {
    // Enemy arrows and orbs name their shooter; blows do not, so only shooters draw units away.
    engine::GameObject* attacker = _lifeManager->_obAttack.get();
    if (!attacker) return;
    auto* enemy = attacker->GetComponent<EnemiesCtr>();
    // The living shooter replaces the present target without any comparison of distance.
    if (enemy && enemy->_lifeManager->_isLife) _movementManager->SetTarget(enemy);
}

std::string AlliesCtr::GetStrAnimMove() const {
    switch (_type) {
        case ArmyType::Horseman:
        case ArmyType::Ballista:
        case ArmyType::Catapult:
        case ArmyType::IllusionGareth: return CharAnims::move;
        default: return CharAnims::walk;
    }
}

bool AlliesCtr::IsMelee() const {
    switch (_type) {
        case ArmyType::Swordman:
        case ArmyType::Horseman:
        case ArmyType::Pikemen:
        case ArmyType::IllusionGareth: return true;
        default: return false;
    }
}

bool AlliesCtr::IsCanAttack() const {
    // No side effects: this runs inside the attack clip's "atk" event; a target lost
    // by then is dropped by the next frame's cycle.
    CharCtr* target = _movementManager->_obTarget.get();
    // The order matters: the pointer is tested before the life flag is read through it, and range
    // is asked only for a living target.
    return target && target->_lifeManager->_isLife && !_movementManager->IsOutRangeAttack();
}

// Without a record the unit hits for 0 and has no speed, while its cooldown and clip speed fall
// back to 1 rather than 0.
float AlliesCtr::Damage() const { return _army ? _army->Attack.GetValue() : 0.0f; }

float AlliesCtr::MoveSpeed(float valueSlow) const { return _army ? _army->GetMoveSpeed(valueSlow) : 0.0f; }
float AlliesCtr::AttackCooldown(float valueSlow) const { return _army ? _army->GetAttackCooldown(valueSlow) : 1.0f; }
float AlliesCtr::AnimAtkSpeed(float valueSlow) const { return _army ? _army->GetAnimAtkSpeed(valueSlow) : 1.0f; }

// The rally step runs first because it can change the answer. A unit that reaches its point in
// this call returns true at once; one whose hero has started walking again gets a new point and
// returns false.
bool AlliesCtr::RunBeforeMove() {
    _rallyManager->RunCheckMoveToPosRally();
    return _rallyManager->IsNotGoToRally();
}

// True while the rally mode is on and the unit has not yet reached its point.
bool AlliesCtr::IsFacingHero() const { return !_rallyManager->IsNotGoToRally(); }
