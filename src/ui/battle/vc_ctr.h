#pragma once
// vcCtr: the battle camera rig. It makes the main camera follow the hero and keeps the
// view inside the current stage's camera bounds.

#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {
class Camera;
class CameraFollow;
}  // namespace engine

class vcCtr : public engine::Behaviour {
public:
    static vcCtr* ins() { return ins_; }

    /// Scene links (found on this object, or made, when not set).
    engine::Camera* _camera = nullptr;
    engine::CameraFollow* _follow = nullptr;

    void Awake() override;
    void OnDestroy() override;

    /// Follows the hero's root object (PlayerCtr's box; the object tagged "Player"
    /// when there is no hero controller).
    static void Ini();
    /// Confines the view to a stage's camera bounds (a world polygon).
    static void SetMaxCamera(std::vector<engine::Vec2> polygon);
    /// The camera's world position.
    static engine::Vec3 GetPos();

    static void ResetStatics() { ins_ = nullptr; }

private:
    static inline vcCtr* ins_ = nullptr;
};
