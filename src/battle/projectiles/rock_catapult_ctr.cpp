/*
 * Lets the rock fly the shared arc and replaces its ending with a burst. SetLoad stores the
 * radius, CheckFinishTarget waits for the aim point, and FinishTarget deals the area damage around
 * where the rock is.
 */
#include "battle/projectiles/rock_catapult_ctr.h"

#include "battle/pools/pool_managers_ctr.h"
#include "battle/projectiles/projectile_delivery.h"
#include "engine/physics/physics2d.h"

void Rock_CatapultCtr::SetLoad(engine::GameObject* shooter, float dmg, engine::GameObject* obTarget, float aoe) {
    _aoe = aoe;
    ProjectileCtr::SetLoad(shooter, dmg, obTarget);
}

void Rock_CatapultCtr::CheckFinishTarget() {
    if (PlanarDistanceTo(_posTarget) >= kImpactDistance) return;
    // Lowered before the burst, so RunFly does not come back to this check and burst twice.
    _isFly = false;
    FinishTarget();
}

void Rock_CatapultCtr::FinishTarget() {
    const engine::Vec2 at = transform().position().xy();
    engine::Physics2D::OverlapCircle(at, _aoe, _hitColliders);
    // Resolved at impact, not at launch: a shooter that fell during the flight is passed as null,
    // and the damage still lands.
    engine::GameObject* shooter = ShooterOnField(_shooter);
    for (engine::GameObject* ob : _hitColliders)
        if (ob->activeInHierarchy() && ProjectileDelivery::HasTag(*ob, "Enemie"))
            ProjectileDelivery::DeliverByTag(ob, _dmg, shooter, std::nullopt);
    // The effect is a separate pool object, so it can go on after the rock is switched off.
    PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_FxRockCatapult, at);
    gameObject().SetActive(false);
}
