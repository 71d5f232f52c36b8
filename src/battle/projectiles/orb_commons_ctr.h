#pragma once
// The magic orb of army and enemy mages and of the hero Eldara. It flies the timed
// curve and, on arrival, never misses a target still on the field: the damage lands
// with the orb's slow (the mages' orbs carry one, the hero's none).

#include <optional>

#include "battle/projectiles/projectile2_ctr.h"
#include "data/effect_records.h"

namespace engine {
class SpriteRenderer;
}

class Orb_CommonsCtr : public Projectile2Ctr {
public:
    std::optional<EffectSlows> _effectSlow;  ///< the slow the orb carries; empty for the hero's
    engine::SpriteRenderer* _icon = nullptr;

    void Ini() override;
    using Projectile2Ctr::SetLoad;
    /// Launches with the shooter's slow (null: none) and picture `idSpr` (0 the mages', 1 the hero's).
    void SetLoad(float dmg, engine::GameObject* obShooter, engine::GameObject* targetPos,
                 const EffectSlows* effectSlow, int idSpr);
    void FinishTarget() override;
};
