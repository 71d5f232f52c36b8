/*
 * Keeps the process-wide table of named paint functions, plus a separate table of default sizes,
 * both as function-local statics reached through accessor functions. The built-in shapes go in on
 * first access, and later registrations add to them or replace them by name. Each registration is
 * stamped with a fresh look number, so a replaced sprite can be told from its predecessor. Lookups
 * return pointers into the table, and these do not outlive a Reset.
 */
#include "engine/render/sprite_registry.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/render/painter.h"

namespace engine {
namespace {

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

/// The one built-in sprite that is a single filled rectangle.
constexpr const char* kPlainRect = "ui/rect";

std::map<std::string, SpritePaint, std::less<>> BuiltIns() {
    std::map<std::string, SpritePaint, std::less<>> s;
    s[kPlainRect] = [](Painter& p, Rect r, Color t) { p.FillRect(r, t); };
    s["ui/rounded"] = [](Painter& p, Rect r, Color t) {
        p.FillRoundedRect(r, std::min(r.w, r.h) * 0.25f, t);
    };
    s["ui/rounded_outline"] = [](Painter& p, Rect r, Color t) {
        // The line is 6% of the shorter side, but at least 1 unit. The box shrinks by half that
        // width on each side, so a stroke centred on it stays inside r: 100 by 50 gives w = 3 and
        // a 97 by 47 path.
        float w = std::max(std::min(r.w, r.h) * 0.06f, 1.0f);
        p.StrokeRoundedRect({r.x + w * 0.5f, r.y + w * 0.5f, r.w - w, r.h - w}, std::min(r.w, r.h) * 0.25f, w, t);
    };
    s["ui/circle"] = [](Painter& p, Rect r, Color t) {
        p.FillEllipse({r.x + r.w * 0.5f, r.y + r.h * 0.5f}, {r.w * 0.5f, r.h * 0.5f}, t);
    };
    s["ui/ring"] = [](Painter& p, Rect r, Color t) {
        float w = std::min(r.w, r.h) * 0.12f;
        p.StrokeEllipse({r.x + r.w * 0.5f, r.y + r.h * 0.5f}, {r.w * 0.5f - w * 0.5f, r.h * 0.5f - w * 0.5f}, w, t);
    };
    s["ui/gradient"] = [](Painter& p, Rect r, Color t) {
        p.FillGradientRect(r, WithAlpha(t, 0.0f), t, GradientDirection::Vertical);
    };
    s["ui/shadow"] = [](Painter& p, Rect r, Color t) {
        // Only the tint's alpha counts here: the shadow stays black, at 0.45 opacity in the centre
        // for a fully opaque tint.
        Color dark{0, 0, 0, 0.45f * t.a};
        p.Save();
        p.Translate({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
        // The gradient has radius 1, so scaling by the half sizes stretches it into an ellipse
        // that touches the sides of r.
        p.Scale(Vec2{r.w * 0.5f, r.h * 0.5f});
        p.FillRadialGradient({0, 0}, 1.0f, dark, Color{0, 0, 0, 0});
        p.Restore();
    };
    s["ui/triangle"] = [](Painter& p, Rect r, Color t) {
        Vec2 pts[3] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w * 0.5f, r.y + r.h}};
        p.FillPolygon(pts, t);
    };
    s["ui/diamond"] = [](Painter& p, Rect r, Color t) {
        Vec2 pts[4] = {{r.x + r.w * 0.5f, r.y}, {r.x + r.w, r.y + r.h * 0.5f}, {r.x + r.w * 0.5f, r.y + r.h},
                       {r.x, r.y + r.h * 0.5f}};
        p.FillPolygon(pts, t);
    };
    s["ui/star"] = [](Painter& p, Rect r, Color t) {
        Vec2 pts[10];
        for (int i = 0; i < 10; ++i) {
            // Ten corners 36 degrees apart, starting at 90, alternate between radius 0.5 (tips,
            // even i) and 0.2 (notches, odd i) as fractions of the box.
            float a = (90.0f + 36.0f * i) * kDegToRad;
            float k = i % 2 == 0 ? 0.5f : 0.2f;
            pts[i] = {r.x + r.w * (0.5f + std::cos(a) * k), r.y + r.h * (0.5f + std::sin(a) * k)};
        }
        p.FillPolygon(pts, t);
    };
    return s;
}

// The counter is never set back, not even by Reset, so built-ins that are registered again also
// get new looks.
uint64_t NextLook() {
    static uint64_t looks = 0;
    return HashMix(0x5b17e5ULL, ++looks);
}

std::map<std::string, Sprite, std::less<>> Registered(std::map<std::string, SpritePaint, std::less<>> paints) {
    std::map<std::string, Sprite, std::less<>> out;
    for (auto& [name, paint] : paints)
        out[name] = Sprite{std::move(paint), name == kPlainRect ? SpriteArt::Plain : SpriteArt::Still, NextLook()};
    return out;
}

std::map<std::string, Sprite, std::less<>>& Sprites() {
    static std::map<std::string, Sprite, std::less<>> sprites = Registered(BuiltIns());
    return sprites;
}

}  // namespace

void SpriteRegistry::Register(std::string name, SpritePaint paint, SpriteArt art) {
    Sprites()[std::move(name)] = Sprite{std::move(paint), art, NextLook()};
}

void SpriteRegistry::RegisterImage(std::string name, const std::string& path) {
    std::filesystem::path file(path);
    // The path is only resolved here; the file is named to the painter each time the sprite is
    // painted.
    if (file.is_relative()) file = std::filesystem::path(WAVEHOLD_ASSETS_DIR) / file;
    Register(std::move(name), [image = file.string()](Painter& p, Rect r, Color t) { p.DrawImageFile(image, r, t); });
}

const Sprite* SpriteRegistry::FindSprite(std::string_view name) {
    auto& sprites = Sprites();
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
}

const SpritePaint* SpriteRegistry::Find(std::string_view name) {
    const Sprite* sprite = FindSprite(name);
    return sprite ? &sprite->paint : nullptr;
}

namespace {
// Sizes are kept apart from the sprites, so one may be set before its sprite exists and survives
// the sprite being replaced.
std::map<std::string, Vec2, std::less<>>& NativeSizes() {
    static std::map<std::string, Vec2, std::less<>> sizes;
    return sizes;
}
}  // namespace

void SpriteRegistry::Reset() {
    Sprites() = Registered(BuiltIns());
    NativeSizes().clear();
}

void SpriteRegistry::SetNativeSize(std::string name, Vec2 size) { NativeSizes()[std::move(name)] = size; }

std::optional<Vec2> SpriteRegistry::NativeSize(std::string_view name) {
    auto it = NativeSizes().find(name);
    if (it == NativeSizes().end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
