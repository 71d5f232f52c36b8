#pragma once
// The common arrow, shot by archers and crossbowmen of the army and by enemy archers.
// It flies the arc to its aim point; there it hits the target if the target still
// stands within reach (a squared distance under 2), else it lies where it landed and
// fades out over a second.

#include "battle/projectiles/projectile_ctr.h"

namespace engine {
class SpriteRenderer;
}

class Arrow_CommonsCtr : public ProjectileCtr {
public:
    static constexpr float kLandDistance = 0.3f;  ///< the arrow is down this close to its aim point
    static constexpr float kReach = 2.0f;         ///< squared distance to the target that still hits

    engine::SpriteRenderer* _icon = nullptr;
    engine::Color _clAlpha = engine::Color::White();
    int _order = 0;  ///< the picture's draw order in flight, as the scene set it

    void Ini() override;
    void SetLoad(engine::GameObject* shooter, float dmg, engine::GameObject* obTarget) override;
    /// Fades a lying arrow out, then returns it to its pool.
    void RunWhenFinishFly() override;
    void CheckFinishTarget() override;
    void FinishTarget() override;
    /// 0 the flying picture, 1 the lying one.
    virtual void SetChangeArrow(int idArrow);

protected:
    /// The target, when it is still on the field within reach of the arrow.
    engine::GameObject* TargetWithinReach();
};
