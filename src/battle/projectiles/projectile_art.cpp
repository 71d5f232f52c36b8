/*
 * Draws the projectile pictures from plain shapes and registers each drawing under a sprite name.
 * RegisterSprites binds the names to small lambdas, which pass fixed looks or colours to the
 * shared drawing functions. Sizes are fractions of the target rectangle, so a picture scales with
 * it. Shapes are painted back to front, which makes the order of calls part of each picture.
 */
#include "battle/projectiles/projectile_art.h"

#include <cmath>

#include "engine/render/painter.h"
#include "engine/render/sprite_registry.h"
#include "game/g_ctr.h"

namespace ProjectileArt {
namespace {

using engine::Color;
using engine::Painter;
using engine::Rect;
using engine::Vec2;

/// What an arrow or a bolt is made of.
struct ShaftLook {
    Color wood, head, headShine, feather, featherEdge;
    float shaft;  ///< thickness of the shaft, fraction of the picture's height
    float headLength, headWidth;  ///< fractions of the width and of the height
};

// Initialized by position, so the values must follow the field order of ShaftLook: five colours,
// then shaft thickness, head length and head width.
const ShaftLook kArrow{Color::FromRgb8(150, 104, 58), Color::FromRgb8(170, 176, 186), Color::FromRgb8(232, 236, 240),
                       Color::FromRgb8(214, 64, 52), Color::FromRgb8(250, 240, 230), 0.16f, 0.24f, 0.70f};
const ShaftLook kBolt{Color::FromRgb8(96, 66, 40), Color::FromRgb8(84, 88, 98), Color::FromRgb8(150, 156, 168),
                      Color::FromRgb8(200, 200, 190), Color::FromRgb8(120, 120, 112), 0.26f, 0.26f, 0.90f};

/// The vanes at the tail (+x end).
void Fletching(Painter& p, Rect r, const ShaftLook& look) {
    const float cy = r.y + r.h * 0.5f;
    const float x0 = r.x + r.w * 0.76f, x1 = r.x + r.w;
    for (float side : {1.0f, -1.0f}) {
        // The vane reaches 0.46 of the height from the centre line, and half of the 0.08 edge line
        // brings it to 0.50, just the border of the picture.
        const Vec2 vane[4] = {{x0, cy}, {x0 + r.w * 0.08f, cy + side * r.h * 0.46f},
                              {x1, cy + side * r.h * 0.46f}, {x1 - r.w * 0.06f, cy}};
        p.FillPolygon(vane, look.feather);
        p.Line({x0 + r.w * 0.08f, cy + side * r.h * 0.46f}, {x1, cy + side * r.h * 0.46f}, r.h * 0.08f,
               look.featherEdge);
    }
}

void Shaft(Painter& p, Rect r, const ShaftLook& look, float from) {
    const float cy = r.y + r.h * 0.5f, half = r.h * look.shaft * 0.5f;
    // The shaft runs from the given fraction of the width to 0.97, so a larger start value
    // shortens it at the head end.
    p.FillRect({r.x + r.w * from, cy - half, r.w * (0.97f - from), half * 2.0f}, look.wood);
}

void FlyingShaft(Painter& p, Rect r, Color tint, const ShaftLook& look) {
    p.Save();
    p.MultiplyTint(tint);
    const float cy = r.y + r.h * 0.5f;
    // Starts inside the head, which is painted later and hides the joint: for the arrow the shaft
    // begins at 0.8 * 0.24 = 0.192 of the width, while the head reaches back to 0.24.
    Shaft(p, r, look, look.headLength * 0.8f);
    Fletching(p, r, look);
    const float hx = r.x + r.w * look.headLength, hw = r.h * look.headWidth * 0.5f;
    // The tip lies at the left edge, so the picture points to -x; code that turns the sprite
    // relies on this.
    const Vec2 head[3] = {{r.x, cy}, {hx, cy + hw}, {hx, cy - hw}};
    p.FillPolygon(head, look.head);
    const Vec2 shine[3] = {{r.x + r.w * 0.03f, cy + hw * 0.08f}, {hx, cy + hw * 0.8f}, {hx, cy + hw * 0.1f}};
    p.FillPolygon(shine, look.headShine);
    p.Restore();
}

/// Down in the ground: the head is buried under a little mound of earth.
void LyingShaft(Painter& p, Rect r, Color tint, const ShaftLook& look) {
    p.Save();
    p.MultiplyTint(tint);
    const float cy = r.y + r.h * 0.5f;
    Shaft(p, r, look, look.headLength * 0.6f);
    Fletching(p, r, look);
    // Painted after the shaft to cover its open end: for the arrow the shaft starts at 0.144 of
    // the width and the mound is centred at 0.168. No head is drawn here.
    p.FillEllipse({r.x + r.w * look.headLength * 0.7f, cy}, {r.w * 0.1f, r.h * 0.42f}, Color::FromRgb8(104, 80, 54));
    p.FillEllipse({r.x + r.w * look.headLength * 0.62f, cy}, {r.w * 0.06f, r.h * 0.26f}, Color::FromRgb8(134, 106, 72));
    p.Restore();
}

/// A glowing ball of magic: a soft halo, the body and a bright core.
void Orb(Painter& p, Rect r, Color tint, Color body, Color core) {
    p.Save();
    p.MultiplyTint(tint);
    const Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    // The shorter side sets the radius, so the orb stays round in any rectangle: 40 by 20 gives
    // 10.
    const float rad = std::min(r.w, r.h) * 0.5f;
    // Both gradients fade to the same colour at zero alpha, so only the opacity changes towards
    // the rim.
    p.FillRadialGradient(c, rad, {body.r, body.g, body.b, 0.55f}, {body.r, body.g, body.b, 0.0f});
    p.FillCircle(c, rad * 0.55f, body);
    p.FillRadialGradient(c, rad * 0.42f, core, {core.r, core.g, core.b, 0.0f});
    p.FillCircle({c.x - rad * 0.16f, c.y + rad * 0.16f}, rad * 0.12f, Color::White());
    p.Restore();
}

void Rock(Painter& p, Rect r, Color tint) {
    p.Save();
    p.MultiplyTint(tint);
    const Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    const float rad = std::min(r.w, r.h) * 0.5f;
    // A lumpy outline: a circle pushed in and out at fixed corners.
    static constexpr float kLumps[9] = {1.0f, 0.86f, 0.97f, 0.8f, 0.94f, 0.88f, 1.0f, 0.83f, 0.92f};
    Vec2 outline[9], inner[9];
    for (int i = 0; i < 9; ++i) {
        // Corners sit at 20, 60, up to 340 degrees; nine steps of 40 close the circle without
        // repeating a corner.
        const float a = (20.0f + 40.0f * i) * engine::kDegToRad;
        outline[i] = {c.x + std::cos(a) * rad * kLumps[i], c.y + std::sin(a) * rad * kLumps[i]};
        // The same corners at 0.8 of their distance, so the darker outline shows as a rim around
        // the lighter face.
        inner[i] = {c.x + std::cos(a) * rad * kLumps[i] * 0.8f, c.y + std::sin(a) * rad * kLumps[i] * 0.8f};
    }
    p.FillPolygon(outline, Color::FromRgb8(82, 78, 74));
    p.FillPolygon(inner, Color::FromRgb8(136, 130, 122));
    p.FillEllipse({c.x - rad * 0.25f, c.y + rad * 0.25f}, {rad * 0.28f, rad * 0.18f}, Color::FromRgb8(176, 170, 160));
    p.FillCircle({c.x + rad * 0.3f, c.y - rad * 0.2f}, rad * 0.1f, Color::FromRgb8(96, 92, 86));
    p.Restore();
}

}  // namespace

// The names are read from the general sources at the time of the call, so they must be filled in
// before it.
void RegisterSprites() {
    using engine::SpriteRegistry;
    const GENERAL_SOURCES& names = GCtr::generalSources();
    // Index 0 is the flying picture and 1 the lying one, matching the numbers passed to
    // SetChangeArrow.
    SpriteRegistry::Register(names.sprArrow[0], [](Painter& p, Rect r, Color t) { FlyingShaft(p, r, t, kArrow); });
    SpriteRegistry::Register(names.sprArrow[1], [](Painter& p, Rect r, Color t) { LyingShaft(p, r, t, kArrow); });
    SpriteRegistry::Register(names.sprArrow2[0], [](Painter& p, Rect r, Color t) { FlyingShaft(p, r, t, kBolt); });
    SpriteRegistry::Register(names.sprArrow2[1], [](Painter& p, Rect r, Color t) { LyingShaft(p, r, t, kBolt); });
    SpriteRegistry::Register(names.sprOrb[0], [](Painter& p, Rect r, Color t) {
        Orb(p, r, t, Color::FromRgb8(128, 80, 250), Color::FromRgb8(220, 200, 255));
    });
    // Index 1 is the gold orb, in step with the gold trail that Orb_CommonsCtr picks for idSpr 1.
    SpriteRegistry::Register(names.sprOrb[1], [](Painter& p, Rect r, Color t) {
        Orb(p, r, t, Color::FromRgb8(250, 196, 60), Color::FromRgb8(255, 250, 210));
    });
    SpriteRegistry::Register(kRock, [](Painter& p, Rect r, Color t) { Rock(p, r, t); });
}

}  // namespace ProjectileArt
