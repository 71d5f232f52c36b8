/*
 * Paints the tab bar, its icons, the padlock, the home backdrop and two small marks, and registers
 * each under a sprite name. Every painter here has the same signature, which lets the local
 * Register wrap them alike: it saves the painter's state, multiplies in the image's colour, paints
 * and restores. Positions are fractions of the target rectangle with y growing upward, and shapes
 * are laid from back to front, so reordering calls changes the picture.
 */
#include "scene/art/ui_art.h"

#include <algorithm>
#include <cmath>

#include "engine/render/painter.h"
#include "scene/art/art_geometry.h"
#include "engine/render/sprite_registry.h"

namespace scene {
namespace {

using engine::Color;
using engine::GradientDirection;
using engine::Painter;
using engine::Rect;
using engine::SpriteRegistry;
using engine::Vec2;

using art::At;
using art::Sub;

// The shared palette. Several icons use these, so a change here shows in more than one picture.
const Color kGold = Color::FromRgb8(236, 184, 72);
const Color kGoldDark = Color::FromRgb8(160, 108, 30);
const Color kSteel = Color::FromRgb8(200, 210, 224);
const Color kSteelDark = Color::FromRgb8(110, 122, 142);
const Color kWood = Color::FromRgb8(130, 80, 42);
const Color kWoodDark = Color::FromRgb8(84, 50, 26);
const Color kRed = Color::FromRgb8(200, 56, 52);

// Kept to white and light greys because the image's colour is multiplied in: a darker base would
// dull whatever hue the tab is given.
void PaintTab(Painter& p, Rect r, Color) {
    const float rad = std::min(r.w, r.h) * 0.12f;
    p.FillRoundedGradientRect(r, rad, Color{0.75f, 0.75f, 0.78f, 1}, Color::White(), GradientDirection::Vertical);
    p.StrokeRoundedRect(r, rad, std::max(2.0f, r.w * 0.012f), Color{1, 1, 1, 0.25f});
}

void PaintMarker(Painter& p, Rect r, Color) {
    const float rad = std::min(r.w, r.h) * 0.12f;
    p.FillRoundedGradientRect(r, rad, Color::FromRgb8(40, 66, 104), Color::FromRgb8(86, 128, 186),
                              GradientDirection::Vertical);
    // A gold rim along the top edge: the chosen tab.
    p.FillRoundedRect(Sub(r, 0.04f, 0.93f, 0.92f, 0.05f), r.h * 0.02f, kGold);
}

// Painted from far to near: sky, distant hills, the keep, then the front hills, which cover the
// foot of the far range. The stars come last but sit at 0.66 of the height or more, clear of the
// keep's top at 0.52.
void PaintBackdrop(Painter& p, Rect r, Color) {
    p.FillGradientRect(r, Color::FromRgb8(16, 22, 34), Color::FromRgb8(34, 56, 84), GradientDirection::Vertical);
    // Far hills and a keep on the horizon, a little below the middle of the screen.
    const Vec2 hills[] = {At(r, 0, 0.0f), At(r, 0, 0.34f), At(r, 0.18f, 0.40f), At(r, 0.42f, 0.35f),
                          At(r, 0.66f, 0.42f), At(r, 0.86f, 0.37f), At(r, 1, 0.40f), At(r, 1, 0.0f)};
    p.FillPolygon(hills, Color::FromRgb8(24, 36, 52));
    const Color keep = Color::FromRgb8(20, 30, 44);
    p.FillRect(Sub(r, 0.60f, 0.38f, 0.16f, 0.10f), keep);
    p.FillRect(Sub(r, 0.57f, 0.38f, 0.05f, 0.14f), keep);
    p.FillRect(Sub(r, 0.74f, 0.38f, 0.05f, 0.14f), keep);
    // The battlements stand on the keep's main wall, whose top is at 0.38 + 0.10 = 0.48. They
    // start at 0.615, 0.665 and 0.715 of the width, between the two side towers.
    for (int i = 0; i < 3; ++i) p.FillRect(Sub(r, 0.615f + i * 0.05f, 0.48f, 0.025f, 0.012f), keep);
    const Vec2 front[] = {At(r, 0, 0), At(r, 0, 0.22f), At(r, 0.3f, 0.27f), At(r, 0.55f, 0.22f),
                          At(r, 0.8f, 0.28f), At(r, 1, 0.24f), At(r, 1, 0)};
    p.FillPolygon(front, Color::FromRgb8(14, 20, 30));
    // A few stars.
    const float stars[][2] = {{0.1f, 0.9f}, {0.25f, 0.8f}, {0.4f, 0.93f}, {0.62f, 0.85f}, {0.8f, 0.95f}, {0.9f, 0.78f},
                              {0.15f, 0.66f}, {0.7f, 0.7f}};
    // The radius follows the shorter side, so stars stay round and small on any screen shape:
    // about 4.3 on a side of 1080.
    for (const auto& s : stars) p.FillCircle(At(r, s[0], s[1]), std::min(r.w, r.h) * 0.004f, Color{1, 1, 1, 0.6f});
}

void PaintChest(Painter& p, Rect r, Color) {
    p.FillRoundedRect(Sub(r, 0.12f, 0.14f, 0.76f, 0.46f), r.w * 0.05f, kWood);
    p.FillRoundedRect(Sub(r, 0.10f, 0.52f, 0.80f, 0.26f), r.w * 0.08f, Color::FromRgb8(150, 94, 50));
    p.FillRect(Sub(r, 0.12f, 0.50f, 0.76f, 0.05f), kWoodDark);
    // The two bands run from 0.14 to 0.78 of the height, the chest's foot to the lid's top, and
    // are painted after both so that they cross the seam. The lock plate then goes over the seam
    // in the middle.
    p.FillRect(Sub(r, 0.26f, 0.14f, 0.07f, 0.64f), kGoldDark);
    p.FillRect(Sub(r, 0.67f, 0.14f, 0.07f, 0.64f), kGoldDark);
    p.FillRoundedRect(Sub(r, 0.42f, 0.38f, 0.16f, 0.20f), r.w * 0.03f, kGold);
    p.FillCircle(At(r, 0.5f, 0.46f), r.w * 0.025f, kWoodDark);
}

// Draws in a frame of its own, with the origin at the hilt and the blade along positive y, so the
// same numbers serve any place, angle and length. The tip reaches 0.9 of `len` and the pommel
// hangs 0.27 below the origin. Save and Restore keep the move and the turn from reaching the next
// shape.
void PaintSword(Painter& p, Vec2 hilt, float angleDeg, float len) {
    p.Save();
    p.Translate(hilt);
    p.Rotate(angleDeg);
    const Vec2 blade[] = {{-len * 0.05f, 0}, {len * 0.05f, 0}, {len * 0.05f, len * 0.78f}, {0, len * 0.9f},
                          {-len * 0.05f, len * 0.78f}};
    p.FillPolygon(blade, kSteel);
    p.Line({0, len * 0.02f}, {0, len * 0.8f}, len * 0.015f, kSteelDark);
    p.FillRoundedRect({-len * 0.2f, -len * 0.04f, len * 0.4f, len * 0.06f}, len * 0.02f, kGold);
    p.FillRect({-len * 0.035f, -len * 0.2f, len * 0.07f, len * 0.17f}, kWoodDark);
    p.FillCircle({0, -len * 0.22f}, len * 0.05f, kGold);
    p.Restore();
}

// The hilts stand equally far from the middle and the angles are opposite, so the swords mirror
// each other. The second one is painted over the first.
void PaintSwords(Painter& p, Rect r, Color) {
    const float len = std::min(r.w, r.h) * 0.9f;
    PaintSword(p, At(r, 0.25f, 0.22f), -38.0f, len);
    PaintSword(p, At(r, 0.75f, 0.22f), 38.0f, len);
}

void PaintTower(Painter& p, Rect r, Color) {
    const Color stone = Color::FromRgb8(168, 160, 150), dark = Color::FromRgb8(100, 94, 88);
    p.FillRect(Sub(r, 0.28f, 0.08f, 0.44f, 0.56f), stone);
    // The merlons start at 0.25, 0.43 and 0.61 and the last ends at 0.75, so they jut out 0.03 on
    // each side of the wall. They begin at 0.62, a little under the wall's top at 0.64, which
    // leaves no gap between them.
    for (int i = 0; i < 3; ++i) p.FillRect(Sub(r, 0.25f + i * 0.18f, 0.62f, 0.14f, 0.1f), stone);
    p.FillRoundedRect(Sub(r, 0.42f, 0.08f, 0.16f, 0.22f), r.w * 0.06f, dark);
    p.FillRect(Sub(r, 0.46f, 0.42f, 0.08f, 0.1f), dark);
    p.Line(At(r, 0.5f, 0.72f), At(r, 0.5f, 0.96f), r.w * 0.025f, kWoodDark);
    const Vec2 flag[] = {At(r, 0.51f, 0.96f), At(r, 0.8f, 0.89f), At(r, 0.51f, 0.82f)};
    p.FillPolygon(flag, kRed);
}

void PaintHelmet(Painter& p, Rect r, Color) {
    const Vec2 c = At(r, 0.5f, 0.46f);
    const float rad = std::min(r.w, r.h) * 0.36f;
    p.FillEllipse(c, {rad, rad * 1.08f}, kSteel);
    // This block squares off the lower part of the round helm. It goes before the slit, the nose
    // guard and the outline, which would otherwise be covered.
    p.FillRect(Sub(r, 0.14f, 0.12f, 0.72f, 0.3f), kSteel);
    p.FillRect(Sub(r, 0.24f, 0.40f, 0.52f, 0.07f), Color::FromRgb8(30, 34, 44));  // the visor slit
    p.FillRect(Sub(r, 0.47f, 0.12f, 0.06f, 0.26f), kSteelDark);
    p.StrokeEllipse(c, {rad, rad * 1.08f}, r.w * 0.02f, kSteelDark);
    const Vec2 plume[] = {At(r, 0.5f, 0.84f), At(r, 0.62f, 0.98f), At(r, 0.86f, 0.9f), At(r, 0.56f, 0.8f)};
    p.FillPolygon(plume, kRed);
}

// The opening is a smaller dark copy laid over the stone shape, leaving a rim of 0.14 of the width
// at the sides (0.36 - 0.22). The circles are measured by width, so they meet the straight walls
// below them whatever the rectangle's proportions.
void PaintArch(Painter& p, Rect r, Color) {
    const Color stone = Color::FromRgb8(120, 118, 126), dark = Color::FromRgb8(26, 24, 32);
    p.FillRect(Sub(r, 0.14f, 0.08f, 0.72f, 0.5f), stone);
    p.FillCircle(At(r, 0.5f, 0.58f), r.w * 0.36f, stone);
    p.FillRect(Sub(r, 0.28f, 0.08f, 0.44f, 0.5f), dark);
    p.FillCircle(At(r, 0.5f, 0.58f), r.w * 0.22f, dark);
    p.FillRect(Sub(r, 0.1f, 0.04f, 0.8f, 0.06f), Color::FromRgb8(90, 88, 96));
    p.FillCircle(At(r, 0.5f, 0.5f), r.w * 0.05f, Color::FromRgb8(250, 200, 80));  // a torch in the dark
}

void PaintLock(Painter& p, Rect r, Color) {
    // The shackle is drawn as a whole ring, and the body painted next hides its part below 0.58 of
    // the height, leaving the arch.
    p.StrokeEllipse(At(r, 0.5f, 0.6f), {r.w * 0.2f, r.h * 0.22f}, r.w * 0.08f, Color{0.85f, 0.85f, 0.88f, 1});
    p.FillRoundedRect(Sub(r, 0.18f, 0.08f, 0.64f, 0.5f), r.w * 0.08f, Color::White());
    p.FillCircle(At(r, 0.5f, 0.36f), r.w * 0.07f, Color{0.3f, 0.3f, 0.34f, 1});
    p.FillRect(Sub(r, 0.47f, 0.18f, 0.06f, 0.16f), Color{0.3f, 0.3f, 0.34f, 1});
}

/// The end-of-battle roll's arrow: a gold wedge pointing down at the zone bar.
void PaintRollArrow(Painter& p, Rect r, Color) {
    // The point is at y 0, the bottom edge. The lighter wedge inside is inset, so the darker one
    // shows as a rim around it.
    const Vec2 outer[] = {At(r, 0.0f, 1.0f), At(r, 1.0f, 1.0f), At(r, 0.5f, 0.0f)};
    p.FillPolygon(outer, kGoldDark);
    const Vec2 inner[] = {At(r, 0.14f, 0.92f), At(r, 0.86f, 0.92f), At(r, 0.5f, 0.14f)};
    p.FillPolygon(inner, kGold);
    p.FillCircle(At(r, 0.5f, 0.7f), r.w * 0.1f, Color::FromRgb8(255, 240, 190));
}

/// The mark of a reward paid for watching a video: a screen with a play sign.
void PaintVideoMark(Painter& p, Rect r, Color) {
    const float rad = std::min(r.w, r.h) * 0.18f;
    p.FillRoundedRect(r, rad, Color::FromRgb8(236, 72, 64));
    p.StrokeRoundedRect(r, rad, std::max(2.0f, r.w * 0.05f), Color::FromRgb8(255, 236, 230));
    const Vec2 play[] = {At(r, 0.38f, 0.26f), At(r, 0.38f, 0.74f), At(r, 0.7f, 0.5f)};
    p.FillPolygon(play, Color::White());
}

/// Registers art painted in its own colours, multiplied by the image's colour.
void Register(const char* name, void (*paint)(Painter&, Rect, Color)) {
    SpriteRegistry::Register(name, [paint](Painter& p, Rect r, Color tint) {
        p.Save();
        p.MultiplyTint(tint);
        paint(p, r, tint);
        p.Restore();
    });
}

}  // namespace

void RegisterInterfaceArt() {
    // The store icon stands for the whole set. Its name must stay among those registered below, or
    // each further call would register everything again.
    if (SpriteRegistry::Has("icon/tab_store")) return;
    Register("ui/tab", PaintTab);
    Register("ui/tab_marker", PaintMarker);
    Register("ui/home_backdrop", PaintBackdrop);
    Register("icon/tab_store", PaintChest);
    Register("icon/tab_army", PaintSwords);
    Register("icon/tab_battle", PaintTower);
    Register("icon/tab_knight", PaintHelmet);
    Register("icon/tab_dungeon", PaintArch);
    Register("icon/lock", PaintLock);
    Register("ui/roll_arrow", PaintRollArrow);
    Register("ui/video", PaintVideoMark);
}

}  // namespace scene
