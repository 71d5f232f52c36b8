#pragma once
// A character's figure inside the interface: an animated portrait. The element keeps a
// skeleton of the character's kind playing its idle clip, and its image paints the
// figure posed by that skeleton, fitted into the element's rectangle with the feet
// near its bottom edge. The skeleton advances only while the element is active, so a
// hidden portrait costs nothing.

#include <string>

#include "scene/art/char_art.h"

namespace engine {
class GameObject;
}

namespace scene {

/// Makes `element` (an interface element) show the figure `paint` of the clip-table
/// kind `kind`, `height` world units from feet to head, playing "idle" in a loop. The
/// element's image (added when missing) gets a sprite of its own; its colour tints the
/// figure.
void AddUiFigure(engine::GameObject& element, FigurePaint paint, const std::string& kind, float height);

/// The portrait of an army unit type and of a hero (0 Arthur ... 3 Gareth).
void AddArmyPortrait(engine::GameObject& element, ArmyType type);
void AddHeroPortrait(engine::GameObject& element, int heroIndex);

}  // namespace scene
