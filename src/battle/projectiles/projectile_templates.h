#pragma once
// The projectile objects as the common pool makes them, and their plugging into the
// pool: a root with its controller, a picture (child 0) and two trails under it.

#include "battle/pools/pool_type.h"

namespace engine {
class GameObject;
}
class PoolManagersCtr;

namespace ProjectileTemplates {

inline constexpr int kFlightOrder = 1500;  ///< projectiles in the air are drawn over every fighter
inline constexpr int kTrailOrder = kFlightOrder - 1;

/// A new projectile of pool kind `name` under `parent` (null for a kind that is not a projectile).
engine::GameObject* Make(PoolObjName name, engine::GameObject* parent);

/// Registers the pictures, gives the common family the five projectile kinds and
/// routes the units' shots to them.
void PlugProjectiles(PoolManagersCtr& pools);

}  // namespace ProjectileTemplates
