#pragma once
// Makes a camera follow a target object and keeps its view inside a polygon. Runs in
// the late phase of the frame, after everything has moved.

#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

class Camera;

class CameraFollow : public Component {
public:
    /// Seconds (game time) to close most of the distance to the target; 0 follows at once.
    float damping = 0.0f;
    /// Added to the target's position.
    Vec2 offset{};

    void SetTarget(GameObject* target) { target_.Set(target); }
    GameObject* target() const { return target_.get(); }
    /// The world polygon the view must stay inside (empty: anywhere).
    void SetBoundingShape(std::vector<Vec2> polygon) { bounds_ = std::move(polygon); }
    const std::vector<Vec2>& boundingShape() const { return bounds_; }
    /// Moves to the target and into the bounds at once (after a teleport or a new stage).
    void SnapToTarget();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// One late-phase step of `dt` game seconds.
    void Step(float dt);
    /// Steps every live follower (the camera module's late system).
    static void StepAll(float dt);
    static void ResetAll();

private:
    void MoveTo(Vec2 centre);
    ObjectRef<GameObject> target_;
    std::vector<Vec2> bounds_;
};

}  // namespace engine
