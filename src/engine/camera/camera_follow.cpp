/*
 * Moves each enabled follower towards its target plus offset, once per StepAll. Step works out a
 * damped goal and SnapToTarget an immediate one; both end in MoveTo, which applies the bounds and
 * writes the position. StepAll has to run after the targets have moved, or the view trails them by
 * a frame.
 */
#include "engine/camera/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/camera/view_confiner.h"
#include "engine/world.h"

namespace engine {
namespace {

/// ln(100): after `damping` seconds, 99 % of the distance is covered.
constexpr float kDampingRate = 4.60517f;

std::vector<CameraFollow*>& LiveFollowers() {
    static std::vector<CameraFollow*> followers;
    // Objects are dropped without their hooks when the world resets.
    static const bool hooked = (World::Get().AddResetHook([] { followers.clear(); }), true);
    (void)hooked;
    return followers;
}

void Forget(CameraFollow* f) {
    auto& v = LiveFollowers();
    v.erase(std::remove(v.begin(), v.end(), f), v.end());
}

}  // namespace

void CameraFollow::OnEnable() { LiveFollowers().push_back(this); }
void CameraFollow::OnDisable() { Forget(this); }
void CameraFollow::OnDestroy() { Forget(this); }
void CameraFollow::ResetAll() { LiveFollowers().clear(); }

void CameraFollow::StepAll(float dt) {
    auto followers = LiveFollowers();  // a step may switch a camera off
    for (CameraFollow* f : followers) f->Step(dt);
}

void CameraFollow::MoveTo(Vec2 centre) {
    // Confining needs a Camera on the same object, for the view's size, and at least three points;
    // otherwise the centre is used as given.
    if (auto* camera = gameObject().GetComponent<Camera>(); camera && bounds_.size() >= 3) {
        Vec2 half = camera->viewSize() * 0.5f;
        centre = ConfineViewCentre(bounds_, half, centre);
    }
    Vec3 p = transform().position();
    // Keeps z, so following never changes the camera's depth.
    transform().SetPosition({centre.x, centre.y, p.z});
}

void CameraFollow::SnapToTarget() {
    GameObject* t = target_.get();
    // Without a target the object stays where it is but is still pulled into the bounds.
    MoveTo(t ? t->transform().position().xy() + offset : transform().position().xy());
}

void CameraFollow::Step(float dt) {
    Vec2 current = transform().position().xy();
    GameObject* t = target_.get();
    Vec2 goal = t ? t->transform().position().xy() + offset : current;
    if (damping > 0.0f && t) {
        // The exponential makes the result independent of the frame rate. With damping 1, a step
        // of 0.5 s covers 90 %, and two such steps leave 1 %, the same as one step of 1 s.
        float k = 1.0f - std::exp(-kDampingRate * std::max(dt, 0.0f) / damping);
        goal = current + (goal - current) * k;
    }
    MoveTo(goal);
}

}  // namespace engine
