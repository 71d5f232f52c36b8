#pragma once
// The two trails every projectile carries. Each launch switches to the other one and
// clears the one it leaves, so a projectile reused from its pool never draws the
// streak of its previous flight from where that flight ended.

#include <array>

namespace engine {
class GameObject;
class TrailRenderer;
}  // namespace engine

using ProjectileTrails = std::array<engine::TrailRenderer*, 2>;

namespace ProjectileTrail {

inline constexpr float kTrailTime = 0.1f;  ///< seconds a streak lasts behind a flying projectile

/// The first and second child of the first child of `root` (null where missing).
ProjectileTrails Find(const engine::GameObject& root);
/// Trail 0 on and trail 1 off when `onOffTrailFx` is set (and the flag clears),
/// else the reverse (and the flag sets).
void Alternate(ProjectileTrails& trails, bool& onOffTrailFx);

}  // namespace ProjectileTrail
