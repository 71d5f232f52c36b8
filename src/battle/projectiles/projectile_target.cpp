/*
 * Follows a target for as long as it is on the field and keeps its last seen position for
 * afterwards. The stored position is refreshed only when Set, Active or Position is called, so it
 * is as recent as the last of those calls.
 */
#include "battle/projectiles/projectile_target.h"

#include "battle/chars/char_ctr.h"

namespace {

bool OnField(engine::GameObject* ob) {
    if (!ob) return false;
    const CharCtr* ch = CharCtr::Of(ob);
    // An object without a character has no life to check, so a live reference is enough for it.
    return !ch || ch->_lifeManager->IsActive();
}

}  // namespace

void ProjectileTarget::Set(engine::GameObject* target) {
    _ref.Set(target);
    if (target) _lastPos = target->transform().position();
}

engine::GameObject* ProjectileTarget::Active() {
    engine::GameObject* ob = _ref.get();
    if (!OnField(ob)) return nullptr;
    _lastPos = ob->transform().position();
    return ob;
}

engine::Vec3 ProjectileTarget::Position() {
    // Called for its side effect: it refreshes _lastPos if the target is still there and otherwise
    // leaves it alone.
    Active();
    return _lastPos;
}

engine::GameObject* ShooterOnField(const engine::ObjectRef<>& shooter) {
    engine::GameObject* ob = shooter.get();
    return OnField(ob) ? ob : nullptr;
}
