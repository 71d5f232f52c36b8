#pragma once
// Drawable interface elements as data: images and texts. The renderer draws them.

#include <string>

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

/// Anything drawn in an interface tree.
class Graphic : public Component {
public:
    Color color = Color::White();
    /// Multiplied onto `color` when drawn: a button's pressed or disabled look, kept
    /// apart so that the game's own colour survives it.
    Color tint = Color::White();
    bool raycastTarget = true;  ///< whether it catches the pointer
    bool enabled = true;
    bool enabledSelf() const override { return enabled; }
    /// The colour to draw with: `color` times `tint`.
    Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    static constexpr ComponentRole kRole = ComponentRole::Image;
    using RoleClass = Image;
    Image() { role_ = kRole; }
    std::string sprite;  ///< named drawable; empty draws a plain rectangle of `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  ///< [0, 1] of a filled image
    bool preserveAspect = false;
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    static constexpr ComponentRole kRole = ComponentRole::Text;
    using RoleClass = Text;
    Text() { role_ = kRole; }
    std::string text;
    int fontSize = 40;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool upperCase = false;
    bool bold = false;
    /// The font face by family name ("DejaVu Sans"); empty: `defaultFont`. Texts of
    /// the game take the face of the chosen language.
    std::string font;
    /// The family of every text that names none: the chosen language's, so texts that
    /// code fills (numbers, names) match the language's labels ("": DejaVu Sans).
    static inline std::string defaultFont;
};

}  // namespace engine
