/*
 * Paints the battle's ground, scenery, doors and spawn points from plain shapes, in map units with
 * y growing upwards. The functions that return a FigurePaint, and DoorArt, wrap these painters in
 * cached pictures whose keys are hashed from what decides the look. Movement enters only as a
 * numbered step of a cycle, which keeps the number of different pictures small.
 * PaintStageThumbnail skips the caches and calls the same painters directly under its own scale. A
 * painter must therefore draw the same thing for the same arguments, or a kept picture would no
 * longer match.
 */
#include "scene/art/stage_art.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/painter.h"
#include "engine/time.h"

namespace scene {
namespace {

using engine::Color;
using engine::Painter;
using engine::Rect;
using engine::Vec2;

/// A small deterministic hash, so decorations stay put from frame to frame.
float Hash01(unsigned n) {
    // Unsigned arithmetic wraps, so the overflow here is well defined. The mask below drops the
    // top bit, which keeps the result from 0 to 1, both ends included.
    n = (n << 13U) ^ n;
    n = n * (n * n * 15731U + 789221U) + 1376312589U;
    return static_cast<float>(n & 0x7fffffffU) / static_cast<float>(0x7fffffff);
}

/// Scenery, doors and spawn points are drawn from kept pictures, so what moves on them
/// (a banner's cloth, a torch's flame, a crystal's glow, a spawn point's pulse) moves in
/// so many steps of its cycle, as a drawn animation has frames.
constexpr int kCycleSteps = 24;

/// The step of a cycle `t * speed + offset` radians is on (0 .. kCycleSteps - 1).
int CycleStep(float t, float speed, float offset) {
    // Turns the angle into whole and part turns and keeps the part. At 7 radians this is about
    // 1.114 turns, and 0.114 * 24 is about 2.7, so step 2. Using floor also brings negative angles
    // into the range 0 to 1.
    const float turns = (t * speed + offset) / (360.0f * engine::kDegToRad);
    const int step = static_cast<int>(std::floor((turns - std::floor(turns)) * kCycleSteps));
    // For a tiny negative angle the part turn can round up to exactly 1, which would give step 24;
    // the clamp keeps it at 23.
    return std::clamp(step, 0, kCycleSteps - 1);
}
/// The angle of a cycle's step, in radians.
float StepAngle(int step) { return static_cast<float>(step) * 360.0f * engine::kDegToRad / kCycleSteps; }

/// What a piece of scenery shows in this frame: the step of its cycle, for the kinds
/// that move (0 for the still ones).
int SceneryStep(SceneryKind kind, float v, float t) {
    // `v` comes from the piece's seed and shifts the start of the cycle, so banners and torches
    // with different seeds need not move together. Crystals have no shift and all glow in step. A
    // kind that should move needs a case here, since the default leaves it on step 0.
    switch (kind) {
        case SceneryKind::Banner: return CycleStep(t, 3.0f, v * 6.0f);
        case SceneryKind::Crystal: return CycleStep(t, 2.0f, 0.0f);
        case SceneryKind::Torch: return CycleStep(t, 12.0f, v * 9.0f);
        default: return 0;
    }
}

/// Every piece of scenery paints inside this box (local units, before its scale).
constexpr Rect kSceneryBounds{-0.65f, -0.25f, 1.3f, 1.55f};
// Must hold everything PaintSpawnPoint draws. The rightmost dot for index 5 ends at 0.07 + 0.35 +
// 0.022 = 0.442, inside the edge at 0.5; index 6 would end at 0.512.
constexpr Rect kSpawnPointBounds{-0.5f, -0.25f, 1.0f, 1.05f};
// The arch is the tallest part: 0.875 of wall plus a half circle of radius 0.55 reaches 1.425,
// under this box's top at 1.5.
constexpr Rect kDoorBounds{-0.8f, -0.25f, 1.6f, 1.75f};

// Declared ahead because PaintScenery calls it before its definition, which comes when the unnamed
// namespace is opened again below.
void PaintSceneryStep(Painter& p, SceneryKind kind, unsigned seed, int step);
void PaintSpawnPoint(Painter& p, int index, bool locked, int step);


}  // namespace

// Layers go from back to front, and each fill covers the ones before it, so the order matters. The
// map is centred on the origin.
void PaintGround(Painter& p, const StageLayout& stage) {
    {
        const float w = stage.mapSize.x, h = stage.mapSize.y;
        // Reaches twice as far as the map on every side, so there is colour beyond its edges. A
        // map 20 wide spans -10 to 10, and this fill spans -20 to 20.
        p.FillRect({-w, -h, 2 * w, 2 * h}, stage.edge);
        p.FillGradientRect({-w / 2, -h / 2, w, h}, Shade(stage.edge, 1.15f), stage.edge, engine::GradientDirection::Vertical);
        p.FillPolygon(stage.floor, stage.groundDark);
        // The lighter field the knight keeps to (it ends at the gates), and patches of
        // the darker tone scattered over it.
        p.FillPolygon(stage.field, stage.groundLight);
        // Each patch takes three hash inputs of its own: patch 0 uses 1, 2 and 3, patch 1 uses 4,
        // 5 and 6. The patches therefore land in the same places at every repaint, within the
        // middle 80% of the map.
        for (unsigned i = 0; i < 70; ++i) {
            const Vec2 c{(Hash01(i * 3 + 1) - 0.5f) * w * 0.8f, (Hash01(i * 3 + 2) - 0.5f) * h * 0.8f};
            // Only the centre is tested, so a patch near the border can spill over it, by at most
            // 0.17 * 1.6 = 0.272 units.
            if (!PointInPolygon(stage.field, c)) continue;
            const float r = 0.05f + 0.12f * Hash01(i * 3 + 3);
            p.FillEllipse(c, {r * 1.6f, r * 0.6f}, Color::Lerp(stage.groundLight, stage.groundDark, 0.6f));
        }
        // The rim is the hole's outline pushed out from the average of its corners: a corner 2
        // units from that centre gets its shadow at 2.5. The division needs an obstacle to have at
        // least one corner.
        for (const auto& hole : stage.obstacles) {
            std::vector<Vec2> rim;
            Vec2 c{};
            for (Vec2 v : hole) c += v;
            c = c / static_cast<float>(hole.size());
            for (Vec2 v : hole) rim.push_back(c + (v - c) * 1.25f);
            p.FillPolygon(rim, Color{0, 0, 0, 0.12f});
            p.FillPolygon(hole, Shade(stage.groundDark, 0.8f));
        }
        // The road the enemies come down, from the gates' line.
        const float roadFoot = -1.0f;
        // Painted after the obstacles, so its faint shade also lies over any obstacle it crosses.
        p.FillRoundedRect({-0.5f, roadFoot, 1.0f, BackLine(stage) - roadFoot}, 0.4f, Color{0, 0, 0, 0.06f});
    }
}

// The returned closure holds a reference to `stage`, so the layout must outlive it. The key
// depends on the name alone: stages need different names, and a layout changed under the same name
// keeps the same key.
FigurePaint GroundArt(const StageLayout& stage) {
    // The ground never changes during a battle: it is kept in tiles and copied.
    const uint64_t key = engine::HashMix(0x9a0d11ULL, std::hash<std::string>{}(stage.name));
    return [&stage, key](Painter& painter, const engine::FigureRenderer&) {
        const float w = stage.mapSize.x, h = stage.mapSize.y;
        // The cached area is the same rectangle as the outermost fill in PaintGround; the two must
        // change together.
        painter.DrawCachedTiles(key, {-w, -h, 2 * w, 2 * h}, [&stage](Painter& p) { PaintGround(p, stage); });
    };
}

// Paints without a cache, at the step the clock gives now. The hash input for `v` must match the
// one in SceneryArt and PaintSceneryStep, so that a piece has one character everywhere.
void PaintScenery(Painter& p, SceneryKind kind, unsigned seed) {
    const float t = static_cast<float>(engine::Time::time());
    PaintSceneryStep(p, kind, seed, SceneryStep(kind, Hash01(seed * 7 + 11), t));
}

namespace {

// The seed settles the colour of trees, rocks and crystals, and `step` settles only the movement.
// The clock must not be read in here, because the result is kept under a key made of kind, seed
// and step.
void PaintSceneryStep(Painter& p, SceneryKind kind, unsigned seed, int step) {
    const float v = Hash01(seed * 7 + 11);
    const float phase = StepAngle(step);  // where a moving kind is in its cycle
    {
        p.FillEllipse({0.0f, 0.0f}, {0.34f, 0.1f}, Color{0, 0, 0, 0.22f});
        switch (kind) {
            case SceneryKind::Tree: {
                p.FillRect({-0.06f, 0.0f, 0.12f, 0.45f}, Color::FromRgb8(110, 74, 44));
                const Color leaf = Color::Lerp(Color::FromRgb8(56, 128, 58), Color::FromRgb8(84, 150, 60), v);
                p.FillCircle({0.0f, 0.75f}, 0.38f, Shade(leaf, 0.85f));
                p.FillCircle({-0.2f, 0.6f}, 0.26f, leaf);
                p.FillCircle({0.2f, 0.62f}, 0.27f, leaf);
                p.FillCircle({0.05f, 0.92f}, 0.24f, Shade(leaf, 1.12f));
                break;
            }
            case SceneryKind::Pine: {
                p.FillRect({-0.05f, 0.0f, 0.1f, 0.25f}, Color::FromRgb8(96, 66, 44));
                for (int i = 0; i < 3; ++i) {
                    // The three tiers start at 0.2, 0.48 and 0.76 with half widths 0.42, 0.32 and
                    // 0.22. Each tip is 0.45 above its base, so the first ends at 0.65 and the
                    // second tier covers its top.
                    const float y = 0.2f + i * 0.28f, r = 0.42f - i * 0.1f;
                    const std::array<Vec2, 3> tri{Vec2{-r, y}, {r, y}, {0.0f, y + 0.45f}};
                    p.FillPolygon(tri, Color::FromRgb8(44, 96, 78));
                    // At 0.26 above the base the tier is still about 0.42 of `r` wide to each
                    // side, so snow at 0.45 hangs slightly over its edges.
                    const std::array<Vec2, 3> snow{Vec2{-r * 0.45f, y + 0.26f}, {r * 0.45f, y + 0.26f}, {0.0f, y + 0.45f}};
                    p.FillPolygon(snow, Color::FromRgb8(240, 246, 252));
                }
                break;
            }
            case SceneryKind::DeadTree: {
                const Color bark = Color::FromRgb8(70, 60, 56);
                p.Line({0.0f, 0.0f}, {0.02f, 0.9f}, 0.1f, bark);
                p.Line({0.01f, 0.55f}, {-0.3f, 0.85f}, 0.05f, bark);
                p.Line({0.02f, 0.7f}, {0.28f, 0.98f}, 0.04f, bark);
                p.Line({-0.2f, 0.76f}, {-0.28f, 1.0f}, 0.03f, bark);
                break;
            }
            case SceneryKind::Rock:
            case SceneryKind::Boulder: {
                // A boulder is the same drawing with every offset and radius multiplied by 1.4, so
                // it grows from the same foot point.
                const float s = kind == SceneryKind::Boulder ? 1.4f : 1.0f;
                const Color rock = Color::Lerp(Color::FromRgb8(128, 124, 120), Color::FromRgb8(150, 140, 128), v);
                p.FillEllipse({0.0f, 0.16f * s}, {0.32f * s, 0.2f * s}, Shade(rock, 0.8f));
                p.FillEllipse({-0.05f * s, 0.2f * s}, {0.24f * s, 0.16f * s}, rock);
                p.FillEllipse({-0.1f * s, 0.28f * s}, {0.1f * s, 0.05f * s}, Shade(rock, 1.2f));
                break;
            }
            case SceneryKind::Bush: {
                const Color leaf = Color::FromRgb8(60, 120, 56);
                p.FillCircle({-0.16f, 0.16f}, 0.18f, Shade(leaf, 0.9f));
                p.FillCircle({0.15f, 0.15f}, 0.17f, Shade(leaf, 0.9f));
                p.FillCircle({0.0f, 0.24f}, 0.2f, leaf);
                p.FillCircle({0.08f, 0.3f}, 0.04f, Color::FromRgb8(220, 60, 70));
                break;
            }
            case SceneryKind::Banner: {
                p.Line({0.0f, 0.0f}, {0.0f, 1.2f}, 0.05f, Color::FromRgb8(90, 70, 50));
                // Moves only the free side of the cloth, by up to 0.04 up or down; the corners on
                // the pole stay fixed. The round emblem sits halfway along the cloth and so
                // follows at half the wave.
                const float wave = 0.04f * std::sin(phase);
                const std::array<Vec2, 5> cloth{Vec2{0.0f, 1.15f}, {0.42f, 1.15f + wave}, {0.42f, 0.75f + wave},
                                                {0.21f, 0.82f}, {0.0f, 0.75f}};
                p.FillPolygon(cloth, Color::FromRgb8(58, 104, 196));
                p.FillCircle({0.21f, 0.98f + wave * 0.5f}, 0.08f, Color::FromRgb8(236, 196, 72));
                break;
            }
            case SceneryKind::Tent: {
                const std::array<Vec2, 3> tent{Vec2{-0.45f, 0.0f}, {0.45f, 0.0f}, {0.0f, 0.7f}};
                p.FillPolygon(tent, Color::FromRgb8(204, 182, 140));
                const std::array<Vec2, 3> door{Vec2{-0.12f, 0.0f}, {0.12f, 0.0f}, {0.0f, 0.32f}};
                p.FillPolygon(door, Color::FromRgb8(90, 70, 50));
                break;
            }
            case SceneryKind::Crystal: {
                const Color c = Color::Lerp(Color::FromRgb8(120, 200, 255), Color::FromRgb8(200, 120, 255), v);
                const std::array<Vec2, 4> a{Vec2{-0.1f, 0.0f}, {0.1f, 0.0f}, {0.06f, 0.55f}, {-0.04f, 0.7f}};
                const std::array<Vec2, 4> b{Vec2{0.05f, 0.0f}, {0.25f, 0.0f}, {0.3f, 0.35f}, {0.18f, 0.42f}};
                // The short crystal goes first, so that the tall one stands in front of it where
                // they overlap.
                p.FillPolygon(b, Shade(c, 0.8f));
                p.FillPolygon(a, c);
                // The glow's opacity swings between 0.10 and 0.20 over a cycle.
                p.FillCircle({0.0f, 0.4f}, 0.22f, Color{c.r, c.g, c.b, 0.15f + 0.05f * std::sin(phase)});
                break;
            }
            case SceneryKind::Bones: {
                const Color bone = Color::FromRgb8(236, 228, 206);
                p.Line({-0.2f, 0.05f}, {0.2f, 0.12f}, 0.05f, bone);
                p.Line({-0.1f, 0.14f}, {0.14f, 0.02f}, 0.04f, bone);
                p.FillCircle({0.24f, 0.16f}, 0.09f, bone);
                p.FillCircle({0.27f, 0.17f}, 0.02f, Color::FromRgb8(40, 36, 30));
                break;
            }
            case SceneryKind::Torch: {
                p.Line({0.0f, 0.0f}, {0.0f, 0.8f}, 0.06f, Color::FromRgb8(80, 60, 44));
                // Shifts both flame ellipses by the same amount, so the bright core stays inside
                // the flame while the halo keeps still.
                const float f = 0.04f * std::sin(phase);
                p.FillCircle({0.0f, 0.9f}, 0.3f, Color{1.0f, 0.6f, 0.2f, 0.15f});
                p.FillEllipse({0.0f, 0.9f + f}, {0.09f, 0.16f}, Color::FromRgb8(255, 140, 40));
                p.FillEllipse({0.0f, 0.88f + f}, {0.05f, 0.09f}, Color::FromRgb8(255, 230, 120));
                break;
            }
            case SceneryKind::Cactus: {
                const Color g = Color::FromRgb8(76, 142, 80);
                p.FillRoundedRect({-0.08f, 0.0f, 0.16f, 0.8f}, 0.08f, g);
                p.FillRoundedRect({-0.28f, 0.3f, 0.1f, 0.32f}, 0.05f, g);
                // Joins the left arm to the trunk: it runs from -0.26 to -0.06, past the trunk's
                // side at -0.08. The right arm's bar overlaps the trunk in the same way.
                p.FillRect({-0.26f, 0.3f, 0.2f, 0.08f}, g);
                p.FillRoundedRect({0.16f, 0.4f, 0.1f, 0.3f}, 0.05f, g);
                p.FillRect({0.04f, 0.4f, 0.2f, 0.08f}, g);
                break;
            }
        }
    }
}

void PaintSpawnPoint(Painter& p, int index, bool locked, int step) {
    // The unlocked disc pulses between 0.25 and 0.45 opacity. The locked look ignores `step`,
    // which lets SpawnPointArt keep a single picture for it.
    const Color disc = locked ? Color{0.3f, 0.3f, 0.32f, 0.55f} : Color{0.35f, 0.6f, 1.0f, 0.35f + 0.1f * std::sin(StepAngle(step))};
    p.FillEllipse({0.0f, 0.0f}, {0.42f, 0.16f}, disc);
    p.StrokeEllipse({0.0f, 0.0f}, {0.42f, 0.16f}, 0.03f, locked ? Color{0.5f, 0.5f, 0.52f, 0.8f} : Color::FromRgb8(236, 196, 72));
    p.Line({0.0f, 0.0f}, {0.0f, 0.7f}, 0.04f, Color::FromRgb8(90, 70, 50));
    const Color flag = locked ? Color::FromRgb8(120, 120, 124) : Color::FromRgb8(58, 104, 196);
    const std::array<Vec2, 3> pennant{Vec2{0.0f, 0.7f}, {0.34f, 0.6f}, {0.0f, 0.5f}};
    p.FillPolygon(pennant, flag);
    // Shows the index as dots on the pennant, counted from one: index 0 gives one dot, index 2
    // gives three.
    for (int i = 0; i <= index; ++i)
        p.FillCircle({0.07f + 0.07f * i, 0.6f}, 0.022f, locked ? Color{0.8f, 0.8f, 0.8f, 1} : Color::FromRgb8(236, 196, 72));
    if (locked) {
        p.FillRoundedRect({-0.1f, 0.12f, 0.2f, 0.16f}, 0.03f, Color::FromRgb8(210, 180, 80));
        // The shackle's lower end, at 0.23, lies within the lock's body, which reaches 0.28, so
        // the two join in one colour.
        p.StrokeEllipse({0.0f, 0.3f}, {0.06f, 0.07f}, 0.03f, Color::FromRgb8(210, 180, 80));
    }
}

}  // namespace

// The fixed part of the key is mixed once here, and each frame adds only the step. A moving piece
// thus needs up to 24 pictures and a still one needs one, for each kind and seed.
FigurePaint SceneryArt(SceneryKind kind, unsigned seed) {
    const uint64_t look = engine::HashMix(engine::HashMix(0x5cea3eULL, static_cast<uint64_t>(kind)), seed);
    return [kind, seed, look](Painter& p, const engine::FigureRenderer&) {
        const int step = SceneryStep(kind, Hash01(seed * 7 + 11), static_cast<float>(engine::Time::time()));
        // The painting lambda refers to the local `step`, so it must not be kept beyond this call.
        p.DrawCached(engine::HashMix(look, static_cast<uint64_t>(step)), kSceneryBounds,
                     [&](Painter& q) { PaintSceneryStep(q, kind, seed, step); }, engine::PictureKeep::AtOnce);
    };
}

FigurePaint SpawnPointArt(int index, bool locked) {
    // Doubling the index leaves the lowest bit for the lock: index 2 gives 4 when open and 5 when
    // locked, so no two looks share a number.
    const uint64_t look = engine::HashMix(0x59a3b0ULL, static_cast<uint64_t>(index) * 2 + (locked ? 1 : 0));
    return [index, locked, look](Painter& p, const engine::FigureRenderer&) {
        const int step = locked ? 0 : CycleStep(static_cast<float>(engine::Time::time()), 3.0f, 0.0f);
        p.DrawCached(engine::HashMix(look, static_cast<uint64_t>(step)), kSpawnPointBounds,
                     [&](Painter& q) { PaintSpawnPoint(q, index, locked, step); }, engine::PictureKeep::AtOnce);
    };
}

void DoorArt::Draw(Painter& p) {
    p.Save();
    engine::ApplyObjectTransform(p, transform());
    // Shut or open the door is one picture, kept at once; each frame of a swing is
    // shown once and so painted directly.
    uint64_t key = 0xd0a7ULL;
    // Every value PaintDoor depends on goes into the key by its exact bits, so the smallest change
    // of colour or opening asks for another picture. A new input to PaintDoor must be added here
    // too.
    for (float v : {stone.r, stone.g, stone.b, stone.a, wood.r, wood.g, wood.b, wood.a, open})
        key = engine::HashMix(key, std::bit_cast<uint32_t>(v));
    // The comparison is exact, so a swing has to finish on 0 or 1 itself; a door resting at 0.999
    // would still count as moving.
    const bool still = open == 0.0f || open == 1.0f;
    p.DrawCached(key, kDoorBounds, [this](Painter& q) { PaintDoor(q, stone, wood, open); },
                 still ? engine::PictureKeep::AtOnce : engine::PictureKeep::FromSecondShowing);
    p.Restore();
}

// Expects `open` from 0 to 1. The stone goes first, then the dark passage, then the leaves on top,
// so whatever the leaves leave uncovered shows as dark.
void PaintDoor(Painter& p, Color stone, Color wood, float open) {
    {
    const float w = 1.1f, h = 1.25f, inner = 0.72f;
    p.FillEllipse({0.0f, 0.0f}, {0.7f, 0.16f}, Color{0, 0, 0, 0.25f});
    p.FillRect({-w / 2, 0.0f, w, h * 0.7f}, Shade(stone, 0.85f));
    p.FillPie({0.0f, h * 0.7f}, w / 2, 0.0f, 180.0f, Shade(stone, 0.85f));
    // Brick lines of the arch.
    for (int row = 0; row < 4; ++row)
        p.Line({-w / 2, 0.18f * row + 0.12f}, {-w / 2 + 0.18f, 0.18f * row + 0.12f}, 0.015f, Shade(stone, 0.6f));
    for (int row = 0; row < 4; ++row)
        p.Line({w / 2 - 0.18f, 0.18f * row + 0.12f}, {w / 2, 0.18f * row + 0.12f}, 0.015f, Shade(stone, 0.6f));
    // The dark passage, then the leaves that narrow towards the jambs as the door opens.
    const Rect passage{-inner / 2, 0.0f, inner, h * 0.62f};
    p.FillRect(passage, Color::FromRgb8(24, 18, 20));
    p.FillPie({0.0f, passage.h}, inner / 2, 0.0f, 180.0f, Color::FromRgb8(24, 18, 20));
    // Shut, each leaf is 0.36 wide and the two meet in the middle. At 0.5 a leaf is 0.36 * 0.575 =
    // 0.207 wide, and fully open it keeps 0.054, so a strip of wood stays at each jamb.
    const float leaf = (inner / 2) * (1.0f - 0.85f * open);
    const Color wood1 = wood, wood2 = Shade(wood, 0.8f);
    p.FillRect({-inner / 2, 0.0f, leaf, passage.h}, wood1);
    p.FillRect({inner / 2 - leaf, 0.0f, leaf, passage.h}, wood2);
    // The rounded top of the doors and the seam between them show only while the door is nearly
    // shut; from 0.2 on, the dark arch above the leaves is uncovered.
    if (open < 0.2f) {
        p.FillPie({0.0f, passage.h}, inner / 2, 0.0f, 180.0f, wood1);
        p.Line({0.0f, 0.0f}, {0.0f, passage.h + inner / 2}, 0.02f, Shade(wood, 0.5f));
    }
    // The iron straps are measured from `leaf`, so they shorten together with the doors.
    p.Line({-inner / 2, 0.2f}, {-inner / 2 + leaf, 0.2f}, 0.04f, Color::FromRgb8(60, 60, 64));
    p.Line({inner / 2 - leaf, 0.2f}, {inner / 2, 0.2f}, 0.04f, Color::FromRgb8(60, 60, 64));
    // A red glow inside while enemies come out.
    if (open > 0.2f) p.FillCircle({0.0f, 0.35f}, 0.28f * open, Color{1.0f, 0.3f, 0.2f, 0.18f * open});
    }
}

// The larger of the two scales wins, so the frame is filled and the excess is cut off. For a 576
// by 360 frame and a 20 by 20 map they are 28.8 and 24, and 28.8 is used. Only three quarters of
// the map's height has to fill the frame.
void PaintStageThumbnail(Painter& p, const StageLayout& stage, Rect r) {
    // The map's width fills the frame.
    const float scale = std::max(r.w / stage.mapSize.x, r.h / (stage.mapSize.y * 0.75f));
    // Set before the transforms below, because `r` is in the caller's units and not in map units.
    p.PushClip(r);
    p.Save();
    p.Translate({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    p.Scale(scale);
    // Framed on the gates and the knight's start, the two ends of every fight.
    float gates = stage.heroPoint.y;
    // Finds the highest door. Starting from the knight's own height means that a stage without
    // doors is centred on the knight.
    for (const engine::Vec2 door : stage.doors) gates = std::max(gates, door.y);
    // Brings the midpoint between gates and knight to the frame's centre: gates at 6 and the
    // knight at -4 give a shift of -1.
    p.Translate({0.0f, -(gates + stage.heroPoint.y) * 0.5f});
    PaintGround(p, stage);
    // Back to front, as the battle sorts them.
    std::vector<const SceneryItem*> items;
    // Pointers are sorted because the layout is const and must keep its own order.
    for (const SceneryItem& item : stage.scenery) items.push_back(&item);
    // A larger y is further back and is painted first. Pieces at the same height may come out in
    // either order.
    std::sort(items.begin(), items.end(), [](const SceneryItem* a, const SceneryItem* b) { return a->pos.y > b->pos.y; });
    unsigned seed = 0;
    // The doors are painted before all scenery, shut and in DoorArt's default colours, so a piece
    // standing in front of a gate covers it.
    for (const engine::Vec2 door : stage.doors) {
        p.Save();
        p.Translate(door);
        PaintDoor(p, Color::FromRgb8(128, 124, 120), Color::FromRgb8(112, 70, 40), 0.0f);
        p.Restore();
    }
    for (const SceneryItem* item : items) {
        p.Save();
        p.Translate(item->pos);
        p.Scale(item->scale);
        // Seeds are counted in painting order, so moving one piece up or down the map can change
        // the colours of others. PaintScenery reads the clock, so the movement advances whenever
        // the thumbnail is repainted.
        PaintScenery(p, item->kind, seed++);
        p.Restore();
    }
    // Undone in the reverse order of the setup: first the transforms, then the clip.
    p.Restore();
    p.PopClip();
}

}  // namespace scene
