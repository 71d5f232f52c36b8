// The five stages as laid out: where the characters stand must be walkable, and no two
// stages look alike.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "scene/stages/stage_layouts.h"

namespace scene {
namespace {

// Runs over the table of stage layouts and checks each one's geometry with IsWalkable and
// PointInPolygon, then compares ground colours and scenery across stages. Nothing is built or
// played; only the layout data is read.
TEST(StageLayouts, EveryPointACharacterStandsOnIsWalkable) {
    const auto& stages = StageLayouts();
    ASSERT_EQ(stages.size(), 5u);
    for (const StageLayout& s : stages) {
        SCOPED_TRACE(s.name);
        EXPECT_GE(s.doors.size(), 1u);
        EXPECT_LE(s.doors.size(), 3u);
        EXPECT_TRUE(IsWalkable(s, s.heroPoint));
        for (const engine::Vec2 p : s.allySpawns) EXPECT_TRUE(IsWalkable(s, p));
        // Characters appear 0.35 below the door point: for a door at y 2.0 the point tested is y
        // 1.65.
        for (const engine::Vec2 d : s.doors) EXPECT_TRUE(IsWalkable(s, d - engine::Vec2{0.0f, 0.35f})) << "door spawn point";
        // Tests the midpoint of outline points 0 and 4, so every obstacle needs at least five
        // points.
        for (const auto& hole : s.obstacles) EXPECT_FALSE(IsWalkable(s, hole[0] * 0.5f + hole[4] * 0.5f)) << "an obstacle";
        EXPECT_TRUE(PointInPolygon(s.cameraBounds, s.heroPoint));
    }
}

TEST(StageLayouts, NoTwoStagesLookAlike) {
    std::set<std::tuple<float, float, float>> grounds;
    // Holds each stage's set of kinds, ignoring counts and positions; two stages with the same
    // kinds would merge and leave fewer than five.
    std::set<std::set<int>> sceneryKinds;
    for (const StageLayout& s : StageLayouts()) {
        grounds.insert({s.groundLight.r, s.groundLight.g, s.groundLight.b});
        std::set<int> kinds;
        for (const SceneryItem& item : s.scenery) kinds.insert(static_cast<int>(item.kind));
        sceneryKinds.insert(kinds);
    }
    EXPECT_EQ(grounds.size(), 5u);
    EXPECT_EQ(sceneryKinds.size(), 5u);
}

}  // namespace
}  // namespace scene
