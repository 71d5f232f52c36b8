/*
 * Paints the stage thumbnails, gift chests, gems and store packs, and registers each under a
 * sprite name. RegisterStoreArt stores closures that apply the image's tint and then call a
 * painter with the rectangle to fill. The painters share a few building blocks, such as Framed,
 * Chest, Gem and PackBox, and place everything by fractions of that rectangle, with y growing
 * upwards. Thumbnails come from the battle's own stage painters, so a change to a layout shows in
 * its picture as well.
 */
#include "scene/art/store_art.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "engine/render/painter.h"
#include "engine/render/sprite_registry.h"
#include "scene/art/art_geometry.h"
#include "scene/art/stage_art.h"
#include "scene/stages/stage_layouts.h"

namespace scene {
namespace {
namespace store_paint {

using engine::Color;
using engine::GradientDirection;
using engine::Painter;
using engine::Rect;
using engine::Vec2;

using art::At;
using art::kPi;
using art::Short;
using art::Square;
using art::Sub;

constexpr Vec2 kThumbnailSize{576.0f, 360.0f};  ///< native size of a stage thumbnail, canvas units

const Color kGold = Color::FromRgb8(236, 184, 72);
const Color kGoldDark = Color::FromRgb8(150, 100, 28);
const Color kWood = Color::FromRgb8(128, 80, 42);
const Color kWoodDark = Color::FromRgb8(78, 46, 24);
const Color kGem = Color::FromRgb8(80, 200, 255);
const Color kGemDark = Color::FromRgb8(30, 110, 190);

/// A framed picture: a gold rim around what `inside` paints.
void Framed(Painter& p, Rect r, const std::function<void(Rect)>& inside) {
    // The dark backing goes first, the picture is clipped to the inner rectangle, and the gold rim
    // comes last so that it covers the picture's edge. The rim is at least 3 units thick; its
    // share of the short side takes over above 120 units.
    const float rad = Short(r) * 0.08f;
    p.FillRoundedRect(r, rad, kGoldDark);
    const Rect in = Sub(r, 0.02f, 0.03f, 0.96f, 0.94f);
    p.PushClip(in);
    inside(in);
    p.PopClip();
    p.StrokeRoundedRect(r, rad, std::max(3.0f, Short(r) * 0.025f), kGold);
}

// Expects an index of 0 or more, since only the upper end is checked. With five layouts, 0 to 4
// show their stages and 5 shows the misted picture.
void PaintThumbnail(Painter& p, Rect r, int stageIndex) {
    const auto& layouts = StageLayouts();
    Framed(p, r, [&](Rect in) {
        if (stageIndex < static_cast<int>(layouts.size())) {
            PaintStageThumbnail(p, layouts[static_cast<size_t>(stageIndex)], in);
            return;
        }
        // The stage still to come: the last stage's ground under a mist, and a question mark.
        if (!layouts.empty()) PaintStageThumbnail(p, layouts.back(), in);
        // The mist is not quite opaque, so the stage beneath still shows faintly. With no layouts
        // at all it lies over the frame's dark gold backing.
        p.FillGradientRect(in, Color{0.75f, 0.8f, 0.9f, 0.92f}, Color{0.45f, 0.5f, 0.62f, 0.85f},
                           GradientDirection::Vertical);
        const Vec2 c = At(in, 0.5f, 0.56f);
        const float s = Short(in);
        // The question mark is built downwards from `c`: the curve, a stem from 0.14 to 0.28 of
        // `s` below it, and a dot whose top is at 0.33, which leaves a gap of 0.05.
        p.FillArc(c, s * 0.12f, s * 0.2f, -60.0f, 240.0f, Color::FromRgb8(40, 48, 70, 200));
        p.FillRoundedRect({c.x - s * 0.04f, c.y - s * 0.28f, s * 0.08f, s * 0.14f}, s * 0.02f,
                          Color::FromRgb8(40, 48, 70, 200));
        p.FillCircle({c.x, c.y - s * 0.38f}, s * 0.05f, Color::FromRgb8(40, 48, 70, 200));
    });
}

/// A chest: closed, or open with its gold showing.
void Chest(Painter& p, Rect r, bool open) {
    const Rect s = Square(r);
    const Rect body = Sub(s, 0.12f, 0.14f, 0.76f, 0.44f);
    p.FillEllipse(At(s, 0.5f, 0.12f), {s.w * 0.4f, s.h * 0.06f}, Color{0, 0, 0, 0.3f});
    if (open) {
        p.FillEllipse(At(s, 0.5f, 0.6f), {s.w * 0.34f, s.h * 0.12f}, kGold);
        for (int i = 0; i < 5; ++i)
            p.FillCircle(At(s, 0.3f + 0.1f * i, 0.64f + 0.04f * (i % 2)), s.w * 0.06f, Color::FromRgb8(255, 220, 110));
        const Rect lid = Sub(s, 0.14f, 0.6f, 0.72f, 0.3f);
        p.FillRoundedRect(lid, s.w * 0.06f, kWoodDark);
        p.FillRadialGradient(At(s, 0.5f, 0.62f), s.w * 0.5f, Color{1, 0.9f, 0.5f, 0.45f}, Color{1, 0.9f, 0.5f, 0});
    } else {
        // The closed lid spans 0.5 to 0.76 in height. The body is painted afterwards up to 0.58
        // and covers the lid's lower part, so no gap shows between them.
        p.FillRoundedRect(Sub(s, 0.12f, 0.5f, 0.76f, 0.26f), s.w * 0.1f, kWood);
    }
    p.FillRoundedGradientRect(body, s.w * 0.04f, kWoodDark, kWood, GradientDirection::Vertical);
    p.FillRect(Sub(s, 0.12f, 0.42f, 0.76f, 0.05f), kGoldDark);
    // The lock and the outline turn from dark to bright gold when the chest is open.
    p.FillRoundedRect(Sub(s, 0.44f, 0.32f, 0.12f, 0.16f), s.w * 0.02f, open ? kGold : kGoldDark);
    p.StrokeRoundedRect(body, s.w * 0.04f, s.w * 0.025f, open ? kGold : kGoldDark);
}

void PaintPointAhead(Painter& p, Rect r, Color) {
    p.Save();
    // Multiplies on top of the tint that Register has already set, so a faded image stays faded:
    // red at 0.5 becomes 0.31. The inner Save and Restore keep the grey to this chest.
    p.MultiplyTint(Color{0.62f, 0.64f, 0.7f, 1.0f});  // greyed while the wave is ahead
    Chest(p, r, false);
    p.Restore();
}
void PaintPointReached(Painter& p, Rect r, Color) { Chest(p, r, true); }

/// The ready marker over a gift point: a bright disc with an exclamation mark.
void PaintReady(Painter& p, Rect r, Color) {
    const Rect s = Square(r);
    p.FillCircle(At(s, 0.5f, 0.5f), s.w * 0.48f, Color::FromRgb8(220, 50, 50));
    p.StrokeCircle(At(s, 0.5f, 0.5f), s.w * 0.45f, s.w * 0.06f, Color::White());
    // The bar ends at 0.4 and the dot's top is at 0.32, so the two stay apart.
    p.FillRoundedRect(Sub(s, 0.43f, 0.4f, 0.14f, 0.4f), s.w * 0.05f, Color::White());
    p.FillCircle(At(s, 0.5f, 0.24f), s.w * 0.08f, Color::White());
}

/// One cut gem.
void Gem(Painter& p, Vec2 c, float size) {
    // `size` is half the gem's width, and the gem reaches from `size` below `c` to 0.8 of it
    // above. The dark outline goes first, and the smaller face and top leave it showing at the
    // sides as shaded facets.
    const std::array<Vec2, 5> outline{c + Vec2{-size, size * 0.3f}, c + Vec2{-size * 0.5f, size * 0.8f},
                                      c + Vec2{size * 0.5f, size * 0.8f}, c + Vec2{size, size * 0.3f},
                                      c + Vec2{0, -size}};
    p.FillPolygon(outline, kGemDark);
    const std::array<Vec2, 3> face{c + Vec2{-size * 0.6f, size * 0.3f}, c + Vec2{size * 0.6f, size * 0.3f},
                                   c + Vec2{0, -size * 0.8f}};
    p.FillPolygon(face, kGem);
    const std::array<Vec2, 4> top{c + Vec2{-size * 0.5f, size * 0.8f}, c + Vec2{size * 0.5f, size * 0.8f},
                                  c + Vec2{size * 0.6f, size * 0.3f}, c + Vec2{-size * 0.6f, size * 0.3f}};
    p.FillPolygon(top, Color::FromRgb8(170, 236, 255));
}

void PaintFreeGems(Painter& p, Rect r, Color) {
    const Rect s = Square(r);
    // The outer colour is the same blue with zero opacity, so the glow fades out without changing
    // hue.
    p.FillRadialGradient(At(s, 0.5f, 0.5f), s.w * 0.5f, Color{0.5f, 0.9f, 1, 0.5f}, Color{0.5f, 0.9f, 1, 0});
    Gem(p, At(s, 0.5f, 0.5f), s.w * 0.3f);
    p.FillCircle(At(s, 0.78f, 0.78f), s.w * 0.05f, Color::White());
    p.FillCircle(At(s, 0.22f, 0.3f), s.w * 0.035f, Color::White());
}

void PaintGemPouch(Painter& p, Rect r, Color) {
    const Rect s = Square(r);
    p.FillEllipse(At(s, 0.5f, 0.36f), {s.w * 0.34f, s.h * 0.3f}, Color::FromRgb8(120, 76, 140));
    p.FillRoundedRect(Sub(s, 0.36f, 0.6f, 0.28f, 0.12f), s.w * 0.04f, Color::FromRgb8(90, 56, 110));
    p.Line(At(s, 0.34f, 0.62f), At(s, 0.66f, 0.62f), s.w * 0.04f, kGold);
    // The lowest tip of this gem is at 0.8 - 0.1 = 0.7, above the cord at 0.62, so it seems to
    // rise out of the pouch.
    Gem(p, At(s, 0.36f, 0.8f), s.w * 0.1f);
    Gem(p, At(s, 0.58f, 0.84f), s.w * 0.12f);
}

void PaintGemChest(Painter& p, Rect r, Color) {
    const Rect s = Square(r);
    Chest(p, s, false);
    // Painted after the chest, so the gems stand in front of the lid, whose top is at 0.76. The
    // middle one is larger and comes second, with the right one overlapping it.
    Gem(p, At(s, 0.32f, 0.8f), s.w * 0.1f);
    Gem(p, At(s, 0.5f, 0.86f), s.w * 0.13f);
    Gem(p, At(s, 0.68f, 0.8f), s.w * 0.1f);
}

/// A pack: a ribboned box in the pack's colour, with its mark on the front.
void PackBox(Painter& p, Rect r, Color low, Color high, const std::function<void(Rect)>& mark) {
    // Paints from back to front: the lid strip covers the ribbon's upper end, and the bow's two
    // loops rest on the lid.
    const Rect s = Square(r);
    const Rect box = Sub(s, 0.14f, 0.1f, 0.72f, 0.62f);
    p.FillEllipse(At(s, 0.5f, 0.1f), {s.w * 0.38f, s.h * 0.05f}, Color{0, 0, 0, 0.3f});
    p.FillRoundedGradientRect(box, s.w * 0.05f, low, high, GradientDirection::Vertical);
    p.FillRect(Sub(s, 0.45f, 0.1f, 0.1f, 0.62f), kGold);
    p.FillRoundedRect(Sub(s, 0.1f, 0.66f, 0.8f, 0.14f), s.w * 0.04f, high);
    p.FillEllipse(At(s, 0.4f, 0.86f), {s.w * 0.1f, s.h * 0.06f}, kGold);
    p.FillEllipse(At(s, 0.6f, 0.86f), {s.w * 0.1f, s.h * 0.06f}, kGold);
    // The mark gets the space left of the ribbon, from 0.2 to 0.44, while the ribbon starts at
    // 0.45. It is called before PackBox returns, so callers may capture their locals by reference.
    mark(Sub(s, 0.2f, 0.18f, 0.24f, 0.3f));
}

void PaintStarterPack(Painter& p, Rect r, Color) {
    PackBox(p, r, Color::FromRgb8(40, 120, 60), Color::FromRgb8(100, 200, 100),
            [&](Rect m) { p.FillCircle(At(m, 0.5f, 0.5f), m.w * 0.45f, kGold); });
}
void PaintUnstoppablePack(Painter& p, Rect r, Color) {
    PackBox(p, r, Color::FromRgb8(150, 40, 40), Color::FromRgb8(230, 90, 70), [&](Rect m) {
        // No more videos: a crossed-out screen.
        p.FillRoundedRect(m, m.w * 0.1f, Color::FromRgb8(30, 30, 40));
        p.Line(At(m, 0.05f, 0.05f), At(m, 0.95f, 0.95f), m.w * 0.14f, Color::White());
    });
}
void PaintExpertPack(Painter& p, Rect r, Color) {
    PackBox(p, r, Color::FromRgb8(70, 40, 140), Color::FromRgb8(140, 100, 230), [&](Rect m) {
        std::array<Vec2, 10> star;
        const Vec2 c = At(m, 0.5f, 0.5f);
        for (int k = 0; k < 10; ++k) {
            // Ten corners 36 degrees apart alternate between the outer radius 0.5 and the inner
            // 0.22. Corner 0 is at 90 degrees, so a point faces straight up; corner 1 is an inner
            // one at 126 degrees.
            const float a = kPi / 2 + k * kPi / 5, rad = k % 2 ? m.w * 0.22f : m.w * 0.5f;
            star[static_cast<size_t>(k)] = c + Vec2{rad * std::cos(a), rad * std::sin(a)};
        }
        p.FillPolygon(star, kGold);
    });
}

// Takes a plain function pointer, so a painter passed here cannot carry state of its own. The tint
// is already applied when `paint` runs; a painter that also multiplied by its colour argument
// would tint twice.
void Register(const std::string& name, void (*paint)(Painter&, Rect, Color)) {
    engine::SpriteRegistry::Register(name, [paint](Painter& p, Rect r, Color tint) {
        p.Save();
        p.MultiplyTint(tint);
        paint(p, r, tint);
        p.Restore();
    });
}

}  // namespace store_paint
}  // namespace

void RegisterStoreArt() {
    using namespace store_paint;
    // This name is registered below in the same call, so it stands for the whole set.
    if (engine::SpriteRegistry::Has("battle/point_reached")) return;
    // Six names are registered however many layouts exist. The layouts are looked up when a
    // thumbnail is painted, not here.
    for (int i = 0; i < 6; ++i) {
        const std::string name = std::string("stage/thumb_").append(std::to_string(i));
        // Goes to the registry directly because the closure has to carry its stage index, which is
        // copied as the loop variable changes.
        engine::SpriteRegistry::Register(name, [i](Painter& p, Rect r, Color tint) {
            p.Save();
            p.MultiplyTint(tint);
            PaintThumbnail(p, r, i);
            p.Restore();
        });
        engine::SpriteRegistry::SetNativeSize(name, kThumbnailSize);
    }
    Register("battle/point_ahead", PaintPointAhead);
    Register("battle/point_reached", PaintPointReached);
    Register("battle/ready", PaintReady);
    Register("store/free_gems", PaintFreeGems);
    Register("store/gem_pouch", PaintGemPouch);
    Register("store/gem_chest", PaintGemChest);
    Register("store/pack_starter", PaintStarterPack);
    Register("store/pack_unstoppable", PaintUnstoppablePack);
    Register("store/pack_expert", PaintExpertPack);
}

}  // namespace scene
