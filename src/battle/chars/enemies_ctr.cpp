#include "battle/chars/enemies_ctr.h"

#include <limits>

#include "battle/battle_hooks.h"
#include "battle/chars/allies_ctr.h"
#include "battle/chars/player_ctr.h"
#include "battle/main_games_ctr.h"
#include "battle/pools/pool_managers_ctr.h"
#include "core/dt_ctr.h"
#include "data/game_configs.h"
#include "ui/battle/audio_ctr.h"

namespace {

/// Credits a drop through its fly-out, or at once while no fly-out exists.
void PayOut(ResourceOfGameType type, int amount, engine::Vec3 from) {
    if (amount <= 0) return;
    if (BattleHooks::flyResource) {
        BattleHooks::flyResource(static_cast<int>(type), amount, from);
        return;
    }
    switch (type) {
        case ResourceOfGameType::Coin: DTCtr::GD.Coin.SetCoin(static_cast<float>(amount)); break;
        case ResourceOfGameType::Gold: DTCtr::GD.Gold.SetGold(static_cast<float>(amount)); break;
        case ResourceOfGameType::Gem: DTCtr::GD.Gem.SetGem(static_cast<float>(amount)); break;
        default: break;
    }
}

}  // namespace

EnemiesCtr::EnemiesCtr(EnemiesType type) : _type(type) { SetType(type); }

void EnemiesCtr::SetType(EnemiesType type) {
    _type = type;
    const auto& manager = DTCtr::GC.EnemyManager;
    _enemy = manager ? manager->GetEnemy(static_cast<int>(type) - 1).get() : nullptr;
}

void EnemiesCtr::SetLoad() {
    SetType(_type);  // the configuration may have been replaced since the object was made
    MainGamesCtr::_charManager().SetAddEenemiesToDic(&gameObject());
    _lifeManager->SetLoad(_enemy && _enemy->Health ? _enemy->Health->GetHealth() : 1.0f);
    _skgManager->SetLoad();

    MovementManagers& mm = *_movementManager;
    mm._obTarget.Reset();
    mm._isMove = false;
    if (_enemy && _enemy->MoveSpeed) _enemy->MoveSpeed->_buff().SetOffBuff();
    mm._nRadiusBase = 0.8f;
    mm._distanceOutAttack = _enemy ? _enemy->AttackRangedBase : 0.0f;
    mm._timeDelayToMove = kDelayToMove;

    if (_enemy && _enemy->Attack) _enemy->Attack->SetOffDamageBoost();
    if (_enemy && _enemy->AttackSpeed) _enemy->AttackSpeed->_buff().SetOffBuff();
    _combatManager->SetLoad();
    _slowManager->SetStopSlow();
    _stunManager->SetStopStun();
    _canvasManager->RunCheckOrderLayer();
}

void EnemiesCtr::OnDead() {
    const engine::Vec3 at = transform().position();
    AudioCtr::Plays(SOUND::dropCoinGold, 1.0f);
    PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_FxDie, at.xy());
    if (_enemy) {
        if (auto* hero = DTCtr::GD.KnightPage.HeroManager.GetHeroCurrent()) hero->Level.SetAddExp(_enemy->ExpBase);
        const int gold = static_cast<int>(_enemy->GetGold());
        const int gem = static_cast<int>(_enemy->GemDropBase);
        DTCtr::GD.Gold.SetGoldTemp(gold);
        DTCtr::GD.Gem.SetGemTemp(gem);
        PayOut(ResourceOfGameType::Coin, static_cast<int>(_enemy->CoinDropBase), at);
        PayOut(ResourceOfGameType::Gold, gold, at);
        PayOut(ResourceOfGameType::Gem, gem, at);
    }
    _movementManager->SetTickTarget(false);
    _lifeManager->_healerManager.SetStopRecoverHealth();
    _slowManager->SetStopSlow();
    MainGamesCtr::_charManager().SetDestroyEnemiesOnDic(gameObject().GetInstanceID());
    _lifeManager->_isLife = false;
    gameObject().SetActive(false);
}

void EnemiesCtr::FindTarget() {
    const engine::Vec3 me = transform().position();
    const auto& allies = MainGamesCtr::_charManager()._alliesLifes;
    CharCtr* best = nullptr;
    for (int pass = 0; pass < 2 && !best; ++pass) {
        float bestDist = std::numeric_limits<float>::infinity();
        for (const auto& [id, ob] : allies) {
            CharCtr* ally = CharCtr::Of(ob);
            if (!ally || !ally->_lifeManager->_isLife) continue;
            if (pass == 0 && ally->_lifeManager->_isTick) continue;
            const float d = SqrDistance(me, ally->transform().position());
            if (d < bestDist) {
                bestDist = d;
                best = ally;
                _movementManager->_timeDelayToMove = kDelayToMove;
            }
        }
    }
    if (best) _movementManager->SetTarget(best);
}

