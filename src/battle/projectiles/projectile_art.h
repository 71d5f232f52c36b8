#pragma once
// The pictures of the projectiles, painted in code: the arrow and the ballista bolt in
// flight and lying on the ground, the two orbs and the catapult rock. Arrows and bolts
// are drawn pointing to -x (the flights turn them by the angle of their move plus
// 180 degrees). The names of arrows, bolts and orbs are those of the general resources.

namespace ProjectileArt {

inline constexpr const char* kRock = "projectile/rock";

/// Adds the pictures to the sprite registry (again after the registry was reset).
void RegisterSprites();

}  // namespace ProjectileArt
