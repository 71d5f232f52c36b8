/*
 * Draws the interface's icons, button faces and joystick parts from plain shapes and files each
 * one in the SpriteRegistry under a name. Registering only stores a callback; the shapes are drawn
 * when that callback is run with a painter, a rectangle and a tint. Each painter derives its sizes
 * from the rectangle, so one routine serves any display size. The y axis points up and later
 * shapes cover earlier ones, so the order of calls inside a painter is part of the picture.
 * RegisterHudArt is the wider entry point: it brings in the currency icons and the page art before
 * its own set.
 */
#include "scene/art/hud_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/painter.h"
#include "scene/art/art_geometry.h"
#include "engine/render/sprite_registry.h"
#include "scene/art/page_art.h"

namespace scene {
namespace hud {
namespace {

using engine::Color;
using engine::Painter;
using engine::Rect;
using engine::SpriteRegistry;
using engine::Vec2;

using art::At;
using art::Centre;
using art::Half;
using art::kPi;
constexpr Vec2 kRallySize{170.0f, 170.0f};      ///< the rally button's two looks


// Not the same gold as page_art.cpp's kGold (236, 184, 72). Both constants can exist in one build
// unit because they sit in different namespaces.
const Color kGold = Color::FromRgb8(244, 196, 78);
const Color kGoldDark = Color::FromRgb8(150, 100, 28);
const Color kSteel = Color::FromRgb8(214, 222, 234);
const Color kSteelDark = Color::FromRgb8(106, 118, 138);
const Color kInk = Color::FromRgb8(24, 28, 40);

// ---- currencies ----------------------------------------------------------------------

void PaintCoin(Painter& p, Rect r) {
    const Vec2 c = Centre(r);
    const float rad = Half(r);
    // The dark disc survives only as a rim: the bright one above it reaches 0.86 of the radius,
    // leaving 14% showing all round.
    p.FillCircle(c, rad, Color::FromRgb8(150, 96, 24));
    p.FillCircle(c, rad * 0.86f, Color::FromRgb8(250, 200, 60));
    p.StrokeCircle(c, rad * 0.6f, rad * 0.12f, Color::FromRgb8(200, 140, 30));
}

void PaintGold(Painter& p, Rect r) {
    // A small stack of bars.
    const float w = r.w * 0.8f, h = r.h * 0.28f, x = r.x + r.w * 0.1f;
    // Bars are stacked from the bottom up, and the last is narrower: 0.6 of the width, shifted by
    // 0.2 to stay centred. The step is 0.95 of a bar's height, so neighbours overlap and no gap
    // opens. With r.h = 100 the bars start at 10, 36.6 and 63.2, and the top one ends at 91.2.
    for (int i = 0; i < 3; ++i) {
        const Rect bar{x + (i == 2 ? w * 0.2f : 0.0f), r.y + r.h * 0.1f + i * h * 0.95f, i == 2 ? w * 0.6f : w, h};
        p.FillRoundedRect(bar, h * 0.25f, Color::FromRgb8(184, 124, 20));
        p.FillRoundedRect({bar.x + h * 0.1f, bar.y + h * 0.15f, bar.w - h * 0.2f, bar.h - h * 0.3f}, h * 0.2f,
                          Color::FromRgb8(255, 214, 70));
    }
}

void PaintGem(Painter& p, Rect r) {
    // The point is at the bottom and the flat edge on top; the paler facet drawn next lies wholly
    // inside this outline.
    const Vec2 pts[] = {At(r, 0.5f, 0.0f), At(r, 1.0f, 0.62f), At(r, 0.78f, 1.0f), At(r, 0.22f, 1.0f),
                        At(r, 0.0f, 0.62f)};
    p.FillPolygon(pts, Color::FromRgb8(40, 150, 230));
    const Vec2 shine[] = {At(r, 0.5f, 0.15f), At(r, 0.8f, 0.62f), At(r, 0.5f, 0.9f), At(r, 0.2f, 0.62f)};
    p.FillPolygon(shine, Color::FromRgb8(140, 220, 255));
}

// ---- skill icons -----------------------------------------------------------------------

// ---- buttons -------------------------------------------------------------------------------

/// The skill button's face while it recharges: a dark disc in a steel rim.
void PaintSkillBack(Painter& p, Rect r) {
    const Vec2 c = Centre(r);
    const float rad = Half(r);
    p.FillCircle(c, rad, Color::FromRgb8(30, 36, 52));
    p.FillCircle(c, rad * 0.88f, Color::FromRgb8(54, 62, 84));
    p.StrokeCircle(c, rad * 0.94f, rad * 0.06f, kSteelDark);
}

/// The charged face, revealed as a clock hand while the skill recharges.
void PaintSkillCharge(Painter& p, Rect r) {
    const Vec2 c = Centre(r);
    const float rad = Half(r);
    p.FillCircle(c, rad, kGoldDark);
    p.FillRadialGradient(c, rad * 0.9f, Color::FromRgb8(110, 170, 255), Color::FromRgb8(40, 84, 186));
    // The rim has the same 0.94 radius as the one in PaintSkillBack, so gold takes the place of
    // steel as this face is uncovered. The whole face is drawn here; the partial reveal is left to
    // whoever shows the sprite.
    p.StrokeCircle(c, rad * 0.94f, rad * 0.07f, kGold);
}

// `tip` is the foremost point and the body trails behind it, against `angle`, which is in radians.
// The base is 1.2 times as wide as the head is long: tip (50, 50), angle 0 and size 10 put the
// base corners at (40, 56) and (40, 44).
void PaintArrowHead(Painter& p, Vec2 tip, float angle, float size, Color colour) {
    const Vec2 dir{std::cos(angle), std::sin(angle)};
    const Vec2 side{-dir.y, dir.x};
    const Vec2 tri[] = {tip, {tip.x - dir.x * size + side.x * size * 0.6f, tip.y - dir.y * size + side.y * size * 0.6f},
                        {tip.x - dir.x * size - side.x * size * 0.6f, tip.y - dir.y * size - side.y * size * 0.6f}};
    p.FillPolygon(tri, colour);
}

void PaintBanner(Painter& p, Rect r, Color cloth) {
    p.Line(At(r, 0.42f, 0.24f), At(r, 0.42f, 0.78f), r.w * 0.035f, Color::FromRgb8(120, 78, 40));
    // The third point is pulled back to 0.62 between two at 0.68, which cuts the notch in the
    // flag's free end and makes the outline concave.
    const Vec2 flag[] = {At(r, 0.44f, 0.77f), At(r, 0.68f, 0.72f), At(r, 0.62f, 0.62f), At(r, 0.68f, 0.52f),
                         At(r, 0.44f, 0.55f)};
    p.FillPolygon(flag, cloth);
    p.FillCircle(At(r, 0.42f, 0.8f), r.w * 0.03f, kGold);
}

/// The rally button with its army free: arrows point out from the banner.
void PaintRallyFree(Painter& p, Rect r) {
    const Vec2 c = Centre(r);
    const float rad = Half(r);
    p.FillCircle(c, rad, Color::FromRgb8(26, 34, 56));
    p.FillCircle(c, rad * 0.88f, Color::FromRgb8(52, 78, 128));
    PaintBanner(p, r, Color::FromRgb8(214, 70, 60));
    for (int i = 0; i < 4; ++i) {
        // The arrows lie on the diagonals, at 45, 135, 225 and 315 degrees. Tips at 0.78 of the
        // radius with heads 0.16 long keep them between 0.62 and 0.78, inside the 0.88 inner disc.
        const float a = kPi / 4 + i * kPi / 2;
        const Vec2 tip{c.x + std::cos(a) * rad * 0.78f, c.y + std::sin(a) * rad * 0.78f};
        PaintArrowHead(p, tip, a, rad * 0.16f, kSteel);
    }
}

/// The rally button with the army gathered round the hero: arrows point in, gold rim.
void PaintRallyOn(Painter& p, Rect r) {
    const Vec2 c = Centre(r);
    const float rad = Half(r);
    p.FillCircle(c, rad, kGoldDark);
    p.FillCircle(c, rad * 0.88f, Color::FromRgb8(64, 150, 92));
    PaintBanner(p, r, Color::FromRgb8(250, 214, 90));
    for (int i = 0; i < 4; ++i) {
        const float a = kPi / 4 + i * kPi / 2;
        // Adding pi to the angle turns each head inwards, so its body extends outwards from the
        // tip: from 0.56 to 0.72 of the radius, nearly the same band as in PaintRallyFree. The two
        // looks can then be swapped without the arrows seeming to jump.
        const Vec2 tip{c.x + std::cos(a) * rad * 0.56f, c.y + std::sin(a) * rad * 0.56f};
        PaintArrowHead(p, tip, a + kPi, rad * 0.16f, Color::White());
    }
}

void PaintJoystickRing(Painter& p, Rect r) {
    const Vec2 c = Centre(r);
    const float rad = Half(r);
    p.FillCircle(c, rad, Color{0.05f, 0.07f, 0.12f, 0.28f});
    p.StrokeCircle(c, rad * 0.96f, rad * 0.05f, Color{1.0f, 1.0f, 1.0f, 0.55f});
    for (int i = 0; i < 4; ++i) {
        // Unlike the rally arrows, these sit on the axes: right, up, left and down.
        const float a = i * kPi / 2;
        PaintArrowHead(p, {c.x + std::cos(a) * rad * 0.84f, c.y + std::sin(a) * rad * 0.84f}, a, rad * 0.1f,
                       Color{1.0f, 1.0f, 1.0f, 0.5f});
    }
}

void PaintJoystickKnob(Painter& p, Rect r) {
    const Vec2 c = Centre(r);
    const float rad = Half(r);
    // The shadow is shifted down by 8% of the radius and must be drawn first, since the knob's
    // disc covers all but its edge.
    p.FillCircle({c.x, c.y - rad * 0.08f}, rad, Color{0.0f, 0.0f, 0.0f, 0.25f});
    p.FillRadialGradient(c, rad * 0.95f, Color::FromRgb8(250, 250, 252), Color::FromRgb8(176, 186, 204));
    p.StrokeCircle(c, rad * 0.92f, rad * 0.08f, Color{1.0f, 1.0f, 1.0f, 0.9f});
}

void PaintGear(Painter& p, Rect r) {
    const Vec2 c = Centre(r);
    const float rad = Half(r);
    for (int i = 0; i < 8; ++i) {
        // Each tooth is drawn upright in a frame turned about the centre, in degrees here, not
        // radians. Save and Restore keep the turns from adding up. Teeth span 0.5 to 0.92 of the
        // radius, and the 0.66 disc drawn afterwards hides their inner ends.
        p.Save();
        p.Translate(c);
        p.Rotate(i * 45.0f);
        p.FillRoundedRect({-rad * 0.14f, rad * 0.5f, rad * 0.28f, rad * 0.42f}, rad * 0.05f, kSteel);
        p.Restore();
    }
    p.FillCircle(c, rad * 0.66f, kSteel);
    p.FillCircle(c, rad * 0.28f, kInk);
}

/// The living allies: a blue shield with a gold cross.
void PaintAllyIcon(Painter& p, Rect r) {
    const Vec2 shield[] = {At(r, 0.14f, 0.86f), At(r, 0.86f, 0.86f), At(r, 0.84f, 0.42f), At(r, 0.5f, 0.06f),
                           At(r, 0.16f, 0.42f)};
    p.FillPolygon(shield, Color::FromRgb8(60, 116, 214));
    p.StrokePolygon(shield, r.w * 0.06f, kGold);
    p.FillRect({r.x + r.w * 0.45f, r.y + r.h * 0.24f, r.w * 0.1f, r.h * 0.52f}, kGold);
    p.FillRect({r.x + r.w * 0.28f, r.y + r.h * 0.52f, r.w * 0.44f, r.h * 0.1f}, kGold);
}

/// The living enemies: a skull.
void PaintEnemyIcon(Painter& p, Rect r) {
    const Color bone = Color::FromRgb8(240, 232, 214);
    p.FillEllipse(At(r, 0.5f, 0.58f), {r.w * 0.38f, r.h * 0.34f}, bone);
    // The jaw overlaps the lower part of the cranium in the same colour, so the two read as one
    // shape. The eyes and the three dark tooth gaps have to come after both.
    p.FillRoundedRect({r.x + r.w * 0.28f, r.y + r.h * 0.12f, r.w * 0.44f, r.h * 0.3f}, r.w * 0.06f, bone);
    p.FillCircle(At(r, 0.35f, 0.56f), r.w * 0.1f, Color::FromRgb8(200, 40, 40));
    p.FillCircle(At(r, 0.65f, 0.56f), r.w * 0.1f, Color::FromRgb8(200, 40, 40));
    for (int i = 0; i < 3; ++i) p.FillRect({r.x + r.w * (0.34f + i * 0.12f), r.y + r.h * 0.14f, r.w * 0.05f, r.h * 0.14f}, kInk);
}

/// Art in its own colours, multiplied by the image's colour.
void Register(const char* name, void (*paint)(Painter&, Rect)) {
    // The lambda keeps only the function pointer, so it stays valid after this call returns. The
    // tint is set on the painter's state, which is why the paint functions take no colour, and
    // Restore stops it from reaching whatever is drawn next.
    SpriteRegistry::Register(name, [paint](Painter& p, Rect r, Color tint) {
        p.Save();
        p.MultiplyTint(tint);
        paint(p, r);
        p.Restore();
    });
}

}  // namespace
}  // namespace hud

void RegisterCurrencyIcons() {
    // One name stands for the whole set. If "icon/coin" were renamed below but not here, each call
    // would register all three icons again.
    if (engine::SpriteRegistry::Has("icon/coin")) return;
    hud::Register("icon/coin", hud::PaintCoin);
    hud::Register("icon/gold", hud::PaintGold);
    hud::Register("icon/gem", hud::PaintGem);
}

void RegisterHudArt() {
    // Runs ahead of the guard because the currency icons have their own. They may already have
    // been registered alone, and that must not keep the rest of the HUD from being added.
    RegisterCurrencyIcons();
    if (engine::SpriteRegistry::Has("hud/joystick_ring")) return;
    RegisterPageArt();  // the heroes' skill icons are the knight page's
    hud::Register("hud/rally_free", hud::PaintRallyFree);
    hud::Register("hud/rally_on", hud::PaintRallyOn);
    // Both looks get the same native size, so switching between them does not resize the button.
    engine::SpriteRegistry::SetNativeSize("hud/rally_free", hud::kRallySize);
    engine::SpriteRegistry::SetNativeSize("hud/rally_on", hud::kRallySize);
    hud::Register("hud/skill_back", hud::PaintSkillBack);
    hud::Register("hud/skill_charge", hud::PaintSkillCharge);
    hud::Register("hud/joystick_ring", hud::PaintJoystickRing);
    hud::Register("hud/joystick_knob", hud::PaintJoystickKnob);
    hud::Register("hud/ally", hud::PaintAllyIcon);
    hud::Register("hud/enemy", hud::PaintEnemyIcon);
    hud::Register("icon/settings", hud::PaintGear);
}

}  // namespace scene
