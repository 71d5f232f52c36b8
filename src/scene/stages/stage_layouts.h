#pragma once
// The five stages of the map as data: size, the floor the characters walk on with its
// obstacles, the walls of the hero's body, the hero's start point, the camera bounds,
// the three recruit points, the doors and the scenery. Each stage has its own ground
// and its own kinds of scenery, so no two look alike.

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
    std::vector<engine::Vec2> floor;        ///< walkable outline, counter-clockwise; the hero's outer wall
    std::vector<std::vector<engine::Vec2>> obstacles;  ///< holes in the floor; also solid for the hero's body
    engine::Vec2 heroPoint;
    std::vector<engine::Vec2> cameraBounds;
    engine::Vec2 allySpawns[3];
    std::vector<engine::Vec2> doors;        ///< one to three
    std::vector<SceneryItem> scenery;
};

/// The five stages, in stage order.
const std::vector<StageLayout>& StageLayouts();

/// Inside the floor and outside every obstacle.
bool IsWalkable(const StageLayout& stage, engine::Vec2 p);
bool PointInPolygon(const std::vector<engine::Vec2>& poly, engine::Vec2 p);

}  // namespace scene
