#pragma once
// The catapult's rock: lobbed on the arc to its aim point, where it bursts and hurts
// every enemy within its area (its target or not). It never hurts the army or the hero.

#include <vector>

#include "battle/projectiles/projectile_ctr.h"

class Rock_CatapultCtr : public ProjectileCtr {
public:
    static constexpr float kImpactDistance = 0.3f;  ///< the rock bursts this close to its aim point

    float _aoe = 0.0f;  ///< radius of the area hurt, world units
    std::vector<engine::GameObject*> _hitColliders;  ///< what the last impact found (reused buffer)

    using ProjectileCtr::SetLoad;
    /// Launches like any arc shot, with the catapult's area radius.
    void SetLoad(engine::GameObject* shooter, float dmg, engine::GameObject* obTarget, float aoe);
    void CheckFinishTarget() override;
    /// The burst: area damage, the dust effect, back to the pool.
    void FinishTarget() override;
};
