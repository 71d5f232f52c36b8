/*
 * Paints the demos' figures and pictures from plain shapes, with no image files. PaintKnight asks
 * PoseFor to turn a clip name and a time into a handful of angles and offsets, then draws the body
 * parts from back to front under nested painter transforms. Figures stand with their feet at the
 * origin, y pointing up and the knight facing right. RegisterDemoSprites instead stores painters
 * under names, each filling whatever rectangle it is given, and has to run before a sprite of
 * those names is drawn.
 */
#include "scene/demo/demo_art.h"

#include <algorithm>
#include <cmath>

#include "engine/render/painter.h"
#include "engine/render/sprite_registry.h"

namespace scene::demo {
namespace {

using engine::Color;
using engine::Painter;
using engine::Rect;
using engine::Vec2;

constexpr float kTau = 6.2831853f;
constexpr Color kSkin = Color::FromRgb8(240, 200, 160);
constexpr Color kSteel = Color::FromRgb8(200, 208, 220);
constexpr Color kDark = Color::FromRgb8(40, 36, 48);
constexpr Color kGold = Color::FromRgb8(250, 200, 60);


/// A limb from `from` rotated by `degrees` from straight down.
void Limb(Painter& p, Vec2 from, float degrees, float length, float width, Color c) {
    // The origin moves to the joint before turning, so the limb swings about its upper end. A
    // positive angle carries the lower end towards +x, the side the knight faces.
    p.Save();
    p.Translate(from);
    p.Rotate(degrees);
    p.FillRoundedRect({-width * 0.5f, -length, width, length}, width * 0.5f, c);
    p.Restore();
}

/// The pose of a clip at a moment.
struct Pose {
    float bob = 0;        ///< body lift
    float legSwing = 0;   ///< degrees
    float armSwing = 0;   ///< the shield arm
    float swordArm = 20;  ///< degrees from straight down, counter-clockwise = forward
    float lean = 0;       ///< body tilt, degrees
    float lying = 0;      ///< 0 standing .. 1 fallen
    float flash = 0;      ///< white hit flash 0..1
    float spin = 0;       ///< whole-figure spin, degrees
};

// Works from the clip's progress `u`, 0 to 1, so a clip of any length gives the same motion. A
// length of zero holds the first pose, and a time past the end holds the last one.
Pose PoseFor(const std::string& clip, float time, float length) {
    Pose pose;
    float u = length > 0 ? std::clamp(time / length, 0.0f, 1.0f) : 0.0f;
    // One full sine cycle per clip: it is 0 at both ends, so looping clips join without a jump.
    float wave = std::sin(u * kTau);
    if (clip == "walk" || clip == "move" || clip == "run") {
        float amount = clip == "run" ? 38.0f : 26.0f;
        pose.legSwing = wave * amount;
        pose.armSwing = -wave * amount * 0.8f;
        pose.swordArm = 20 + wave * amount * 0.6f;
        // Two lifts per cycle, highest when the legs pass each other. At u = 0.25 the legs are at
        // their widest, 26 degrees for a walk, and the lift is 0.
        pose.bob = std::fabs(std::cos(u * kTau)) * 0.05f;
        pose.lean = clip == "run" ? -8.0f : -3.0f;
    } else if (clip == "attack" || clip == "attack2" || clip == "skill") {
        // Wind up until the blow, strike through, recover.
        float strikeAt = clip == "attack" ? 0.58f : clip == "attack2" ? 0.62f : 0.6f;
        // For "attack" the angle climbs from 20 to 160 at u = 0.58, drops to -70 by 0.73 and
        // returns to 20 at the end, so the arm finishes where it began.
        if (u < strikeAt) pose.swordArm = 20 + (u / strikeAt) * 140.0f;  // raise behind the head
        else pose.swordArm = 160 - std::min(1.0f, (u - strikeAt) / 0.15f) * 230.0f;  // cut down and forward
        // A separate `if`, not an `else`: it overrides the line above once the cut is finished. It
        // starts from the same -70 the cut ends on.
        if (u > strikeAt + 0.15f) pose.swordArm = -70 + (u - strikeAt - 0.15f) / (1 - strikeAt - 0.15f) * 90.0f;
        pose.lean = u < strikeAt ? 6.0f * u / strikeAt : -10.0f;
        if (clip == "skill") pose.bob = std::sin(u * 3.14159f) * 0.35f;
    } else if (clip == "hit") {
        pose.lean = 14.0f * std::sin(u * 3.14159f);
        // Strongest at the moment of the blow and gone by the end of the clip.
        pose.flash = 1.0f - u;
    } else if (clip == "die") {
        // Fully down at about 0.71 of the clip, then lies still for the rest.
        pose.lying = std::min(1.0f, u * 1.4f);
        pose.swordArm = 60;
    } else if (clip == "cazy") {
        // Two whole turns, so the figure ends facing the way it started.
        pose.spin = u * 720.0f;
        pose.bob = std::sin(u * 3.14159f) * 0.4f;
    } else {  // idle and anything else: breathe
        pose.bob = (wave * 0.5f + 0.5f) * 0.04f;
        pose.armSwing = wave * 4.0f;
    }
    return pose;
}

}  // namespace

void PaintKnight(Painter& p, const std::string& clip, float time, float length, Color armour) {
    Pose pose = PoseFor(clip, time, length);
    // Drawn before any pose transform, so the shadow stays on the ground while the figure hops,
    // leans or falls.
    p.FillEllipse({0, 0}, {0.42f, 0.12f}, Color{0, 0, 0, 0.3f});  // shadow
    p.Save();
    if (pose.lying > 0) {
        p.Rotate(-88.0f * pose.lying);  // falls backwards onto its side
        p.Translate({0, 0.15f * pose.lying});
    }
    if (pose.spin != 0) {
        p.Translate({0, 0.65f});
        // Imitates a turn about the upright axis by squeezing the width: edge-on at 90 degrees,
        // mirrored at 180.
        p.Scale(Vec2{std::cos(pose.spin * engine::kDegToRad), 1.0f});
        p.Translate({0, -0.65f});
    }
    p.Translate({0, pose.bob});
    p.Rotate(pose.lean);

    // The hip is as high as the legs are long, 0.45, so an unswung leg ends at the ground.
    const Vec2 hip{0, 0.45f}, shoulder{0, 0.92f};
    Color legs = Shade(armour, 0.55f);
    Limb(p, hip + Vec2{-0.1f, 0}, -pose.legSwing, 0.45f, 0.16f, legs);
    Limb(p, hip + Vec2{0.1f, 0}, pose.legSwing, 0.45f, 0.16f, Shade(legs, 0.85f));
    // Shield arm behind the body.
    Limb(p, shoulder + Vec2{-0.2f, 0}, -pose.armSwing, 0.38f, 0.13f, Shade(armour, 0.7f));
    p.Save();
    p.Translate(shoulder + Vec2{-0.22f, -0.3f});
    p.FillRoundedRect({-0.2f, -0.24f, 0.3f, 0.48f}, 0.12f, Shade(armour, 0.45f));
    p.StrokeRoundedRect({-0.2f, -0.24f, 0.3f, 0.48f}, 0.12f, 0.04f, kGold);
    p.Restore();
    // Body: a tabard over mail.
    p.FillRoundedGradientRect({-0.26f, 0.4f, 0.52f, 0.6f}, 0.14f, Shade(armour, 0.75f), armour,
                              engine::GradientDirection::Vertical);
    p.FillRect({-0.26f, 0.52f, 0.52f, 0.07f}, kDark);  // belt
    p.FillCircle({0, 0.555f}, 0.05f, kGold);
    // Head in a helmet.
    p.FillCircle({0, 1.14f}, 0.2f, kSkin);
    p.FillPie({0, 1.16f}, 0.23f, 0.0f, 180.0f, kSteel);
    p.FillRect({-0.03f, 1.0f, 0.06f, 0.17f}, Shade(kSteel, 0.85f));  // nose guard
    Vec2 plume[4] = {{-0.04f, 1.36f}, {0.05f, 1.36f}, {-0.12f, 1.55f}, {-0.2f, 1.5f}};
    p.FillPolygon(plume, Color::FromRgb8(220, 50, 60));
    // Sword arm in front, with the sword along it.
    p.Save();
    p.Translate(shoulder + Vec2{0.2f, 0});
    p.Rotate(pose.swordArm);
    p.FillRoundedRect({-0.065f, -0.4f, 0.13f, 0.4f}, 0.06f, armour);
    p.FillRect({-0.14f, -0.46f, 0.28f, 0.05f}, kGold);  // guard
    // In the arm's own frame, below the hand, so the sword turns with swordArm without any sums of
    // its own.
    Vec2 blade[4] = {{-0.04f, -0.46f}, {0.04f, -0.46f}, {0.0f, -1.15f}, {-0.04f, -1.08f}};
    p.FillPolygon(blade, kSteel);
    p.Restore();
    // Painted last to lie over all the parts, but before the outer Restore, so it tilts with the
    // body.
    if (pose.flash > 0) {
        p.FillRoundedRect({-0.3f, 0.0f, 0.6f, 1.4f}, 0.25f, Color{1, 1, 1, 0.6f * pose.flash});
    }
    p.Restore();
}

void PaintAgent(Painter& p, Color body, bool highlight, float stride) {
    p.FillEllipse({0, 0}, {0.22f, 0.07f}, Color{0, 0, 0, 0.3f});
    // `stride` is a phase in radians: the feet shift in opposite directions by up to 0.04, and a
    // caller animates the walk by raising it.
    float s = std::sin(stride);
    p.FillRoundedRect({-0.11f + s * 0.04f, 0.0f, 0.08f, 0.2f}, 0.04f, Shade(body, 0.5f));
    p.FillRoundedRect({0.03f - s * 0.04f, 0.0f, 0.08f, 0.2f}, 0.04f, Shade(body, 0.5f));
    p.FillRoundedGradientRect({-0.16f, 0.15f, 0.32f, 0.32f}, 0.12f, Shade(body, 0.7f), body,
                              engine::GradientDirection::Vertical);
    p.FillCircle({0, 0.56f}, 0.12f, kSkin);
    p.FillPie({0, 0.58f}, 0.13f, 0, 180, Shade(body, 0.6f));
    if (highlight) {
        p.StrokeEllipse({0, 0.02f}, {0.3f, 0.11f}, 0.05f, Color::FromRgb8(255, 240, 90));
        p.FillCircle({0, 0.86f}, 0.07f, Color::FromRgb8(255, 240, 90));
    }
}

void RegisterDemoSprites() {
    using engine::SpriteRegistry;
    SpriteRegistry::Register("demo/gem", [](Painter& p, Rect r, Color t) {
        // Takes fractions of the rectangle, so the gem scales to any size; y = 0 is its lower tip.
        auto at = [&](float x, float y) { return Vec2{r.x + r.w * x, r.y + r.h * y}; };
        Color base = Color{0.3f * t.r, 0.85f * t.g, 1.0f * t.b, t.a};
        // The sixth point repeats the first; the fill and the outline both take just the five
        // distinct corners.
        Vec2 outline[6] = {at(0.5f, 0), at(1, 0.6f), at(0.8f, 0.9f), at(0.2f, 0.9f), at(0, 0.6f), at(0.5f, 0)};
        p.FillPolygon(std::span<const Vec2>(outline, 5), base);
        Vec2 facet[3] = {at(0.5f, 0), at(0.8f, 0.9f), at(0.5f, 0.6f)};
        p.FillPolygon(facet, Color{base.r * 0.7f, base.g * 0.7f, base.b * 0.8f, t.a});
        // Comes after the facet on purpose: that triangle reaches up to 0.9, and this band covers
        // the part of it above 0.6.
        Vec2 top[4] = {at(0.2f, 0.9f), at(0.8f, 0.9f), at(1, 0.6f), at(0, 0.6f)};
        p.FillPolygon(top, Color{0.75f * t.r, 0.97f * t.g, t.b, t.a});
        p.StrokePolygon(std::span<const Vec2>(outline, 5), r.w * 0.04f, Color{0.1f, 0.2f, 0.35f, t.a});
    });
    SpriteRegistry::Register("demo/coin", [](Painter& p, Rect r, Color t) {
        Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        Vec2 rad{r.w * 0.5f, r.h * 0.5f};
        p.FillEllipse(c, rad, Color{0.75f * t.r, 0.5f * t.g, 0.1f * t.b, t.a});
        p.FillEllipse(c, rad * 0.82f, Color{1.0f * t.r, 0.8f * t.g, 0.25f * t.b, t.a});
        p.FillRect({c.x - rad.x * 0.12f, c.y - rad.y * 0.45f, rad.x * 0.24f, rad.y * 0.9f},
                   Color{0.8f * t.r, 0.55f * t.g, 0.1f * t.b, t.a});
    });
    SpriteRegistry::Register("demo/crate", [](Painter& p, Rect r, Color t) {
        Color wood{0.62f * t.r, 0.42f * t.g, 0.22f * t.b, t.a};
        p.FillRoundedRect(r, std::min(r.w, r.h) * 0.08f, wood);
        float w = std::min(r.w, r.h) * 0.09f;
        Color dark{wood.r * 0.6f, wood.g * 0.6f, wood.b * 0.6f, t.a};
        // Drawn in by half the border's width, so that a stroke centred on the line stays inside
        // the rectangle.
        p.StrokeRect({r.x + w * 0.5f, r.y + w * 0.5f, r.w - w, r.h - w}, w, dark);
        p.Line({r.x + w, r.y + w}, {r.x + r.w - w, r.y + r.h - w}, w, dark);
    });
    SpriteRegistry::Register("demo/tree", [](Painter& p, Rect r, Color t) {
        auto at = [&](float x, float y) { return Vec2{r.x + r.w * x, r.y + r.h * y}; };
        p.FillEllipse(at(0.5f, 0.05f), {r.w * 0.4f, r.h * 0.06f}, Color{0, 0, 0, 0.3f * t.a});
        p.FillRect({r.x + r.w * 0.43f, r.y + r.h * 0.04f, r.w * 0.14f, r.h * 0.3f}, Color{0.4f, 0.26f, 0.14f, t.a});
        // The tint colours the leaves alone; trunk and shadow follow only its alpha.
        Color leaf{0.2f * t.r, 0.55f * t.g, 0.25f * t.b, t.a};
        p.FillCircle(at(0.5f, 0.55f), r.w * 0.38f, Shade(leaf, 0.8f));
        p.FillCircle(at(0.36f, 0.68f), r.w * 0.26f, leaf);
        // Radii come from the width and heights from the height, so the crown stays round in a
        // tall rectangle. At 1.6 by 2.0 this top circle ends at 1.48 + 0.384 = 1.864, still
        // inside.
        p.FillCircle(at(0.62f, 0.74f), r.w * 0.24f, Color{leaf.r * 1.2f, leaf.g * 1.15f, leaf.b, t.a});
    });
}

}  // namespace scene::demo
