#pragma once
// The hero's homing arrow. It starts on the arc like any arrow, but once it comes
// within 2 units of its aim point it leaves the arc and chases the target at 10 units
// per second until it strikes (a squared distance under 2). If the target falls in
// the meantime the arrow flies on to where it fell, drops there and fades out.

#include "battle/projectiles/projectile_ctr.h"

namespace engine {
class SpriteRenderer;
}

class Arrow_Chase_CommonsCtr : public ProjectileCtr {
public:
    static constexpr float kChaseFrom = 2.0f;   ///< distance to the aim point where the chase begins
    static constexpr float kChaseSpeed = 10.0f;
    static constexpr float kReach = 2.0f;       ///< squared distance to the target that strikes
    static constexpr float kLyingRotation = 90.0f;  ///< head down in the ground

    engine::SpriteRenderer* _icon = nullptr;
    engine::Color _clAlpha = engine::Color::White();
    int _order = 0;  ///< the picture's draw order in flight, as the scene set it

    void Ini() override;
    void SetLoad(engine::GameObject* shooter, float dmg, engine::GameObject* obTarget) override;
    /// The chase: towards the target while the arrow is whole, then the strike test.
    void RunWhenFinishFly() override;
    void CheckFinishTarget() override;
    void FinishTarget() override;
    /// 0 the flying picture, 1 the lying one.
    virtual void SetChangeArrow(int idArrow);
};
