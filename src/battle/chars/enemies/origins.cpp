// The common enemy attack: a cooldown spent in "idle", then the attack animation,
// whose "atk" moment strikes (melee types), shoots an arrow (archers) or an orb (mages).

#include "battle/battle_hooks.h"
#include "battle/chars/enemies_ctr.h"
#include "data/effect_records.h"
#include "ui/battle/audio_ctr.h"

namespace {
constexpr float kShotVolume = 0.5f;
constexpr int kArrowKind = 0;  ///< BattleHooks::launchProjectile kinds
constexpr int kOrbKind = 3;
// Launch points beside the shooter's hands, on the side of the target.
constexpr engine::Vec2 kArrowOffset{0.2f, 0.5f};
constexpr engine::Vec2 kOrbOffset{0.3f, 0.6f};
}  // namespace

using Origins = EnemiesCtr::Origins;

void Origins::Ini(CharCtr::CombatManagers* cb) { _cb = cb; }

float Origins::valueSlow() const { return _ins->_slowManager->_valueSlow; }
float Origins::AttackCooldown() const { return _ins->AttackCooldown(valueSlow()); }
float Origins::AnimAtkSpeed() const { return _ins->AnimAtkSpeed(valueSlow()); }

void Origins::SetLoad() {
    _cb->_isAttack = false;
    if (auto* e = enemy()) {
        if (e->Attack) e->Attack->SetOffDamageBoost();
        if (e->AttackSpeed) e->AttackSpeed->_buff().SetOffBuff();
    }
    _cb->_timeDelayToAtk = AttackCooldown();
}

void Origins::CallAttack() {
    _ins->_skgManager->SetAnim2(CharAnims::attack, AnimAtkSpeed());
    _cb->_timeDelayToAtk = AttackCooldown();
}

void Origins::SetHitAllies() {
    switch (_ins->_type) {
        case EnemiesType::Archer: ShootArrow(); break;
        case EnemiesType::Mage: ShootOrb(); break;
        default: SetDamage(); break;
    }
    // A boosted blow is one blow: whether it landed or not, the next one is plain.
    if (auto* e = enemy(); e && e->Attack) e->Attack->SetOffDamageBoost();
}

void Origins::SetOffAttack() { _cb->SetOffAttack(); }
void Origins::SetAttack() { _cb->SetAttack(); }

namespace {

/// Launches a shot of `kind` at the enemy's target; without projectiles in the game the
/// shot lands at once, and shows who fired it (the hero is not told).
void Shoot(EnemiesCtr& self, int kind, engine::Vec2 offset, SOUND sound, const EffectSlows* slow) {
    CharCtr* target = self._movementManager->_obTarget.get();
    if (!EnemiesCtr::IsObTargetActive(target) || !self._enemy || !self._enemy->Attack) return;
    AudioCtr::Plays(sound, kShotVolume);
    const engine::Vec3 me = self.transform().position();
    const float dx = self._skgManager->IsLeftFace() ? offset.x : -offset.x;
    self._combatManager->_posArrow = {me.x + dx, me.y + offset.y, me.z};
    const float damage = self._enemy->Attack->GetDamage();
    const bool launched = BattleHooks::launchProjectile &&
                          BattleHooks::launchProjectile(kind, &self.gameObject(), self._combatManager->_posArrow,
                                                        &target->gameObject(), damage, slow, 0.0f);
    if (launched) return;
    target->_lifeManager->SetHit(damage, target->IsHero() ? nullptr : &self.gameObject());
    if (slow) target->_slowManager->SetStartSlow(slow);
}

}  // namespace

void Origins::ShootArrow() { Shoot(*_ins, kArrowKind, kArrowOffset, SOUND::banCung, nullptr); }

void Origins::ShootOrb() {
    Shoot(*_ins, kOrbKind, kOrbOffset, SOUND::mageShoot, enemy() ? enemy()->EffectSlow.get() : nullptr);
}

void Origins::SetDamage() {
    CharCtr* target = _ins->_movementManager->_obTarget.get();
    auto* e = enemy();
    if (!EnemiesCtr::IsObTargetActive(target) || !e || !e->Attack) return;
    if (_ins->_movementManager->IsOutRangeAttack()) return;
    // The blow does not show who struck: a unit hit by it keeps its own target.
    target->_lifeManager->SetHit(e->Attack->GetDamage(), nullptr);
    switch (_ins->_type) {
        case EnemiesType::Swordman: AudioCtr::Plays(SOUND::sword1, kShotVolume); break;
        case EnemiesType::Wolf: break;  // a wolf bites without a sound
        default: AudioCtr::Plays(SOUND::sword2, kShotVolume); break;
    }
}
