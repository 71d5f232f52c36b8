#pragma once
// The projectile demonstration scene (wavehold --demo projectiles): posts on the left
// shoot arrows, bolts, homing arrows, rocks and orbs at straw targets that sway from
// side to side, so some arrows strike and others land beside them, lie and fade; at
// the bottom an orb picture runs the orb's curve between two flags over and over.

namespace scene::demo {

void BuildProjectilesDemo();

}  // namespace scene::demo
