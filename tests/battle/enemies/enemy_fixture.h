#pragma once
// A headless battle for enemy tests: stage 1 started with its first wave held back
// (no door opens), the fighters frozen until a test lets them act, the hero parked far
// away, and enemies and units placed by hand.

#include <string>
#include <vector>

#include "battle/battle_fixture.h"

namespace enemy_testing {

class EnemyWorld : public battle_testing::BattleWorld {
protected:
    void SetUp() override;

    /// An enemy of `type` loaded at `at`, as a door loads it.
    static EnemiesCtr* Enemy(EnemiesType type, engine::Vec2 at);
    /// An army unit of `type` standing at `at`.
    static AlliesCtr* Unit(ArmyType type, engine::Vec2 at);
    /// The hero, moved to `at`.
    PlayerCtr* Hero(engine::Vec2 at);
    /// The enemy's record of `type` (shared by every enemy of the type).
    static ConfigDatas::EnemyManagers::Enemys& Record(EnemiesType type);
    /// Gives `enemy` the target `target`, standing right on its approach point.
    static void Aim(EnemiesCtr* enemy, CharCtr* target);
    /// Characters act each frame.
    static void Unfreeze() { MCtr::isPlayGame = true; }

    static std::vector<std::string> Sounds();
    static void ClearSounds();
    /// Active objects of a common pool kind.
    static int ActiveCount(PoolObjName name);
};

}  // namespace enemy_testing
