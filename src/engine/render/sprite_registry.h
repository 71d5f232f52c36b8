#pragma once
// Named sprites. A sprite is a paint function that fills a rectangle (procedural
// art: rounded panels, circles, gradients, icons). The engine registers its basic
// shapes; the game adds its own by name. Images and SpriteRenderers refer to
// sprites by these names.
//
// Built-in names: "ui/rect", "ui/rounded", "ui/rounded_outline", "ui/circle",
// "ui/ring", "ui/gradient" (vertical, white to transparent-white tinted),
// "ui/shadow" (soft dark disc), "ui/triangle", "ui/diamond", "ui/star".

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace engine {

class Painter;

/// Paints the sprite into `rect` (painter units) tinted by `tint`.
using SpritePaint = std::function<void(Painter& painter, Rect rect, Color tint)>;

/// How a sprite may be drawn: `Still` paints the same for the same size and tint
/// wherever it stands (the game's art: it may be kept as a picture and copied); `Live`
/// changes by itself (a figure playing its animation) and `Plain` is one filled shape,
/// cheaper to paint than to copy (a bar): both are painted anew every time.
enum class SpriteArt { Still, Live, Plain };

struct Sprite {
    SpritePaint paint;
    SpriteArt art = SpriteArt::Still;
    uint64_t look = 0;  ///< names this registration: a sprite replaced shows no old picture
};

class SpriteRegistry {
public:
    /// Adds or replaces the sprite `name`.
    static void Register(std::string name, SpritePaint paint, SpriteArt art = SpriteArt::Still);
    /// Adds or replaces the sprite `name` as a picture file (PNG) stretched over the
    /// rectangle; a relative path is taken from the game's assets folder.
    static void RegisterImage(std::string name, const std::string& path);
    /// The paint function of `name`, or nullptr when no sprite has that name.
    static const SpritePaint* Find(std::string_view name);
    /// The sprite `name` with how it may be kept, or nullptr.
    static const Sprite* FindSprite(std::string_view name);
    static bool Has(std::string_view name) { return Find(name) != nullptr; }
    /// Drops the sprites the game added, keeping the built-in ones. Once the renderer is
    /// installed, World::Reset does this too, so every test starts from the built-ins.
    static void Reset();
    /// The size a sprite is drawn at by default ("native size", canvas units), for the
    /// sprites whose art has one; Reset forgets them.
    static void SetNativeSize(std::string name, Vec2 size);
    static std::optional<Vec2> NativeSize(std::string_view name);
};

}  // namespace engine
