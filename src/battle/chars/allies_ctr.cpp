#include "battle/chars/allies_ctr.h"

#include <limits>

#include "battle/battle_hooks.h"
#include "engine/navigation/nav_agent.h"
#include "battle/chars/enemies_ctr.h"
#include "battle/chars/player_ctr.h"
#include "battle/main_games_ctr.h"
#include "battle/pools/pool_managers_ctr.h"
#include "core/dt_ctr.h"
#include "engine/random.h"
#include "engine/time.h"
#include "game/f_script.h"
#include "game/g_ctr.h"

namespace {

constexpr float kRallyRadiusRange = 1.0f;  // range value of "at the rally point"

/// A shot of an army unit: where it leaves from, relative to the unit, and what flies.
struct ShotKind {
    int projectile;  ///< BattleHooks::launchProjectile kind
    float dx, dy;
};

ShotKind ShotOf(ArmyType type) {
    switch (type) {
        case ArmyType::Archer:
        case ArmyType::Crossbowman: return {0, 0.2f, 0.5f};
        case ArmyType::Ballista: return {2, 0.4f, 0.8f};
        case ArmyType::Mage: return {3, 0.3f, 0.6f};
        case ArmyType::Catapult: return {4, 0.4f, 0.8f};
        default: return {-1, 0.0f, 0.0f};
    }
}

}  // namespace

AlliesCtr::AlliesCtr(ArmyType type) : _type(type), _rallyManager(std::make_unique<RallyManagers>(this)) {
    SetType(type);
}

void AlliesCtr::SetType(ArmyType type) {
    _type = type;
    if (type == ArmyType::IllusionGareth) _army = &DTCtr::GD.KnightPage._charFromSkillManager()._illusionGareth();
    else _army = DTCtr::GD.ArmyPage.ArmyManager.GetArmy(static_cast<int>(type));
}

bool AlliesCtr::IsRallyOn() { return BattleHooks::isRallyOn && BattleHooks::isRallyOn(); }

void AlliesCtr::SetLoad(engine::Vec3 spawnPos) {
    if (!IsIllusion()) MainGamesCtr::_charManager().SetAddAlliesToDic(&gameObject());
    _lifeManager->SetLoad(_army ? _army->Health.GetValue() : 1.0f);
    _skgManager->SetLoad();
    _rallyManager->SetLoad(spawnPos);

    MovementManagers& mm = *_movementManager;
    mm._obTarget.Reset();
    mm._isMove = false;
    if (_army) _army->MoveSpeed._buff().SetOffBuff();
    mm._distanceOutAttack = _army ? _army->GetAttackRange() : 0.0f;
    mm._nRadiusBase = 0.3f;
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
    const engine::Vec3 at = transform().position();
    if (!IsIllusion()) {
        MainGamesCtr::_charManager().SetDestroyAlliesOnDic(gameObject().GetInstanceID());
        PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_FxDie, at.xy());
    }
    _lifeManager->_isLife = false;
    gameObject().SetActive(false);
}

void AlliesCtr::FindTarget() {
    const engine::Vec3 me = transform().position();
    const auto& enemies = MainGamesCtr::_charManager()._enemiesLifes;
    CharCtr* best = nullptr;
    for (int pass = 0; pass < 2 && !best; ++pass) {
        float bestDist = std::numeric_limits<float>::infinity();
        for (const auto& [id, ob] : enemies) {
            CharCtr* enemy = CharCtr::Of(ob);
            if (!enemy || !enemy->_lifeManager->_isLife) continue;
            if (pass == 0 && enemy->_lifeManager->_isTick) continue;
            const float d = SqrDistance(me, enemy->transform().position());
            if (d < bestDist) {
                bestDist = d;
                best = enemy;
                _movementManager->_timeDelayToMove = kDelayToMove;
            }
        }
    }
    if (best) _movementManager->SetTarget(best);
}

