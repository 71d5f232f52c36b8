/*
 * Steers an arrow that leaves its arc early and then homes on its target. CheckFinishTarget ends
 * the arc by clearing _isFly, after which RunWhenFinishFly moves the arrow and calls FinishTarget
 * to strike or fade. Both methods read _clAlpha: full alpha means the arrow still flies, less
 * means it is fading.
 */
#include "battle/projectiles/arrow_chase_commons_ctr.h"

#include <cmath>

#include "battle/projectiles/projectile_icon.h"
#include "battle/projectiles/projectile_delivery.h"
#include "engine/render/sprite_renderer.h"
#include "util/f_script.h"
#include "game/g_ctr.h"

void Arrow_Chase_CommonsCtr::Ini() {
    _icon = ProjectileIcon::Find(gameObject());
    if (_icon) _order = _icon->sortingOrder;
}

void Arrow_Chase_CommonsCtr::SetLoad(engine::GameObject* shooter, float dmg, engine::GameObject* obTarget) {
    ProjectileCtr::SetLoad(shooter, dmg, obTarget);
    SetChangeArrow(0);
    ProjectileIcon::Restore(_icon, _clAlpha, _order);
}

void Arrow_Chase_CommonsCtr::CheckFinishTarget() {
    if (PlanarDistanceTo(_posTarget) >= kChaseFrom) return;
    _isFly = false;
    _speed = kChaseSpeed;
}

void Arrow_Chase_CommonsCtr::RunWhenFinishFly() {
    // Once FadeStep has lowered the alpha this block is skipped, so a dropped arrow stays where it
    // lies.
    if (_clAlpha.a == 1.0f) {
        // Still whole: close in on the target (or on where it fell), never past it.
        const engine::Vec3 here = transform().position();
        const engine::Vec3 goal = _obTarget.Position();
        const engine::Vec2 toGoal = goal.xy() - here.xy();
        const float rest = toGoal.Magnitude();
        const float step = GCtr::GetValueWithdeltaTime(_speed);
        // With 0.05 units left and a step of 0.2, the move is just 0.05. A remaining distance of
        // zero also takes this branch, so a zero vector is not normalized.
        const engine::Vec2 move = step >= rest ? toGoal : toGoal.Normalized() * step;
        FaceAlong(move);
        transform().SetPosition({here.x + move.x, here.y + move.y, here.z});
    }
    FinishTarget();
}

void Arrow_Chase_CommonsCtr::FinishTarget() {
    const engine::Vec3 at = _obTarget.Position();
    if (!FScript::CheckDistance(transform().position().xy(), at.xy(), kReach)) return;
    if (engine::GameObject* target = _obTarget.Active()) {
        ProjectileDelivery::DeliverByTag(target, _dmg, ShooterOnField(_shooter), SOUND::trungTen);
        gameObject().SetActive(false);
        return;
    }
    // The target fell before the arrow reached it: the arrow drops there and fades.
    if (_clAlpha.a == 1.0f) {
        SetChangeArrow(1);
        ProjectileIcon::LayDown(_icon);
        transform().SetRotation(kLyingRotation);
    }
    if (ProjectileIcon::FadeStep(_icon, _clAlpha)) gameObject().SetActive(false);
}

void Arrow_Chase_CommonsCtr::SetChangeArrow(int idArrow) {
    ProjectileIcon::Show(_icon, GCtr::generalSources().sprArrow, idArrow);
}
