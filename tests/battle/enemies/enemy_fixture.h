#pragma once
// A headless battle for enemy tests: the projectile world (stage 1 started, fighters
// frozen, enemies, units and the hero placed by hand) with its first wave held back (no
// door opens) and the hero parked far away until a test calls him.

#include "battle/projectiles/projectile_fixture.h"

namespace enemy_testing {

class EnemyWorld : public projectile_testing::ProjectileWorld {
protected:
    void SetUp() override;

    /// The enemy's record of `type` (shared by every enemy of the type).
    static ConfigDatas::EnemyManagers::Enemys& Record(EnemiesType type);
    /// Gives `enemy` the target `target`, standing right on its approach point.
    static void Aim(EnemiesCtr* enemy, CharCtr* target);
    /// Characters act each frame.
    static void Unfreeze() { MCtr::isPlayGame = true; }
    /// Active objects of a common pool kind.
    static int ActiveCount(PoolObjName name);
};

}  // namespace enemy_testing
