#pragma once
// Procedural art of the demonstration scene: a knight posed by its animation clip, the
// agents, the floor and the obstacles, and a few named sprites.

#include <string>

#include "engine/math.h"

namespace engine {
class Painter;
}

namespace scene::demo {

/// Paints a knight standing on the origin, about 1.3 units tall, posed by the clip
/// `clip` at `time` seconds of its `length`.
void PaintKnight(engine::Painter& p, const std::string& clip, float time, float length, engine::Color armour);

/// Paints a small walker (a navigation agent) on the origin; `highlight` rings it.
void PaintAgent(engine::Painter& p, engine::Color body, bool highlight, float stride);

/// Registers the demo's sprites: "demo/gem", "demo/coin", "demo/crate", "demo/tree".
void RegisterDemoSprites();

}  // namespace scene::demo
