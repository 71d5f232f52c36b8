/*
 * Builds the stage table from hand-placed coordinates and answers geometric questions about it.
 * One function per stage fills in a layout, taking its outlines from Octagon, Blob and CameraRect;
 * WithField then derives the painted field from the finished floor and doors through BackLine and
 * FieldOutline. StageLayouts keeps the results in one constant list for the whole program.
 * IsWalkable works on a layout's raw polygons with PointInPolygon and does not look at the field.
 */
#include "scene/stages/stage_layouts.h"

#include <algorithm>
#include <limits>

namespace scene {
namespace {

using engine::Color;
using engine::Vec2;
using K = SceneryKind;

// Every stage is 9 x 11 world units around the origin: the doors stand in the upper
// part, the hero and the recruit points in the lower part, scenery on both flanks.
constexpr Vec2 kMapSize{9.0f, 11.0f};

// Counter-clockwise from the left end of the bottom edge, with y pointing up. `cut` has to stay
// below both half sizes, or opposite corners cross. Octagon(3.6, 4.4, 1.0) has a bottom edge from
// x = -2.6 to 2.6 at y = -4.4.
std::vector<Vec2> Octagon(float halfW, float halfH, float cut) {
    return {{-halfW + cut, -halfH}, {halfW - cut, -halfH}, {halfW, -halfH + cut}, {halfW, halfH - cut},
            {halfW - cut, halfH},   {-halfW + cut, halfH}, {-halfW, halfH - cut}, {-halfW, -halfH + cut}};
}

// Eight points, counter-clockwise, close to an ellipse: 0.7 approximates the cosine and sine of 45
// degrees.
std::vector<Vec2> Blob(Vec2 c, float rx, float ry) {
    return {{c.x - rx, c.y}, {c.x - rx * 0.7f, c.y - ry * 0.7f}, {c.x, c.y - ry}, {c.x + rx * 0.7f, c.y - ry * 0.7f},
            {c.x + rx, c.y}, {c.x + rx * 0.7f, c.y + ry * 0.7f}, {c.x, c.y + ry}, {c.x - rx * 0.7f, c.y + ry * 0.7f}};
}

/// The camera keeps to the map, but not below a thin rim under the floor, so the
/// doors at the top stay in view while the hero stands near the recruit points.
std::vector<Vec2> CameraRect() {
    // The rim is 0.4 deep: the floors end at y = -4.4 and the camera at -4.8, while the map itself
    // reaches down to -5.5.
    const float w = kMapSize.x / 2, h = kMapSize.y / 2, bottom = -4.8f;
    return {{-w, bottom}, {w, bottom}, {w, h}, {-w, h}};
}

// As in the other stages, each obstacle shares its centre with a scenery item, here the rock at
// (-2.6, 0.3) and the bush at (2.5, -0.8). Scenery alone does not affect IsWalkable, so move both
// together, or the hole and its picture part.
StageLayout Meadow() {
    StageLayout s;
    s.name = "Greenwood Meadow";
    s.mapSize = kMapSize;
    s.groundLight = Color::FromRgb8(122, 178, 84);
    s.groundDark = Color::FromRgb8(98, 152, 66);
    s.edge = Color::FromRgb8(62, 108, 52);
    s.floor = Octagon(3.6f, 4.4f, 1.0f);
    s.obstacles = {Blob({-2.6f, 0.3f}, 0.45f, 0.3f), Blob({2.5f, -0.8f}, 0.4f, 0.3f)};
    s.heroPoint = {0.0f, -1.4f};
    s.cameraBounds = CameraRect();
    s.allySpawns[0] = {-1.6f, -2.7f};
    s.allySpawns[1] = {0.0f, -3.4f};
    s.allySpawns[2] = {1.6f, -2.7f};
    s.doors = {{-1.4f, 2.9f}, {1.4f, 2.9f}};
    s.scenery = {{K::Tree, {-3.9f, 3.6f}, 1.2f}, {K::Tree, {3.8f, 3.3f}, 1.1f},  {K::Tree, {-4.0f, 0.9f}, 1.0f},
                 {K::Bush, {3.9f, 1.2f}, 1.0f},  {K::Rock, {-2.6f, 0.3f}, 1.1f}, {K::Bush, {2.5f, -0.8f}, 1.2f},
                 {K::Tree, {4.0f, -1.6f}, 1.2f}, {K::Tree, {-3.9f, -2.3f}, 1.1f}, {K::Bush, {-3.6f, -4.2f}, 0.9f},
                 {K::Rock, {3.6f, -4.0f}, 0.8f}, {K::Tree, {0.0f, 4.4f}, 1.0f},  {K::Banner, {-2.5f, -3.9f}, 0.9f},
                 {K::Banner, {2.5f, -3.9f}, 0.9f},
                 {K::Bush, {-2.3f, 3.7f}, 0.8f}, {K::Tree, {2.4f, 4.0f}, 0.8f}, {K::Bush, {2.3f, 1.9f}, 0.7f}, {K::Rock, {-2.2f, -1.9f}, 0.6f}};
    return s;
}

// The single door puts the field's top at y = 3.0, just above the scaled side corners at 2.88, so
// the cut runs through the slanted edges and the field keeps eight corners.
StageLayout Canyon() {
    StageLayout s;
    s.name = "Sunscar Canyon";
    s.mapSize = kMapSize;
    s.groundLight = Color::FromRgb8(222, 186, 120);
    s.groundDark = Color::FromRgb8(200, 160, 98);
    s.edge = Color::FromRgb8(160, 104, 64);
    s.floor = Octagon(3.3f, 4.4f, 1.2f);
    s.obstacles = {Blob({-2.2f, 1.2f}, 0.5f, 0.35f), Blob({2.2f, 0.2f}, 0.5f, 0.35f), Blob({-1.9f, -1.6f}, 0.35f, 0.25f)};
    s.heroPoint = {0.0f, -1.2f};
    s.cameraBounds = CameraRect();
    s.allySpawns[0] = {-1.5f, -2.8f};
    s.allySpawns[1] = {0.0f, -3.5f};
    s.allySpawns[2] = {1.5f, -2.8f};
    s.doors = {{0.0f, 3.0f}};
    s.scenery = {{K::Boulder, {-2.2f, 1.2f}, 1.2f}, {K::Boulder, {2.2f, 0.2f}, 1.2f}, {K::Rock, {-1.9f, -1.6f}, 0.9f},
                 {K::Cactus, {-3.9f, 3.0f}, 1.1f},  {K::Cactus, {3.8f, 2.2f}, 1.0f},  {K::Bones, {3.5f, -2.0f}, 1.0f},
                 {K::Cactus, {-3.8f, -0.8f}, 0.9f}, {K::Boulder, {4.0f, 4.3f}, 1.4f}, {K::Boulder, {-4.0f, 4.4f}, 1.3f},
                 {K::Bones, {-3.4f, -3.9f}, 0.8f},  {K::Cactus, {3.8f, -4.2f}, 1.0f}, {K::Tent, {-3.9f, -2.6f}, 0.9f},
                 {K::Cactus, {-2.3f, 3.8f}, 0.8f}, {K::Bones, {2.2f, 2.6f}, 0.8f}, {K::Rock, {2.3f, -1.8f}, 0.7f}, {K::Cactus, {-2.4f, -4.0f}, 0.7f}};
    return s;
}

// The middle door at y = 3.1 sets the field's top, so the field reaches 0.3 past the feet of the
// two side doors at 2.8.
StageLayout SnowPass() {
    StageLayout s;
    s.name = "Frostfang Pass";
    s.mapSize = kMapSize;
    s.groundLight = Color::FromRgb8(228, 236, 244);
    s.groundDark = Color::FromRgb8(198, 212, 228);
    s.edge = Color::FromRgb8(120, 140, 168);
    s.floor = Octagon(3.7f, 4.4f, 0.9f);
    s.obstacles = {Blob({-2.7f, -0.4f}, 0.4f, 0.3f), Blob({2.7f, 0.6f}, 0.4f, 0.3f)};
    s.heroPoint = {0.0f, -1.5f};
    s.cameraBounds = CameraRect();
    s.allySpawns[0] = {-1.7f, -2.8f};
    s.allySpawns[1] = {0.0f, -3.5f};
    s.allySpawns[2] = {1.7f, -2.8f};
    s.doors = {{-1.9f, 2.8f}, {0.0f, 3.1f}, {1.9f, 2.8f}};
    s.scenery = {{K::Pine, {-4.0f, 3.8f}, 1.3f}, {K::Pine, {4.0f, 3.6f}, 1.2f},   {K::Pine, {-3.9f, 1.3f}, 1.1f},
                 {K::Crystal, {-2.7f, -0.4f}, 1.0f}, {K::Rock, {2.7f, 0.6f}, 1.0f}, {K::Pine, {4.0f, -0.9f}, 1.2f},
                 {K::Pine, {-4.0f, -2.1f}, 1.0f}, {K::Pine, {3.9f, -3.4f}, 1.1f},  {K::Crystal, {-3.5f, -4.3f}, 0.8f},
                 {K::Pine, {-1.0f, 4.6f}, 0.9f},  {K::Pine, {1.0f, 4.6f}, 0.9f},   {K::Tent, {3.7f, -1.9f}, 0.8f},
                 {K::Crystal, {-2.6f, 4.1f}, 0.7f}, {K::Pine, {2.5f, 1.6f}, 0.7f}, {K::Rock, {-2.3f, 1.8f}, 0.6f}, {K::Crystal, {2.3f, -4.1f}, 0.6f}};
    return s;
}

// The doors stand at different heights; the left one, at y = 3.0, decides where the field ends.
StageLayout Swamp() {
    StageLayout s;
    s.name = "Gloomfen Marsh";
    s.mapSize = kMapSize;
    s.groundLight = Color::FromRgb8(96, 112, 74);
    s.groundDark = Color::FromRgb8(76, 92, 60);
    s.edge = Color::FromRgb8(46, 62, 56);
    s.floor = Octagon(3.5f, 4.4f, 1.1f);
    s.obstacles = {Blob({-2.3f, 0.9f}, 0.6f, 0.35f), Blob({2.4f, -0.3f}, 0.55f, 0.35f), Blob({0.0f, 0.9f}, 0.3f, 0.2f)};
    s.heroPoint = {0.0f, -1.3f};
    s.cameraBounds = CameraRect();
    s.allySpawns[0] = {-1.6f, -2.8f};
    s.allySpawns[1] = {0.0f, -3.5f};
    s.allySpawns[2] = {1.6f, -2.8f};
    s.doors = {{-1.6f, 3.0f}, {1.6f, 2.7f}};
    s.scenery = {{K::DeadTree, {-3.9f, 3.4f}, 1.2f}, {K::DeadTree, {3.9f, 3.7f}, 1.3f}, {K::Bush, {-2.3f, 0.9f}, 1.0f},
                 {K::Rock, {2.4f, -0.3f}, 1.0f},     {K::Bones, {0.0f, 0.9f}, 0.8f},    {K::DeadTree, {-4.0f, -0.7f}, 1.0f},
                 {K::Torch, {3.6f, 1.4f}, 1.0f},     {K::DeadTree, {4.0f, -2.4f}, 1.1f}, {K::Bush, {-3.7f, -3.6f}, 1.0f},
                 {K::Torch, {-2.6f, -4.1f}, 0.9f},   {K::Torch, {2.6f, -4.1f}, 0.9f},   {K::Tent, {0.0f, 4.5f}, 1.0f},
                 {K::DeadTree, {-2.4f, 4.0f}, 0.8f}, {K::Bones, {2.2f, 1.8f}, 0.7f}, {K::Bush, {-2.3f, -1.9f}, 0.7f}, {K::DeadTree, {2.4f, -4.1f}, 0.7f}};
    return s;
}

// The obstacles reach out to x = 3.15 on both flanks and the field to 3.33, which leaves a strip
// of 0.18 between them.
StageLayout Fortress() {
    StageLayout s;
    s.name = "Emberkeep";
    s.mapSize = kMapSize;
    s.groundLight = Color::FromRgb8(118, 104, 100);
    s.groundDark = Color::FromRgb8(96, 82, 80);
    s.edge = Color::FromRgb8(70, 34, 30);
    s.floor = Octagon(3.7f, 4.4f, 0.8f);
    s.obstacles = {Blob({-2.8f, 0.0f}, 0.35f, 0.3f), Blob({2.8f, 0.0f}, 0.35f, 0.3f)};
    s.heroPoint = {0.0f, -1.5f};
    s.cameraBounds = CameraRect();
    s.allySpawns[0] = {-1.7f, -2.8f};
    s.allySpawns[1] = {0.0f, -3.5f};
    s.allySpawns[2] = {1.7f, -2.8f};
    s.doors = {{-2.0f, 2.7f}, {0.0f, 3.0f}, {2.0f, 2.7f}};
    s.scenery = {{K::Banner, {-3.0f, 3.9f}, 1.2f},  {K::Banner, {3.0f, 3.9f}, 1.2f},   {K::Torch, {-2.8f, 0.0f}, 1.2f},
                 {K::Torch, {2.8f, 0.0f}, 1.2f},    {K::Crystal, {-4.0f, 2.0f}, 1.1f}, {K::Crystal, {4.0f, 1.6f}, 1.0f},
                 {K::Boulder, {-4.0f, -1.6f}, 1.1f}, {K::Bones, {3.8f, -2.0f}, 1.0f},  {K::Banner, {-2.6f, -4.0f}, 1.0f},
                 {K::Banner, {2.6f, -4.0f}, 1.0f},   {K::Boulder, {4.0f, -4.2f}, 1.0f}, {K::Crystal, {-3.9f, -4.3f}, 0.8f},
                 {K::Torch, {-1.0f, 3.3f}, 0.8f}, {K::Torch, {1.0f, 3.3f}, 0.8f}, {K::Bones, {-2.2f, 1.7f}, 0.7f}, {K::Banner, {2.3f, -1.9f}, 0.7f}};
    return s;
}

/// Every stage's field follows from its floor and its doors.
StageLayout WithField(StageLayout s) {
    s.field = FieldOutline(s.floor, BackLine(s));
    return s;
}

}  // namespace

const std::vector<StageLayout>& StageLayouts() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The order here is the stage order; inserting a stage shifts those after it.
    static const std::vector<StageLayout> stages{WithField(Meadow()), WithField(Canyon()), WithField(SnowPass()),
                                                 WithField(Swamp()), WithField(Fortress())};
    return stages;
}