void AlliesCtr::CheckSetNewTarget() {
    engine::GameObject* attacker = _lifeManager->_obAttack.get();
    if (!attacker) return;
    auto* enemy = attacker->GetComponent<EnemiesCtr>();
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

void AlliesCtr::SetHitOpponents() {
    CharCtr* target = _movementManager->_obTarget.get();
    if (!target || !target->_lifeManager->_isLife || _movementManager->IsOutRangeAttack()) return;
    const float damage = _army ? _army->Attack.GetValue() : 0.0f;
    if (IsMelee()) {
        target->_lifeManager->SetHit(damage, &gameObject());
        return;
    }
    const ShotKind shot = ShotOf(_type);
    const engine::Vec3 me = transform().position();
    _combatManager->_posArrow = {me.x + (_skgManager->IsLeftFace() ? shot.dx : -shot.dx), me.y + shot.dy, me.z};
    const EffectSlows* slow = _type == ArmyType::Mage ? _army->GetEffectSkill() : nullptr;
    const float area = _type == ArmyType::Catapult && _army->GetCatapultProperty() ? _army->GetCatapultProperty()->AoeBase : 0.0f;
    if (BattleHooks::launchProjectile &&
        BattleHooks::launchProjectile(shot.projectile, &gameObject(), _combatManager->_posArrow, &target->gameObject(),
                                      damage, slow, area))
        return;
    // No projectiles in this build: the shot lands at once.
    target->_lifeManager->SetHit(damage, &gameObject());
    if (slow) target->_slowManager->SetStartSlow(slow);
}

float AlliesCtr::MoveSpeed(float valueSlow) const { return _army ? _army->GetMoveSpeed(valueSlow) : 0.0f; }
float AlliesCtr::AttackCooldown(float valueSlow) const { return _army ? _army->GetAttackCooldown(valueSlow) : 1.0f; }
float AlliesCtr::AnimAtkSpeed(float valueSlow) const { return _army ? _army->GetAnimAtkSpeed(valueSlow) : 1.0f; }

bool AlliesCtr::RunBeforeMove() {
    _rallyManager->RunCheckMoveToPosRally();
    return _rallyManager->IsNotGoToRally();
}

bool AlliesCtr::IsFacingHero() const { return !_rallyManager->IsNotGoToRally(); }

// ---- rally -------------------------------------------------------------------------

void AlliesCtr::RallyManagers::SetLoad(engine::Vec3 spawnPos) {
    _timeDelayToMove = kDelayToMove;
    _ins->_skgManager->SetAnim(CharAnims::idle, 1.0f);
    SetResetNewPosTarget(spawnPos);
    _ins->transform().SetPosition(spawnPos + _posTargetRandom);
    _obTarget.Set(PlayerCtr::ins() ? &PlayerCtr::ins()->gameObject() : nullptr);
}

void AlliesCtr::RallyManagers::SetResetNewPosTarget(engine::Vec3 centre) {
    const int factor = 25 + engine::DefaultRandom().Range(0, 50);
    _nAngle = static_cast<float>(GCtr::generalSources().GetNumberCount() * factor);
    _nRadius = engine::DefaultRandom().Range(0.3f, 0.7f);
    _posTargetRandom = FScript::CirclePos(centre, _nAngle, _nRadius) - centre;
}

engine::Vec3 AlliesCtr::RallyManagers::GetPosToRally() const {
    engine::GameObject* centre = _obTarget.get();
    return (centre ? centre->transform().position() : _ins->transform().position()) + _posTargetRandom;
}

bool AlliesCtr::RallyManagers::IsNotGoToRally() const { return !IsRallyOn() || _isGoToPosRallyFinish; }

void AlliesCtr::RallyManagers::SetRally() {
    if (!_ins->_lifeManager->_isLife || _ins->IsIllusion()) return;
    if (!IsRallyOn()) {
        _ins->_combatManager->SetOffAttack();
        if (_ins->_agent) _ins->_agent->Stop();
        return;
    }
    if (engine::GameObject* centre = _obTarget.get()) SetResetNewPosTarget(centre->transform().position());
    _isGoToPosRallyFinish = false;
}

void AlliesCtr::RallyManagers::RunCheckMoveToPosRally() {
    if (!IsRallyOn()) return;
    engine::NavAgent* agent = _ins->_agent;
    if (!_ins->_lifeManager->_isLife || _ins->_stunManager->_isStun) {
        if (agent) agent->Stop();
        return;
    }
    if (_isGoToPosRallyFinish) {
        if (PlayerCtr* hero = PlayerCtr::ins(); hero && hero->_movementManager->_isMove) SetRally();
        return;
    }
    if (FScript::CheckDistance(_ins->transform().position().xy(), GetPosToRally().xy(), kRallyRadiusRange)) {
        if (agent) agent->Stop();
        _timeDelayToMove = kDelayToMove;
        _ins->_combatManager->SetOffAttack();
        _isGoToPosRallyFinish = true;
        return;
    }
    if (_timeDelayToMove > 0.0f) {
        _timeDelayToMove -= engine::Time::deltaTime();
        _ins->_skgManager->SetAnim(CharAnims::idle, 1.0f);
        if (_timeDelayToMove <= 0.0f)
            if (engine::GameObject* centre = _obTarget.get()) SetResetNewPosTarget(centre->transform().position());
        return;
    }
    if (agent) {
        agent->Resume();
        if (!agent->SetDestination(GetPosToRally().xy()))
            if (engine::GameObject* centre = _obTarget.get()) SetResetNewPosTarget(centre->transform().position());
    }
    _ins->_skgManager->SetAnim(_ins->GetStrAnimMove(), _ins->_movementManager->_speed);
}
