#include "battle/projectiles/orb_commons_ctr.h"

#include "battle/projectiles/projectile_icon.h"
#include "battle/projectiles/projectile_delivery.h"
#include "engine/render/trail_renderer.h"
#include "game/g_ctr.h"

namespace {

/// The streak behind each orb picture: violet behind the mages' orbs, gold behind the hero's.
constexpr engine::Color kTrailColours[2] = {{0.78f, 0.66f, 1.0f, 0.75f}, {1.0f, 0.86f, 0.4f, 0.8f}};

}  // namespace

void Orb_CommonsCtr::Ini() { _icon = ProjectileIcon::Find(gameObject()); }

void Orb_CommonsCtr::SetLoad(float dmg, engine::GameObject* obShooter, engine::GameObject* targetPos,
                             const EffectSlows* effectSlow, int idSpr) {
    Projectile2Ctr::SetLoad(dmg, obShooter, targetPos);
    // A copy: the orb keeps the slow it was cast with for its whole flight.
    _effectSlow = effectSlow ? std::optional<EffectSlows>(*effectSlow) : std::nullopt;
    ProjectileIcon::Show(_icon, GCtr::generalSources().sprOrb, idSpr);
    const engine::Color streak = kTrailColours[idSpr == 1 ? 1 : 0];
    for (engine::TrailRenderer* trail : _trail) {
        if (!trail) continue;
        trail->startColor = streak;
        trail->endColor = {streak.r, streak.g, streak.b, 0.0f};
    }
}

void Orb_CommonsCtr::FinishTarget() {
    if (engine::GameObject* target = _targetPos.Active())
        ProjectileDelivery::DeliverByTag(target, _dmg, ShooterOnField(_obShooter), SOUND::hitTheSpell,
                                         _effectSlow ? &*_effectSlow : nullptr);
    gameObject().SetActive(false);
}