// Starting from minus infinity lets the first door win whatever its height. With neither doors nor
// floor the result stays minus infinity.
float BackLine(const StageLayout& stage) {
    float y = -std::numeric_limits<float>::infinity();
    for (Vec2 d : stage.doors) y = std::max(y, d.y);
    if (stage.doors.empty())
        for (Vec2 v : stage.floor) y = std::max(y, v.y);
    return y;
}

// Keeps the floor's winding and expects a convex floor, since one pass yields one outline. The
// meadow's scaled sides run at x = 3.24 and -3.24 up to y = 3.06; with backY = 2.9 the four upper
// corners drop out and (3.24, 2.9) and (-3.24, 2.9) replace them, giving six points.
std::vector<Vec2> FieldOutline(const std::vector<Vec2>& floor, float backY) {
    // The scaled floor, clipped to the half-plane y <= backY (one pass of polygon
    // clipping: every edge keeps its inside part, and a crossing adds the crossing point).
    std::vector<Vec2> out;
    const size_t n = floor.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = floor[i] * kFieldShare, b = floor[(i + 1) % n] * kFieldShare;
        const bool aIn = a.y <= backY, bIn = b.y <= backY;
        if (aIn) out.push_back(a);
        if (aIn != bIn) {
            // The ends lie on different sides of the line, so their heights differ and the
            // division cannot be by zero.
            const float t = (backY - a.y) / (b.y - a.y);
            out.push_back({a.x + (b.x - a.x) * t, backY});
        }
    }
    return out;
}

// Counts the edges that a ray from p towards +x crosses; an odd count means inside, whatever the
// winding. For the meadow's floor, (0, 0) meets only the right side at x = 3.6 and is inside,
// while (4, 0) meets none. An empty polygon gives false, because the loop never runs.
bool PointInPolygon(const std::vector<Vec2>& poly, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        // The one-sided height test counts a corner shared by two edges once where the outline
        // passes through it, and skips horizontal edges before the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Tests the whole floor rather than the smaller field, so a point behind the doors can still be
// walkable.
bool IsWalkable(const StageLayout& stage, Vec2 p) {
    if (!PointInPolygon(stage.floor, p)) return false;
    for (const auto& hole : stage.obstacles)
        if (PointInPolygon(hole, p)) return false;
    return true;
}

}  // namespace scene
