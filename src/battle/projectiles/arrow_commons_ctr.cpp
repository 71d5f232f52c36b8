/*
 * Lands an arrow at its aim point and settles whether it hits. CheckFinishTarget waits for the
 * landing distance, then tries FinishTarget once and clears _isFly. A miss leaves the object
 * active, so RunWhenFinishFly can fade it; SetLoad restores picture, colour and draw order for the
 * next shot.
 */
#include "battle/projectiles/arrow_commons_ctr.h"

#include "battle/projectiles/projectile_icon.h"
#include "battle/projectiles/projectile_delivery.h"
#include "engine/render/sprite_renderer.h"
#include "util/f_script.h"
#include "game/g_ctr.h"

void Arrow_CommonsCtr::Ini() {
    _icon = ProjectileIcon::Find(gameObject());
    // Kept so that each SetLoad can hand the flying order back to Restore.
    if (_icon) _order = _icon->sortingOrder;
}

void Arrow_CommonsCtr::SetLoad(engine::GameObject* shooter, float dmg, engine::GameObject* obTarget) {
    ProjectileCtr::SetLoad(shooter, dmg, obTarget);
    SetChangeArrow(0);
    ProjectileIcon::Restore(_icon, _clAlpha, _order);
}

void Arrow_CommonsCtr::RunWhenFinishFly() {
    if (ProjectileIcon::FadeStep(_icon, _clAlpha)) gameObject().SetActive(false);
}

void Arrow_CommonsCtr::CheckFinishTarget() {
    if (PlanarDistanceTo(_posTarget) >= kLandDistance) return;
    FinishTarget();
    // Whether it hit (and went back to its pool) or not, the arrow is down.
    SetChangeArrow(1);
    ProjectileIcon::LayDown(_icon);
    _isFly = false;
}

void Arrow_CommonsCtr::FinishTarget() {
    engine::GameObject* target = TargetWithinReach();
    if (!target) return;
    ProjectileDelivery::DeliverByTag(target, _dmg, ShooterOnField(_shooter), SOUND::trungTen);
    gameObject().SetActive(false);
}

void Arrow_CommonsCtr::SetChangeArrow(int idArrow) { ProjectileIcon::Show(_icon, GCtr::generalSources().sprArrow, idArrow); }

engine::GameObject* Arrow_CommonsCtr::TargetWithinReach() {
    engine::GameObject* target = _obTarget.Active();
    if (!target) return nullptr;
    // Measured to where the target stands now, not to the aim point. Offsets of 1.0 and 0.9 give
    // 1.81 and hit; 1.5 along one axis gives 2.25 and misses.
    return FScript::CheckDistance(transform().position().xy(), target->transform().position().xy(), kReach) ? target
                                                                                                             : nullptr;
}
