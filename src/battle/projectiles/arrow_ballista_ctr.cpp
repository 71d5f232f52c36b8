/*
 * Replaces the common arrow's strike and pictures for the ballista bolt.
 */
#include "battle/projectiles/arrow_ballista_ctr.h"

#include "battle/projectiles/projectile_icon.h"
#include "battle/projectiles/projectile_delivery.h"
#include "game/g_ctr.h"

void Arrow_BallistaCtr::FinishTarget() {
    engine::GameObject* target = TargetWithinReach();
    if (!target) return;
    if (ProjectileDelivery::HasTag(*target, "Enemie"))
        ProjectileDelivery::DeliverByTag(target, _dmg, ShooterOnField(_shooter), std::nullopt);
    // Outside the tag test: a target in reach without the tag takes no damage, yet still uses up
    // the bolt.
    gameObject().SetActive(false);
}

void Arrow_BallistaCtr::SetChangeArrow(int idArrow) {
    ProjectileIcon::Show(_icon, GCtr::generalSources().sprArrow2, idArrow);
}