void EnemiesCtr::CheckSetNewTarget() {
    MovementManagers& mm = *_movementManager;
    if (_lifeManager->_obAttack.raw()) {
        // Once hit by someone who showed himself, the enemy only ever turns to him.
        CharCtr* attacker = CharCtr::Of(_lifeManager->_obAttack.get());
        if (attacker && attacker->_lifeManager->_isLife) mm.SetTarget(attacker);
        return;
    }
    CharCtr* current = mm._obTarget.get();
    const engine::Vec3 me = transform().position();
    float currentDist = current ? SqrDistance(me, current->transform().position()) : std::numeric_limits<float>::infinity();
    CharCtr* nearer = nullptr;
    for (const auto& [id, ob] : MainGamesCtr::_charManager()._alliesLifes) {
        CharCtr* ally = CharCtr::Of(ob);
        if (!ally || ally == current || !ally->_lifeManager->_isLife) continue;
        const float d = SqrDistance(me, ally->transform().position());
        if (d < currentDist) {
            currentDist = d;
            nearer = ally;
        }
    }
    if (nearer) mm.SetTarget(nearer);
}

std::string EnemiesCtr::GetStrAnimMove() const {
    return _type == EnemiesType::Wolf ? CharAnims::move : CharAnims::walk;
}

bool EnemiesCtr::IsMelee() const { return _type != EnemiesType::Archer && _type != EnemiesType::Mage; }

void EnemiesCtr::SetHitOpponents() {
    CharCtr* target = _movementManager->_obTarget.get();
    if (_type == EnemiesType::Archer || _type == EnemiesType::Mage) {
        if (target && target->_lifeManager->_isLife && _enemy && _enemy->Attack) {
            const bool orb = _type == EnemiesType::Mage;
            AudioCtr::Plays(orb ? SOUND::mageShoot : SOUND::banCung, 0.5f);
            const engine::Vec3 me = transform().position();
            const float dx = orb ? 0.3f : 0.2f, dy = orb ? 0.6f : 0.5f;
            _combatManager->_posArrow = {me.x + (_skgManager->IsLeftFace() ? dx : -dx), me.y + dy, me.z};
            const float damage = _enemy->Attack->GetDamage();
            const EffectSlows* slow = orb ? _enemy->EffectSlow.get() : nullptr;
            const bool launched = BattleHooks::launchProjectile &&
                                  BattleHooks::launchProjectile(orb ? 3 : 0, &gameObject(), _combatManager->_posArrow,
                                                                &target->gameObject(), damage, slow, 0.0f);
            if (!launched) {
                // No projectiles in this build: the shot lands at once, and shows who fired it.
                if (target->IsHero()) target->_lifeManager->SetHit(damage, nullptr);
                else target->_lifeManager->SetHit(damage, &gameObject());
                if (slow) target->_slowManager->SetStartSlow(slow);
            }
        }
    } else {
        SetDamage();
    }
    if (_enemy && _enemy->Attack) _enemy->Attack->SetOffDamageBoost();
}

void EnemiesCtr::SetDamage() {
    CharCtr* target = _movementManager->_obTarget.get();
    if (!target || !target->_lifeManager->_isLife || !_enemy || !_enemy->Attack) return;
    if (_movementManager->IsOutRangeAttack()) return;
    // The blow does not show who struck: a unit hit by it keeps its own target.
    target->_lifeManager->SetHit(_enemy->Attack->GetDamage(), nullptr);
    switch (_type) {
        case EnemiesType::Swordman: AudioCtr::Plays(SOUND::sword1, 0.5f); break;
        case EnemiesType::Wolf: break;
        default: AudioCtr::Plays(SOUND::sword2, 0.5f); break;
    }
}

float EnemiesCtr::MoveSpeed(float valueSlow) const {
    return _enemy && _enemy->MoveSpeed ? _enemy->MoveSpeed->GetMoveSpeed(valueSlow) : 0.0f;
}
float EnemiesCtr::AttackCooldown(float valueSlow) const {
    return _enemy && _enemy->AttackSpeed ? _enemy->AttackSpeed->GetAttackCooldown(valueSlow) : 1.0f;
}
float EnemiesCtr::AnimAtkSpeed(float valueSlow) const {
    return _enemy && _enemy->AttackSpeed ? _enemy->AttackSpeed->GetAnimAtkSpeed(valueSlow) : 1.0f;
}
