#pragma once
// The five stages of the map as data: size, the floor the characters walk on with its
// obstacles, the painted field that walls in the hero's body, the hero's start point,
// the camera bounds, the three recruit points, the doors and the scenery. Each stage
// has its own ground and its own kinds of scenery, so no two look alike.

#include <string>
#include <vector>

#include "engine/math.h"

namespace scene {

/// What a piece of scenery is; the art draws each kind.
enum class SceneryKind { Tree, Pine, DeadTree, Rock, Boulder, Bush, Banner, Tent, Crystal, Bones, Torch, Cactus };

struct SceneryItem {
    SceneryKind kind;
    engine::Vec2 pos;
    float scale = 1.0f;
};

struct StageLayout {
    std::string name;
    engine::Vec2 mapSize;                   ///< width and height, centred on the origin
    engine::Color groundLight, groundDark;  ///< the floor's two tones
    engine::Color edge;                     ///< the ground beyond the floor
    std::vector<engine::Vec2> floor;        ///< walkable outline of the navigation mesh, counter-clockwise
    /// The light field painted on the floor, which the hero's body keeps to: the floor's
    /// inner part, ending at the gates' line (nobody is meant behind the gates); convex,
    /// counter-clockwise. The floor's darker rim around it is not for the knight.
    std::vector<engine::Vec2> field;
    std::vector<std::vector<engine::Vec2>> obstacles;  ///< holes in the floor; also solid for the hero's body
    engine::Vec2 heroPoint;
    std::vector<engine::Vec2> cameraBounds;
    engine::Vec2 allySpawns[3];
    std::vector<engine::Vec2> doors;        ///< one to three
    std::vector<SceneryItem> scenery;
};

/// The five stages, in stage order.
const std::vector<StageLayout>& StageLayouts();

/// The light field's share of the floor (scaled about the map's centre).
inline constexpr float kFieldShare = 0.9f;

/// Inside the floor and outside every obstacle.
bool IsWalkable(const StageLayout& stage, engine::Vec2 p);
/// The field of a stage: its floor scaled by kFieldShare, cut off above `backY`.
std::vector<engine::Vec2> FieldOutline(const std::vector<engine::Vec2>& floor, float backY);
/// The gates' line: the feet of the highest door (the top of the floor without doors).
float BackLine(const StageLayout& stage);
bool PointInPolygon(const std::vector<engine::Vec2>& poly, engine::Vec2 p);

}  // namespace scene
