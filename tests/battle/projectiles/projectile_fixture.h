#pragma once
// A headless battle with the projectiles in the common pool: stage 1 started and the
// fighters frozen (they neither pick targets nor walk), so that each test places a
// shooter and its targets where it wants them and launches shots by hand, as the
// units do at the "atk" moment of their attack.

#include <string>
#include <vector>

#include "battle/battle_fixture.h"
#include "battle/pools/pool_managers_ctr.h"
#include "battle/projectiles/projectile_launch.h"

namespace engine {
class GameObject;
}

namespace projectile_testing {

using Kind = ProjectileLaunch::Kind;

class ProjectileWorld : public battle_testing::BattleWorld {
protected:
    void SetUp() override;

    /// An enemy of `type`, alive, standing at `at`.
    static EnemiesCtr* Enemy(EnemiesType type, engine::Vec2 at);
    /// An army unit of `type`, alive, standing at `at`.
    static AlliesCtr* Unit(ArmyType type, engine::Vec2 at);
    /// The hero, alive, standing at `at`.
    PlayerCtr* Hero(engine::Vec2 at);

    /// Launches a shot of `kind` from `from` at `target`, as a unit does.
    static engine::GameObject* Shoot(Kind kind, engine::GameObject* shooter, engine::Vec2 from,
                                     engine::GameObject* target, float damage, const EffectSlows* slow = nullptr,
                                     float area = 0.0f);
    /// Every object the common pool made of a kind, active or not.
    static std::vector<engine::GameObject*> Made(PoolObjName name);
    /// The clips played so far.
    static std::vector<std::string> Sounds();
    static void ClearSounds();
};

}  // namespace projectile_testing
