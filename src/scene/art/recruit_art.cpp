/*
 * Paints the icons and buy button faces of the recruit popup and puts them in the sprite registry
 * by name. RegisterRecruitArt wraps each painter in a closure that applies the image's tint, so
 * nothing is drawn until the registry runs that closure with a rectangle. Shapes are placed by
 * fractions of that rectangle, with y growing upwards.
 */
#include "scene/art/recruit_art.h"

#include <algorithm>
#include <functional>
#include <string>

#include "data/game_enums.h"
#include "engine/render/painter.h"
#include "scene/art/art_geometry.h"
#include "engine/render/sprite_registry.h"
#include "scene/art/char_art.h"

namespace scene {
namespace {

using engine::Color;
using engine::GradientDirection;
using engine::Painter;
using engine::Rect;
using engine::Vec2;

using art::At;

/// A short sword pointing up and to the right.
void PaintDamage(Painter& p, Rect r) {
    const Color steel = Color::FromRgb8(214, 222, 234), edge = Color::FromRgb8(120, 132, 150);
    const Color gold = Color::FromRgb8(236, 184, 72), grip = Color::FromRgb8(96, 58, 30);
    const Vec2 blade[] = {At(r, 0.30f, 0.36f), At(r, 0.40f, 0.26f), At(r, 0.90f, 0.76f), At(r, 0.94f, 0.94f),
                          At(r, 0.76f, 0.90f)};
    p.FillPolygon(blade, steel);
    p.Line(At(r, 0.36f, 0.32f), At(r, 0.88f, 0.86f), r.w * 0.03f, edge);
    p.Line(At(r, 0.18f, 0.42f), At(r, 0.42f, 0.18f), r.w * 0.1f, gold);
    p.Line(At(r, 0.30f, 0.30f), At(r, 0.12f, 0.12f), r.w * 0.1f, grip);
    p.FillCircle(At(r, 0.1f, 0.1f), r.w * 0.07f, gold);
}

/// A red heart.
void PaintHealth(Painter& p, Rect r) {
    const Color red = Color::FromRgb8(222, 60, 70), shine = Color::FromRgb8(255, 150, 150);
    // In a 100 by 100 box the lobes have radius 25 around x 30 and 70, so they overlap between 45
    // and 55 and leave no gap.
    const float rad = std::min(r.w, r.h) * 0.25f;
    p.FillCircle(At(r, 0.3f, 0.62f), rad, red);
    p.FillCircle(At(r, 0.7f, 0.62f), rad, red);
    const Vec2 point[] = {At(r, 0.06f, 0.56f), At(r, 0.94f, 0.56f), At(r, 0.5f, 0.08f)};
    p.FillPolygon(point, red);
    p.FillCircle(At(r, 0.26f, 0.70f), rad * 0.3f, shine);
}

void PaintButton(Painter& p, Rect r, Color low, Color high, Color rim) {
    const float rad = std::min(r.w, r.h) * 0.22f;
    p.FillRoundedGradientRect(r, rad, low, high, GradientDirection::Vertical);
    p.StrokeRoundedRect(r, rad, std::max(2.0f, r.h * 0.04f), rim);
}

void PaintBuyOn(Painter& p, Rect r) {
    PaintButton(p, r, Color::FromRgb8(40, 120, 52), Color::FromRgb8(96, 196, 96), Color::FromRgb8(196, 240, 170));
}

void PaintBuyOff(Painter& p, Rect r) {
    PaintButton(p, r, Color::FromRgb8(70, 74, 84), Color::FromRgb8(118, 122, 134), Color::FromRgb8(150, 154, 164));
}

/// Art in its own colours, multiplied by the image's colour.
void Register(const std::string& name, std::function<void(Painter&, Rect)> paint) {
    // The closure owns `paint`, because the parameter ends with this call. Save and Restore keep
    // the tint from reaching whatever is painted next.
    engine::SpriteRegistry::Register(name, [paint = std::move(paint)](Painter& p, Rect r, Color tint) {
        p.Save();
        p.MultiplyTint(tint);
        paint(p, r);
        p.Restore();
    });
}

}  // namespace

void RegisterRecruitArt() {
    // This name is registered further down in the same call, so finding it means the set is
    // already in place.
    if (engine::SpriteRegistry::Has("recruit/bt_buy_on")) return;
    // Relies on consecutive enum values from Swordman to Catapult; a type outside that range gets
    // no icon.
    for (int t = static_cast<int>(ArmyType::Swordman); t <= static_cast<int>(ArmyType::Catapult); ++t) {
        const auto type = static_cast<ArmyType>(t);
        Register("icon/army_" + std::to_string(t), [type](Painter& p, Rect r) { PaintArmyPortrait(type, p, r); });
    }
    Register("icon/damage", PaintDamage);
    Register("icon/health", PaintHealth);
    Register("recruit/bt_buy_on", PaintBuyOn);
    Register("recruit/bt_buy_off", PaintBuyOff);
}

}  // namespace scene
