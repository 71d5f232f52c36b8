#pragma once
// The shots of the units, as projectiles: a shooting unit names the kind, the launch
// point, its target, the damage and what the kind carries (an orb's slow, a rock's
// area); the projectile comes from the common pool and flies by itself.

#include "battle/pools/pool_type.h"
#include "engine/math.h"

namespace engine {
class GameObject;
}
class EffectSlows;

namespace ProjectileLaunch {

/// The kinds the units shoot (the values the battle's launch call uses).
enum class Kind : int { Arrow = 0, HomingArrow = 1, Bolt = 2, Orb = 3, Rock = 4 };

/// The pool kind of a projectile kind; false for a value that names none.
bool PoolNameOf(int kind, PoolObjName& out);

/// Takes a projectile of `kind` from the common pool at `from` and launches it at
/// `target`. The hero's orb shows the hero's picture and carries no slow; the others
/// carry `slow` (may be null). False, with nothing in flight, when the kind is unknown,
/// the target is missing or the pool has no such projectile.
bool Launch(int kind, engine::GameObject* shooter, engine::Vec3 from, engine::GameObject* target, float damage,
            const EffectSlows* slow, float area);

/// Routes the battle's shots to Launch.
void Install();

}  // namespace ProjectileLaunch
