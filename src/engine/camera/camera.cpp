/*
 * Converts points between world, viewport and screen space, and keeps the list of enabled cameras
 * from which main() picks. Every conversion goes through viewport space and derives from
 * viewRect() and screenSize(), so a change of position, size or screen takes effect on the next
 * call.
 */
#include "engine/camera/camera.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace engine {
namespace {

std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    // Objects are dropped without their hooks when the world resets.
    static const bool hooked = (World::Get().AddResetHook([] { cameras.clear(); }), true);
    (void)hooked;
    // The reset hook is registered once, on first use, by the static's initialiser.
    return cameras;
}

void Forget(Camera* c) {
    auto& v = LiveCameras();
    // Does nothing when the camera is absent, so OnDisable and OnDestroy may both call it.
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

}  // namespace

void Camera::OnEnable() { LiveCameras().push_back(this); }
void Camera::OnDisable() { Forget(this); }
void Camera::OnDestroy() { Forget(this); }
void Camera::ResetAll() { LiveCameras().clear(); }

Camera* Camera::main() {
    // The list is in order of enabling: a camera switched off and on again goes to the back.
    for (Camera* c : LiveCameras())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return LiveCameras().empty() ? nullptr : LiveCameras().front();
}

Vec2 Camera::screenSize() const {
    // Both sides must be positive, so the default zero vector means no override.
    if (screenOverride_.x > 0 && screenOverride_.y > 0) return screenOverride_;
    return Canvas::screenSize();
}

float Camera::aspect() const {
    Vec2 s = screenSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

Rect Camera::viewRect() const {
    Vec2 c = transform().position().xy();
    Vec2 v = viewSize();
    return {c.x - v.x * 0.5f, c.y - v.y * 0.5f, v.x, v.y};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Rect r = viewRect();
    // z becomes the distance from the camera's own z; ViewportToWorldPoint adds it back.
    return {(world.x - r.x) / r.w, (world.y - r.y) / r.h, world.z - transform().position().z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    Rect r = viewRect();
    return {r.x + viewport.x * r.w, r.y + viewport.y * r.h, transform().position().z + viewport.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    Vec2 s = screenSize();
    return {viewport.x * s.x, viewport.y * s.y, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    Vec2 s = screenSize();
    return {s.x > 0 ? screen.x / s.x : 0.0f, s.y > 0 ? screen.y / s.y : 0.0f, screen.z};
}

// With a 1600 x 800 screen, size 5 and the camera at the origin, the view is 20 x 10: world (5, 0)
// is viewport (0.75, 0.5), then pixel (1200, 400).
Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

}  // namespace engine
