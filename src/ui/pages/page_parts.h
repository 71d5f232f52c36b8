#pragma once
// What the home pages share: the notices a refused purchase shows, the number display
// of their stats and prices, and the lookups of their texts, buttons and icons in the
// loaded scene (each failing with the file and the element named).

#include <string>

#include "engine/render/sprite_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "scene/scene_file.h"

namespace GroupPageUis::parts {

constexpr int kNotiUpgrade = 1;  ///< "Not enough gold, or already at the highest level"
constexpr int kNotiGems = 2;     ///< "Not enough gems!"
constexpr int kDigits = 3;       ///< stats and prices stay plain below 1000

inline engine::Text& TextAt(engine::GameObject& o) { return scene::RequireComponent<engine::Text>(o, "text"); }
inline engine::Button& ButtonAt(engine::GameObject& o) { return scene::RequireComponent<engine::Button>(o, "button"); }
inline engine::Image& ImageAt(engine::GameObject& o) { return scene::RequireComponent<engine::Image>(o, "image"); }

/// Gives an icon its sprite at the size the art is drawn at.
inline void SetIcon(engine::Image& icon, const std::string& sprite) {
    icon.sprite = sprite;
    auto* rect = icon.gameObject().GetComponent<engine::RectTransform>();
    if (auto native = engine::SpriteRegistry::NativeSize(sprite); native && rect) rect->sizeDelta = *native;
}

}  // namespace GroupPageUis::parts
