#pragma once
// A headless battle on stage 1 for army units: the doors stay shut (the wave countdown
// is far off), so the only enemies are the ones a test places; the rally switch and the
// hero's joystick are in the test's hands.

#include <vector>

#include "battle/battle_fixture.h"
#include "battle/pools/pool_type.h"

namespace allies_testing {

class AlliesWorld : public battle_testing::BattleWorld {
protected:
    void SetUp() override;

    /// An enemy of `type`, alive at `at`; `stunned` keeps it from walking or striking.
    static EnemiesCtr* Enemy(EnemiesType type, engine::Vec2 at, bool stunned = true);
    /// A unit of `type` recruited at its spawn point (scattered around it, as recruits are).
    static AlliesCtr* Recruit(ArmyType type);
    /// A recruited unit moved to `at`.
    static AlliesCtr* Unit(ArmyType type, engine::Vec2 at);
    /// Frames until `done` holds (at most `seconds`); whether it came true.
    template <class F>
    static bool RunUntil(F done, double seconds) {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    /// The active objects of a kind of the common pool.
    static std::vector<engine::GameObject*> ActiveCommons(PoolObjName name);
    /// Every object the common pool has made of a kind.
    static size_t MadeCommons(PoolObjName name);
    /// Squared planar distance between two characters' positions.
    static float Dist2(const CharCtr& a, engine::Vec3 b);

    /// Presses the rally button (the switch flips and every unit re-evaluates).
    static void PressRally();

    engine::Vec2 stick_{};  ///< the hero's joystick
};

}  // namespace allies_testing
