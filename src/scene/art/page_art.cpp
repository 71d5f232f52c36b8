/*
 * Draws the menu pages' buttons, panels, bars, badges, stat icons and the heroes' skill icons, and
 * registers them by name as sprites. RegisterPageArt does its work once: fixed names are paired
 * with paint functions, while the skill icons take their names from GENERAL_SOURCES and their
 * painters from kSkills, matched by index. When a sprite is drawn, its callback saves the painter,
 * multiplies in the tint, runs the paint function and restores. Small helpers such as Face, Shield
 * and SkillDisc supply the parts that several pictures share. The y axis points up, and shapes are
 * layered in call order.
 */
#include "scene/art/page_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/render/painter.h"
#include "scene/art/art_geometry.h"
#include "engine/render/sprite_registry.h"
#include "game/general_sources.h"

namespace scene {
namespace {
// Apart from the other art files' helpers, which share a build unit with these.
namespace page_paint {

using engine::Color;
using engine::GradientDirection;
using engine::Painter;
using engine::Rect;
using engine::SpriteRegistry;
using engine::Vec2;

using art::At;
using art::kPi;
using art::Short;
using art::Square;
using art::Sub;
constexpr float kSkillIconSmall = 96.0f;  ///< native size of a small skill icon, canvas units
constexpr float kSkillIconBig = 132.0f;


const Color kGold = Color::FromRgb8(236, 184, 72);
const Color kGoldDark = Color::FromRgb8(150, 100, 28);
const Color kSteel = Color::FromRgb8(206, 214, 228);
const Color kSteelDark = Color::FromRgb8(104, 116, 138);
const Color kWoodDark = Color::FromRgb8(84, 50, 26);
const Color kInk = Color::FromRgb8(22, 26, 36);

// ---- buttons and panels -------------------------------------------------------------

/// A raised button: a darker rim below, a gradient face and a thin light edge on top.
void Face(Painter& p, Rect r, Color low, Color high) {
    // The whole rectangle is filled with the dark colour first; the face starts 7% higher and
    // leaves that strip visible as the rim. A button 100 high gets a rim of 7 and a light edge of
    // 3; below a height of about 67 the edge stays at its minimum of 2, so it does not vanish on
    // small buttons.
    const float rad = Short(r) * 0.22f;
    p.FillRoundedRect({r.x, r.y, r.w, r.h}, rad, Color::Lerp(low, kInk, 0.45f));
    const Rect face{r.x, r.y + r.h * 0.07f, r.w, r.h * 0.93f};
    p.FillRoundedGradientRect(face, rad, low, high, GradientDirection::Vertical);
    // The gloss covers the face from 62% to 90% of its height, so it stays clear of the top edge
    // line.
    p.FillRoundedRect(Sub(face, 0.06f, 0.62f, 0.88f, 0.28f), rad * 0.6f, Color{1, 1, 1, 0.16f});
    p.StrokeRoundedRect(face, rad, std::max(2.0f, r.h * 0.03f), Color{1, 1, 1, 0.22f});
}

void PaintButtonOff(Painter& p, Rect r, Color) {
    Face(p, r, Color::FromRgb8(74, 80, 92), Color::FromRgb8(120, 126, 140));
}
void PaintButtonUpgrade(Painter& p, Rect r, Color) {
    Face(p, r, Color::FromRgb8(40, 130, 60), Color::FromRgb8(104, 206, 96));
}
void PaintButtonBuy(Painter& p, Rect r, Color) {
    Face(p, r, Color::FromRgb8(36, 92, 186), Color::FromRgb8(96, 168, 250));
}
void PaintButtonUse(Painter& p, Rect r, Color) {
    Face(p, r, Color::FromRgb8(176, 112, 24), Color::FromRgb8(248, 196, 80));
}

/// A dark panel with a gold hairline: rows, boxes and slots of the pages.
void PaintPanel(Painter& p, Rect r, Color) {
    // The corner radius stops growing at 36, which a panel reaches when Short(r) is 300, so large
    // panels do not get heavily rounded corners. The hairline likewise never gets thinner than 2.
    const float rad = std::min(Short(r) * 0.12f, 36.0f);
    p.FillRoundedGradientRect(r, rad, Color::FromRgb8(22, 30, 46, 235), Color::FromRgb8(40, 54, 80, 235),
                              GradientDirection::Vertical);
    p.StrokeRoundedRect(r, rad, std::max(2.0f, Short(r) * 0.012f), Color::FromRgb8(200, 160, 80, 150));
}

/// A portrait frame: a lit backdrop behind the figure, a bevelled rim.
void PaintFrame(Painter& p, Rect r, Color) {
    const float rad = Short(r) * 0.14f;
    p.FillRoundedRect(r, rad, Color::FromRgb8(70, 56, 36));
    // Leaves a 4% margin on all four sides, where the brown plate shows as the bevel. The gold
    // outline comes last so that the backdrop cannot cover it.
    const Rect in = Sub(r, 0.04f, 0.04f, 0.92f, 0.92f);
    p.FillRoundedGradientRect(in, rad * 0.8f, Color::FromRgb8(30, 44, 70), Color::FromRgb8(70, 100, 150),
                              GradientDirection::Vertical);
    p.FillEllipse(At(in, 0.5f, 0.16f), {in.w * 0.34f, in.h * 0.07f}, Color{0, 0, 0, 0.25f});
    p.StrokeRoundedRect(r, rad, std::max(2.0f, Short(r) * 0.025f), kGold);
}

/// The stand under the hero: a soft glow on the ground.
void PaintPedestal(Painter& p, Rect r, Color) {
    // Both ends of the gradient have the same red, green and blue and differ only in alpha, so the
    // glow fades out without changing hue.
    p.FillRadialGradient(At(r, 0.5f, 0.55f), Short(r) * 0.5f, Color::FromRgb8(120, 160, 230, 120),
                         Color::FromRgb8(120, 160, 230, 0));
    p.FillEllipse(At(r, 0.5f, 0.14f), {r.w * 0.36f, r.h * 0.07f}, Color::FromRgb8(30, 40, 60, 200));
    p.StrokeEllipse(At(r, 0.5f, 0.14f), {r.w * 0.36f, r.h * 0.07f}, Short(r) * 0.012f, Color::FromRgb8(236, 184, 72, 180));
}

/// The experience bar's frame and fill.
void PaintBarBack(Painter& p, Rect r, Color) {
    // A radius of half the height makes the ends full half circles; PaintBarFill uses the same
    // rule, so the fill matches its frame.
    p.FillRoundedRect(r, r.h * 0.5f, Color::FromRgb8(14, 18, 28));
    p.StrokeRoundedRect(r, r.h * 0.5f, std::max(2.0f, r.h * 0.1f), Color::FromRgb8(200, 160, 80, 200));
}
void PaintBarFill(Painter& p, Rect r, Color) {
    // A bar with next to no progress draws nothing rather than a sliver.
    if (r.w < 1.0f) return;
    // The radius is also limited by half the width, since a short fill cannot hold full-size
    // corners: 20 high and 8 wide gives 4, not 10.
    const float rad = std::min(r.h * 0.5f, r.w * 0.5f);
    p.FillRoundedGradientRect(r, rad, Color::FromRgb8(60, 150, 230), Color::FromRgb8(140, 220, 255),
                              GradientDirection::Vertical);
}

// ---- badges and arrows ----------------------------------------------------------------

/// The maxed marker: a gold plate with a star on its left.
void PaintMaxed(Painter& p, Rect r, Color) {
    Face(p, r, kGoldDark, kGold);
    const Vec2 c = At(r, 0.16f, 0.52f);
    // Both radii come from the height alone, so the star keeps its shape on a wide plate. With r.h
    // = 100 they are 30 and 13.5.
    const float ro = r.h * 0.3f, ri = ro * 0.45f;
    std::array<Vec2, 10> star;
    for (int k = 0; k < 10; ++k) {
        // Ten points 36 degrees apart alternate between the outer and inner radius. Starting at pi
        // / 2 puts the first outer point straight up.
        const float a = kPi / 2 + k * kPi / 5, rad = k % 2 ? ri : ro;
        star[static_cast<size_t>(k)] = c + Vec2{rad * std::cos(a), rad * std::sin(a)};
    }
    p.FillPolygon(star, Color::FromRgb8(255, 246, 200));
}

/// A check mark, in a given colour.
void Check(Painter& p, Rect r, Color c) {
    // Goes from the short left arm down to the corner and up the long right arm; the points scale
    // with r, so a square rectangle is needed to keep the mark's proportions.
    const Vec2 pts[] = {At(r, 0.14f, 0.52f), At(r, 0.40f, 0.24f), At(r, 0.86f, 0.78f)};
    p.Polyline(pts, Short(r) * 0.16f, c);
}

/// The in-use marker: a green plate with a check mark on its left.
void PaintInUse(Painter& p, Rect r, Color) {
    Face(p, r, Color::FromRgb8(30, 110, 70), Color::FromRgb8(80, 190, 120));
    // Sub takes fractions of the plate, so the width is given as h / w * 0.6 to come out equal to
    // the height. On a 200 by 50 plate that is 0.15 of the width, a box of 30 by 30.
    Check(p, Sub(r, 0.06f, 0.2f, r.h / r.w * 0.6f, 0.6f), Color::White());
}

void PaintCheck(Painter& p, Rect r, Color) { Check(p, Square(r), Color::White()); }

void Chevron(Painter& p, Rect r, bool left) {
    const Rect s = Square(r);
    p.FillCircle(At(s, 0.5f, 0.5f), s.w * 0.5f, Color::FromRgb8(20, 26, 40, 200));
    p.StrokeCircle(At(s, 0.5f, 0.5f), s.w * 0.47f, s.w * 0.05f, kGold);
    // x0 is the two open ends and x1 the tip. The right-hand values mirror the left-hand ones
    // about 0.5: 0.6 becomes 0.4 and 0.36 becomes 0.64.
    const float x0 = left ? 0.6f : 0.4f, x1 = left ? 0.36f : 0.64f;
    const Vec2 pts[] = {At(s, x0, 0.74f), At(s, x1, 0.5f), At(s, x0, 0.26f)};
    p.Polyline(pts, s.w * 0.11f, Color::White());
}
void PaintArrowLeft(Painter& p, Rect r, Color) { Chevron(p, r, true); }
void PaintArrowRight(Painter& p, Rect r, Color) { Chevron(p, r, false); }

// ---- stat icons -------------------------------------------------------------------------

void PaintStatAttack(Painter& p, Rect r, Color) {
    const Rect s = Square(r);
    p.Save();
    // From here the sword is drawn upright around the origin and the rotation tilts all its parts
    // together. It runs from -0.5 at the pommel to 0.44 at the tip, in units of the square's side,
    // so it still fits once turned towards the corners.
    p.Translate(At(s, 0.5f, 0.5f));
    p.Rotate(-45.0f);
    const float l = s.w;
    const Vec2 blade[] = {{-l * 0.07f, -l * 0.18f}, {l * 0.07f, -l * 0.18f}, {l * 0.07f, l * 0.3f}, {0, l * 0.44f},
                          {-l * 0.07f, l * 0.3f}};
    p.FillPolygon(blade, kSteel);
    p.Line({0, -l * 0.15f}, {0, l * 0.34f}, l * 0.025f, kSteelDark);
    p.FillRoundedRect({-l * 0.22f, -l * 0.24f, l * 0.44f, l * 0.07f}, l * 0.03f, kGold);
    p.FillRect({-l * 0.04f, -l * 0.42f, l * 0.08f, l * 0.18f}, kWoodDark);
    p.FillCircle({0, -l * 0.44f}, l * 0.06f, kGold);
    p.Restore();
}

void Heart(Painter& p, Rect s, Color c) {
    // The two circles meet in the middle and the triangle below overlaps them both, so the three
    // shapes merge into one silhouette when filled with one colour.
    p.FillCircle(At(s, 0.32f, 0.62f), s.w * 0.22f, c);
    p.FillCircle(At(s, 0.68f, 0.62f), s.w * 0.22f, c);
    const Vec2 tip[] = {At(s, 0.12f, 0.56f), At(s, 0.88f, 0.56f), At(s, 0.5f, 0.1f)};
    p.FillPolygon(tip, c);
}

void PaintStatHealth(Painter& p, Rect r, Color) {
    const Rect s = Square(r);
    Heart(p, s, Color::FromRgb8(220, 52, 60));
    p.FillCircle(At(s, 0.3f, 0.68f), s.w * 0.07f, Color{1, 1, 1, 0.5f});
}

// The rim is not a stroke but a larger polygon under a smaller one. All points are fractions of
// `s`, which need not be square: SkillMirror passes narrower rectangles and gets narrower shields.
void Shield(Painter& p, Rect s, Color face, Color rim) {
    const Vec2 outer[] = {At(s, 0.14f, 0.86f), At(s, 0.86f, 0.86f), At(s, 0.84f, 0.46f), At(s, 0.5f, 0.06f),
                          At(s, 0.16f, 0.46f)};
    p.FillPolygon(outer, rim);
    const Vec2 inner[] = {At(s, 0.22f, 0.79f), At(s, 0.78f, 0.79f), At(s, 0.76f, 0.47f), At(s, 0.5f, 0.16f),
                          At(s, 0.24f, 0.47f)};
    p.FillPolygon(inner, face);
}

void PaintStatDefence(Painter& p, Rect r, Color) {
    const Rect s = Square(r);
    Shield(p, s, Color::FromRgb8(70, 110, 190), kSteel);
    p.Line(At(s, 0.5f, 0.74f), At(s, 0.5f, 0.24f), s.w * 0.07f, kGold);
    p.Line(At(s, 0.3f, 0.56f), At(s, 0.7f, 0.56f), s.w * 0.07f, kGold);
}

/// The next level's arrow beside an upgrade's value.
void PaintUp(Painter& p, Rect r, Color) {
    const Rect s = Square(r);
    const Vec2 head[] = {At(s, 0.5f, 0.92f), At(s, 0.9f, 0.5f), At(s, 0.1f, 0.5f)};
    p.FillPolygon(head, Color::FromRgb8(110, 226, 100));
    // The shaft ends at 0.52, just above the head's base at 0.5, so no seam shows between the two.
    p.FillRect(Sub(s, 0.33f, 0.08f, 0.34f, 0.44f), Color::FromRgb8(110, 226, 100));
}

// ---- skill icons ----------------------------------------------------------------------

/// The badge of a skill icon: a disc in the skill's colour; the large icon adds a gold ring.
void SkillDisc(Painter& p, Rect s, Color base, bool big) {
    const Vec2 c = At(s, 0.5f, 0.5f);
    p.FillCircle(c, s.w * 0.5f, Color::Lerp(base, kInk, 0.55f));
    // The gradient runs from a lighter centre to the plain base colour and stops at 0.46, leaving
    // the darkened disc beneath as a rim. On the large icon the gold ring is laid over that rim.
    p.FillRadialGradient(c, s.w * 0.46f, Color::Lerp(base, Color::White(), 0.25f), base);
    if (big) {
        p.StrokeCircle(c, s.w * 0.47f, s.w * 0.06f, kGold);
        p.StrokeCircle(c, s.w * 0.40f, s.w * 0.015f, Color{1, 1, 1, 0.35f});
    }
}

/// Arthur's sweeping blow: a blade behind a bright crescent of its swing.
void SkillSweep(Painter& p, Rect s, bool big) {
    SkillDisc(p, s, Color::FromRgb8(180, 46, 52), big);
    const Vec2 c = At(s, 0.5f, 0.5f);
    // The swing is drawn before the blade so that the sword lies on top of it. The second, fainter
    // arc appears only on the large icon.
    p.FillArc(c, s.w * 0.26f, s.w * 0.34f, 200.0f, -150.0f, Color{1, 1, 1, 0.85f});
    if (big) p.FillArc(c, s.w * 0.18f, s.w * 0.22f, 190.0f, -120.0f, Color{1, 1, 1, 0.45f});
    p.Save();
    p.Translate(c);
    p.Rotate(-35.0f);
    // Blade sizes are fractions of 0.8 of the icon's side, which puts the tip at 0.368 from the
    // centre: just past the crescent's outer edge at 0.34 and still inside the disc.
    const float l = s.w * 0.8f;
    const Vec2 blade[] = {{-l * 0.05f, -l * 0.1f}, {l * 0.05f, -l * 0.1f}, {l * 0.05f, l * 0.36f}, {0, l * 0.46f},
                          {-l * 0.05f, l * 0.36f}};
    p.FillPolygon(blade, kSteel);
    p.FillRoundedRect({-l * 0.17f, -l * 0.15f, l * 0.34f, l * 0.06f}, l * 0.02f, kGold);
    p.FillRect({-l * 0.03f, -l * 0.3f, l * 0.06f, l * 0.15f}, kWoodDark);
    p.Restore();
}

/// Mira's battle frenzy: a bolt of lightning with speed lines.
void SkillFrenzy(Painter& p, Rect s, bool big) {
    SkillDisc(p, s, Color::FromRgb8(52, 140, 80), big);
    const Color streak{1, 1, 1, 0.6f};
    for (int i = 0; i < 3; ++i) {
        // Lines start at the same x and get shorter going up: lengths 0.20, 0.16 and 0.12 of the
        // side.
        const float y = 0.36f + i * 0.14f;
        p.Line(At(s, 0.16f, y), At(s, 0.36f - i * 0.04f, y), s.w * 0.04f, streak);
    }
    // This zigzag is concave, so it has to be filled as a single outline in this point order;
    // reordering the points would change the shape.
    const Vec2 bolt[] = {At(s, 0.58f, 0.86f), At(s, 0.36f, 0.48f), At(s, 0.52f, 0.48f), At(s, 0.42f, 0.14f),
                         At(s, 0.72f, 0.56f), At(s, 0.56f, 0.56f), At(s, 0.7f, 0.86f)};
    p.FillPolygon(bolt, Color::FromRgb8(255, 226, 90));
    if (big) p.StrokePolygon(bolt, s.w * 0.02f, Color::FromRgb8(200, 140, 30));
}

/// Eldara's healing light: a glowing cross in rays of light.
void SkillHeal(Painter& p, Rect s, bool big) {
    SkillDisc(p, s, Color::FromRgb8(40, 150, 140), big);
    const Vec2 c = At(s, 0.5f, 0.5f);
    // Rays are spread evenly whatever their number: 30 degrees apart on the large icon, 45 on the
    // small one.
    const int rays = big ? 12 : 8;
    for (int k = 0; k < rays; ++k) {
        const float a = k * 2 * kPi / rays;
        p.Line(c + Vec2{std::cos(a), std::sin(a)} * (s.w * 0.22f), c + Vec2{std::cos(a), std::sin(a)} * (s.w * 0.36f),
               s.w * 0.025f, Color{1, 1, 0.8f, 0.6f});
    }
    // The glow reaches 0.26, past the rays' inner ends at 0.22, so they seem to come out of the
    // light. The cross follows last to stay crisp on top of it.
    p.FillRadialGradient(c, s.w * 0.26f, Color{1, 1, 1, 0.9f}, Color{1, 1, 1, 0});
    const Color cross = Color::FromRgb8(120, 250, 150);
    p.FillRoundedRect(Sub(s, 0.42f, 0.24f, 0.16f, 0.52f), s.w * 0.04f, cross);
    p.FillRoundedRect(Sub(s, 0.24f, 0.42f, 0.52f, 0.16f), s.w * 0.04f, cross);
}

/// Gareth's mirror guard: his shield and two see-through copies of it.
void SkillMirror(Painter& p, Rect s, bool big) {
    SkillDisc(p, s, Color::FromRgb8(56, 80, 160), big);
    const Color ghost{0.6f, 0.85f, 1.0f, 0.4f};
    // The copies pass one see-through colour as both face and rim. The inner polygon lies over the
    // outer one, so with ordinary alpha blending the middle is about 0.64 opaque against 0.4 at
    // the edge, and the rim still reads. The solid shield must come after them to hide where they
    // meet.
    Shield(p, Sub(s, 0.04f, 0.16f, 0.5f, 0.6f), ghost, ghost);
    Shield(p, Sub(s, 0.46f, 0.16f, 0.5f, 0.6f), ghost, ghost);
    Shield(p, Sub(s, 0.2f, 0.14f, 0.6f, 0.7f), Color::FromRgb8(80, 120, 210), kSteel);
    p.Line(At(s, 0.5f, 0.7f), At(s, 0.5f, 0.3f), s.w * 0.05f, Color::FromRgb8(140, 220, 255));
}

using SkillPaint = void (*)(Painter&, Rect, bool);
// The position in this table is the hero's index: RegisterPageArt pairs entry i with the i-th
// small and big icon names. Reordering it would give heroes each other's icons.
constexpr std::array<SkillPaint, 4> kSkills = {SkillSweep, SkillFrenzy, SkillHeal, SkillMirror};

/// Registers art painted in its own colours, multiplied by the image's colour.
void Register(const char* name, void (*paint)(Painter&, Rect, Color)) {
    // The paint functions also receive the tint but leave it unnamed, because MultiplyTint has
    // already applied it to the painter; using it again in a fill would tint twice.
    SpriteRegistry::Register(name, [paint](Painter& p, Rect r, Color tint) {
        p.Save();
        p.MultiplyTint(tint);
        paint(p, r, tint);
        p.Restore();
    });
}

void RegisterSkill(const std::string& name, SkillPaint paint, bool big) {
    SpriteRegistry::Register(name, [paint, big](Painter& p, Rect r, Color tint) {
        p.Save();
        p.MultiplyTint(tint);
        // The rectangle is made square before painting, since the skill painters measure lengths
        // from s.w alone and would look distorted otherwise.
        paint(p, Square(r), big);
        p.Restore();
    });
    const float size = big ? kSkillIconBig : kSkillIconSmall;
    SpriteRegistry::SetNativeSize(name, {size, size});
}

}  // namespace page_paint
}  // namespace

void RegisterPageArt() {
    using namespace page_paint;
    // "ui/bt_upgrade" stands for the whole set, so repeated calls, such as the one from
    // RegisterHudArt, return at once. Changing that name below means changing it here too.
    if (SpriteRegistry::Has("ui/bt_upgrade")) return;
    Register("ui/bt_off", PaintButtonOff);
    Register("ui/bt_upgrade", PaintButtonUpgrade);
    Register("ui/bt_buy", PaintButtonBuy);
    Register("ui/bt_use", PaintButtonUse);
    Register("ui/page_panel", PaintPanel);
    Register("ui/portrait_frame", PaintFrame);
    Register("ui/pedestal", PaintPedestal);
    Register("ui/bar_back", PaintBarBack);
    Register("ui/bar_exp", PaintBarFill);
    Register("badge/maxed", PaintMaxed);
    Register("badge/in_use", PaintInUse);
    Register("icon/check", PaintCheck);
    Register("icon/arrow_left", PaintArrowLeft);
    Register("icon/arrow_right", PaintArrowRight);
    Register("icon/stat_attack", PaintStatAttack);
    Register("icon/stat_health", PaintStatHealth);
    Register("icon/stat_defence", PaintStatDefence);
    Register("icon/up", PaintUp);
    // The names are the game controller's resources, so the pages and the battle agree.
    const GENERAL_SOURCES names;
    for (size_t i = 0; i < kSkills.size(); ++i) {
        // The size checks keep the loop within the name lists: with only three names, the fourth
        // painter gets no sprite. The small and big lists are checked separately, so one may be
        // shorter than the other.
        if (i < names.sprIconSkillSmall.size()) RegisterSkill(names.sprIconSkillSmall[i], kSkills[i], false);
        if (i < names.sprIconSkillBig.size()) RegisterSkill(names.sprIconSkillBig[i], kSkills[i], true);
    }
}

}  // namespace scene
