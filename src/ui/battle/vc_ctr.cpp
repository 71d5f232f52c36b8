/*
 * Ties the camera to the hero and to the stage's bounds. Awake registers the rig and secures its
 * two components, which the static calls then use through the instance. Without a rig those calls
 * leave the view alone, so Awake has to come before Ini and SetMaxCamera for them to take effect.
 */
#include "ui/battle/vc_ctr.h"

#include "battle/chars/player_ctr.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_follow.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/g_ctr.h"

namespace {

// Searches depth first, the object before its children, so the first match in tree order wins;
// null when nothing carries the tag.
engine::GameObject* FindTagged(engine::GameObject* o, const std::string& tag) {
    if (o->CompareTag(tag)) return o;
    for (engine::GameObject* child : o->children())
        if (auto* found = FindTagged(child, tag)) return found;
    return nullptr;
}

}  // namespace

void vcCtr::Awake() {
    ins_ = this;
    if (!_camera) _camera = gameObject().GetComponent<engine::Camera>();
    if (!_camera) _camera = gameObject().AddComponent<engine::Camera>();
    if (!_follow) _follow = gameObject().GetComponent<engine::CameraFollow>();
    if (!_follow) _follow = gameObject().AddComponent<engine::CameraFollow>();
}

void vcCtr::OnDestroy() {
    // A rig that has already been replaced by a newer one must not clear the newer one's
    // registration.
    if (ins_ == this) ins_ = nullptr;
}

void vcCtr::Ini() {
    if (!ins_) {
        engine::LogOnce("vcCtr:none", "no battle camera in the scene; the view stays where it is");
        return;
    }
    // Our confiner has no oversize window to switch off: a stage narrower than the view
    // is centred on that axis.
    // The hero's root object; without the hero controller, the object tagged "Player".
    engine::GameObject* hero = PlayerCtr::ins() ? PlayerCtr::ins()->_boxHero : nullptr;
    const std::string& tag = GCtr::strTag.at("Player");
    for (engine::GameObject* root : engine::World::Get().roots()) {
        // A hero known from the controller ends the loop before any search.
        if (hero) break;
        hero = FindTagged(root, tag);
    }
    if (!hero) {
        engine::Log().info("battle camera: no hero in the scene yet; nothing to follow");
        return;
    }
    ins_->_follow->SetTarget(hero);
    ins_->_follow->SnapToTarget();
}

void vcCtr::SetMaxCamera(std::vector<engine::Vec2> polygon) {
    if (!ins_) return;
    ins_->_follow->SetBoundingShape(std::move(polygon));
}

engine::Vec3 vcCtr::GetPos() { return ins_ ? ins_->transform().position() : engine::Vec3{}; }
