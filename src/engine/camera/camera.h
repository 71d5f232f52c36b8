#pragma once
// The orthographic camera: its object's position is the centre of the view, the
// orthographic size is half the view's height in world units and the width follows
// the screen's aspect (the letterboxed game area, Canvas::screenSize()).
//
// Coordinates: world units (y up); viewport (0, 0) lower-left to (1, 1) upper-right of
// the view; screen pixels of the game area, origin lower-left, y up (the pointer's).

#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::FromRgb8(46, 52, 64);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The camera the world is drawn through: the first live camera tagged
    /// "MainCamera", else the first live camera; nullptr when there is none.
    static Camera* main();

    /// Width over height of the screen the camera draws to.
    float aspect() const;
    /// Size of the view in world units.
    Vec2 viewSize() const { return {2.0f * orthographicSize * aspect(), 2.0f * orthographicSize}; }
    /// The view in world units.
    Rect viewRect() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;

    /// Screen size used by the conversions and the aspect (Canvas::screenSize()
    /// unless overridden for a test or an off-screen picture).
    Vec2 screenSize() const;
    void SetScreenSizeOverride(Vec2 pixels) { screenOverride_ = pixels; }

    static void ResetAll();

private:
    Vec2 screenOverride_{};
};

}  // namespace engine
