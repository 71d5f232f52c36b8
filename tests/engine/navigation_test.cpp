#include "engine/navigation/nav_agent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/time.h"
#include "support/engine/test_world.h"

using engine::GameObject;
using engine::NavAgent;
using engine::NavCrowd;
using engine::NavMesh;
using engine::Vec2;

namespace {

/// A stage of 20 x 12 with a wall across the middle (x -1.5 .. 1.5, y -4 .. 4): the way
/// from the left half to the right half goes round its ends.
const std::vector<Vec2> kFloor{{-10, -6}, {10, -6}, {10, 6}, {-10, 6}};
const std::vector<Vec2> kWall{{-1.5f, -4}, {1.5f, -4}, {1.5f, 4}, {-1.5f, 4}};

bool InWall(Vec2 p) { return p.x > -1.5f && p.x < 1.5f && p.y > -4.0f && p.y < 4.0f; }

class NavigationTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        ASSERT_TRUE(NavMesh::Build(kFloor, {kWall}));
    }
    static NavAgent* Agent(Vec2 at, float speed = 3.0f) {
        GameObject* o = GameObject::Create("unit");
        o->transform().SetPosition({at.x, at.y, 0.0f});
        auto* agent = o->AddComponent<NavAgent>();
        agent->SetSpeed(speed);
        return agent;
    }
    static float DistanceTo(const NavAgent* a, Vec2 p) { return (a->position() - p).Magnitude(); }
};

TEST_F(NavigationTest, RefusesDestinationsWithNoWalkablePointNearAndMovesOthersOntoTheMesh) {
    NavAgent* agent = Agent({-5, 0});
    struct Case { const char* what; Vec2 target; bool accepted; };
    const Case cases[] = {
        {"on the floor", {5, 5}, true},
        {"far outside the floor", {30, 0}, false},
        {"deep inside the wall", {0, 0}, false},
        {"just past the floor's edge", {10.4f, 0}, true},
        {"just inside the wall's edge", {1.3f, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec2 before = agent->destination();
        EXPECT_EQ(agent->SetDestination(c.target), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(agent->destination(), before);  // a refusal keeps the current destination
            continue;
        }
        EXPECT_FALSE(InWall(agent->destination()));
        EXPECT_LE(agent->destination().x, 10.0f - 0.25f);  // kept an agent radius from the edge
    }
    // The last one was moved out of the wall onto the mesh's edge, an agent radius away.
    EXPECT_NEAR(agent->destination().x, 1.5f + 0.3f, 0.06f);
    EXPECT_NEAR(agent->destination().y, 0.0f, 1e-4f);
}

TEST_F(NavigationTest, AgentWalksRoundTheWallToItsDestination) {
    NavAgent* agent = Agent({-5, 0});
    const Vec2 goal{5, 0};
    ASSERT_TRUE(agent->SetDestination(goal));
    Frames(2);
    // Planned round the wall: longer than the straight 10.
    const float planned = agent->remainingDistance();
    EXPECT_GT(planned, 12.0f);
    EXPECT_NEAR(planned, NavMesh::PathLength({-5, 0}, goal), 0.5f);

    bool enteredWall = false;
    float last = planned;
    bool shrinking = true;
    for (int i = 0; i < 60 * 8; ++i) {
        Frames(1);
        enteredWall |= InWall(agent->position());
        if (i % 30 == 29) {  // twice a second
            const float left = agent->remainingDistance();
            shrinking &= left < last || left < 0.1f;
            last = left;
        }
    }
    EXPECT_FALSE(enteredWall);
    EXPECT_TRUE(shrinking);
    EXPECT_LT(DistanceTo(agent, goal), 0.1f);
    EXPECT_LT(agent->remainingDistance(), 0.1f);
    EXPECT_LT(agent->velocity().Magnitude(), 0.2f);
}

TEST_F(NavigationTest, DestinationSetAgainEveryFrameIsFollowedAsItMoves) {
    // As a unit chasing a walking target: the approach point is set anew each frame.
    NavAgent* agent = Agent({-8, -5});
    Vec2 goal{-8, 5};
    for (int i = 0; i < 60 * 5; ++i) {
        goal.x = std::min(5.0f, goal.x + 0.05f);  // walks along the top, past the wall's end
        ASSERT_TRUE(agent->SetDestination(goal));
        Frames(1);
        ASSERT_FALSE(InWall(agent->position()));
    }
    Seconds(3.0);
    EXPECT_LT(DistanceTo(agent, goal), 0.1f);

    // A jump to the far side of the wall is planned afresh, round it.
    ASSERT_TRUE(agent->SetDestination({5, -5}));
    Seconds(6.0);
    EXPECT_LT(DistanceTo(agent, {5, -5}), 0.1f);
}

TEST_F(NavigationTest, ADestinationFollowedInSmallStepsLandsWhereASearchWouldPutIt) {
    // Consecutive destinations mostly stay inside the polygon of the last one; wherever
    // they go (across polygon edges, along and into the wall, off the floor), the point
    // walked to must be the mesh's nearest point, as a fresh search finds it.
    NavAgent* agent = Agent({-8, -5});
    int compared = 0;
    for (float y : {-5.5f, -4.0f, 0.3f, 4.0f, 5.9f, 6.4f}) {
        for (float x = -10.6f; x <= 10.6f; x += 0.037f) {
            const Vec2 goal{x, y};
            Vec2 nearest;
            const bool onMesh = NavMesh::FindNearestPoint(goal, &nearest);
            ASSERT_EQ(agent->SetDestination(goal), onMesh) << x << ", " << y;
            if (!onMesh) continue;
            ASSERT_EQ(agent->destination().x, nearest.x) << x << ", " << y;
            ASSERT_EQ(agent->destination().y, nearest.y) << x << ", " << y;
            ++compared;
        }
    }
    EXPECT_GT(compared, 3000);
}

TEST_F(NavigationTest, StoppedAgentHaltsKeepsItsDestinationAndWalksOnWhenResumed) {
    NavAgent* agent = Agent({-8, -5});
    const Vec2 goal{-2, -5};
    ASSERT_TRUE(agent->SetDestination(goal));
    Seconds(0.5);
    agent->Stop();
    EXPECT_TRUE(agent->isStopped());
    Seconds(0.5);  // time to slow down
    const Vec2 halted = agent->position();
    Seconds(1.0);
    EXPECT_EQ(agent->position(), halted);
    EXPECT_EQ(agent->velocity(), Vec2());
    EXPECT_TRUE(agent->hasDestination());
    EXPECT_GT(DistanceTo(agent, goal), 2.0f);
    EXPECT_NEAR(agent->remainingDistance(), DistanceTo(agent, goal), 0.05f);

    // A new destination while stopped is kept for the resume.
    ASSERT_TRUE(agent->SetDestination({-2, -4}));
    Seconds(0.5);
    EXPECT_EQ(agent->position(), halted);
    agent->Resume();
    EXPECT_FALSE(agent->isStopped());
    Seconds(4.0);
    EXPECT_LT(DistanceTo(agent, {-2, -4}), 0.1f);
}

TEST_F(NavigationTest, DeactivatedAgentLeavesTheCrowdAndComesBackWhereItsObjectStands) {
    NavAgent* walker = Agent({-8, 3});
    NavAgent* other = Agent({-8, -3});
    ASSERT_TRUE(walker->SetDestination({-3, 3}));
    ASSERT_TRUE(other->SetDestination({-3, -3}));
    Seconds(0.5);
    const Vec2 where = walker->position();
    walker->gameObject().SetActive(false);
    EXPECT_EQ(NavCrowd::agentCount(), 1u);
    EXPECT_FALSE(walker->isOnNavMesh());
    EXPECT_FALSE(walker->SetDestination({-3, 3}));
    Seconds(2.0);
    EXPECT_EQ(walker->position(), where);
    EXPECT_LT(DistanceTo(other, {-3, -3}), 0.1f);  // the others walk on

    // Back from the pool at another spot: placed there, with no destination of its old life.
    walker->transform().SetPosition({6.0f, -5.0f, 0.0f});
    walker->gameObject().SetActive(true);
    EXPECT_EQ(NavCrowd::agentCount(), 2u);
    EXPECT_TRUE(walker->isOnNavMesh());
    EXPECT_FALSE(walker->hasDestination());
    Seconds(0.5);
    EXPECT_LT(DistanceTo(walker, {6, -5}), 0.01f);
    ASSERT_TRUE(walker->SetDestination({8, -5}));
    Seconds(2.0);
    EXPECT_LT(DistanceTo(walker, {8, -5}), 0.1f);
}

TEST_F(NavigationTest, ObjectMovedByGameCodeTakesItsAgentAlongAndKeepsWalking) {
    NavAgent* agent = Agent({-8, 0});
    ASSERT_TRUE(agent->SetDestination({-8, 4}));
    Frames(5);
    agent->transform().SetPosition({-5.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_LT(DistanceTo(agent, {-5, 0}), 0.1f);
    Seconds(4.0);
    EXPECT_LT(DistanceTo(agent, {-8, 4}), 0.1f);

    ASSERT_TRUE(agent->Warp({3, 5}));
    EXPECT_EQ(agent->position(), Vec2(3, 5));
    EXPECT_FALSE(agent->hasDestination());
    EXPECT_FALSE(agent->Warp({0, 0}));  // inside the wall
}

TEST_F(NavigationTest, NothingMovesWhileTheGameIsPaused) {
    NavAgent* agent = Agent({-8, 0});
    ASSERT_TRUE(agent->SetDestination({-4, 0}));
    Seconds(0.3);
    const Vec2 at = agent->position();
    engine::Time::SetTimeScale(0.0f);
    Seconds(1.0);
    EXPECT_EQ(agent->position(), at);
    engine::Time::SetTimeScale(1.0f);
    Seconds(3.0);
    EXPECT_LT(DistanceTo(agent, {-4, 0}), 0.1f);
}

TEST_F(NavigationTest, WithoutAMeshAgentsStandStillAndSayItOnce) {
    NavMesh::Clear();
    NavAgent* agent = Agent({-5, 0});
    auto countLines = [] {
        int n = 0;
        for (const std::string& line : engine::RecentLogLines())
            n += line.find("there is no navigation mesh") != std::string::npos ? 1 : 0;
        return n;
    };
    const int before = countLines();
    EXPECT_FALSE(agent->SetDestination({5, 0}));
    EXPECT_FALSE(agent->SetDestination({5, 1}));
    EXPECT_FALSE(agent->Warp({5, 1}));
    EXPECT_EQ(countLines(), before + 1);
    Seconds(1.0);
    EXPECT_EQ(agent->position(), Vec2(-5, 0));
    EXPECT_FALSE(agent->isOnNavMesh());
}

TEST_F(NavigationTest, NewStageMeshTakesTheActiveAgentsAlong) {
    NavAgent* a = Agent({-5, 0});
    NavAgent* b = Agent({5, 0});
    ASSERT_TRUE(a->SetDestination({-5, 5}));
    // The next stage: a floor further right with no wall; agent a now stands off it.
    ASSERT_TRUE(NavMesh::Build({{0, -6}, {20, -6}, {20, 6}, {0, 6}}));
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasDestination());  // its old destination is nowhere on the new floor
    EXPECT_TRUE(b->isOnNavMesh());
    EXPECT_TRUE(b->SetDestination({15, 0}));
    EXPECT_FALSE(b->SetDestination({-5, 0}));
    Seconds(5.0);
    EXPECT_LT(DistanceTo(b, {15, 0}), 0.1f);
    // Placed on the new floor, the other one walks too.
    a->transform().SetPosition({3.0f, 3.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(a->SetDestination({3, -3}));

    // A failed build leaves no mesh rather than the old one.
    EXPECT_FALSE(NavMesh::Build({{0, 0}, {1, 0}}));
    EXPECT_FALSE(NavMesh::ready());
    EXPECT_FALSE(b->SetDestination({15, 1}));
}

TEST_F(NavigationTest, CrowdHoldsMoreAgentsThanItsFirstCapacity) {
    std::vector<NavAgent*> agents;
    const int count = NavCrowd::kInitialCapacity + 40;
    for (int i = 0; i < count; ++i)
        agents.push_back(Agent({-9.5f + 0.35f * static_cast<float>(i % 24), -5.5f + 0.5f * static_cast<float>(i / 24)}));
    EXPECT_GE(NavCrowd::capacity(), count);
    EXPECT_EQ(std::count_if(agents.begin(), agents.end(), [](NavAgent* a) { return a->isOnNavMesh(); }), count);
    EXPECT_TRUE(agents.back()->SetDestination({8, 0}));
    Frames(10);
    EXPECT_GT(agents.back()->velocity().Magnitude(), 0.0f);
}

}  // namespace

namespace {

TEST_F(NavigationTest, QuittingWithAgentsStillInTheSceneEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            for (int i = 0; i < 20; ++i) Agent({-8.0f, -5.0f + 0.5f * static_cast<float>(i)})->SetDestination({8, 0});
            Frames(3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

// Halted agents rest: the crowd no longer moves them, yet walkers still keep out of
// their way, and they walk again the moment they are asked to.
TEST_F(NavigationTest, AHaltedAgentRestsInPlaceAndWalkersStillGoRoundIt) {
    NavAgent* standing = Agent({-6, 2});
    ASSERT_TRUE(standing->SetDestination({-6, 3}));
    Seconds(0.2);
    standing->Stop();
    Seconds(1.0);  // slows to a halt, then rests
    ASSERT_TRUE(standing->isResting());
    EXPECT_EQ(NavCrowd::restingCount(), 1u);
    EXPECT_TRUE(standing->isOnNavMesh());
    EXPECT_NEAR(standing->remainingDistance(), DistanceTo(standing, {-6, 3}), 0.05f);
    const Vec2 spot = standing->position();

    // A walker whose straight line runs through the resting one.
    NavAgent* walker = Agent({-9, spot.y});
    ASSERT_TRUE(walker->SetDestination({-3, spot.y}));
    float closest = 100.0f;
    for (int i = 0; i < 60 * 5; ++i) {
        Frames(1);
        closest = std::min(closest, (walker->position() - standing->position()).Magnitude());
    }
    EXPECT_GT(closest, 0.45f) << "the walker went round, not through (radii 0.3 + 0.3)";
    EXPECT_LT(DistanceTo(walker, {-3, spot.y}), 0.1f);
    EXPECT_EQ(standing->position(), spot) << "a resting agent is never pushed";
    EXPECT_FALSE(walker->isResting()) << "arrived, but still holding its destination";
    walker->Stop();
    Seconds(0.5);
    EXPECT_TRUE(walker->isResting());

    // Asked to walk again, it wakes and gets there.
    standing->Resume();
    EXPECT_FALSE(standing->isResting());
    Seconds(2.0);
    EXPECT_LT(DistanceTo(standing, {-6, 3}), 0.1f);
}

TEST_F(NavigationTest, ARestingAgentMovedByGameCodeIsPlacedThereAndRestsAgain) {
    NavAgent* agent = Agent({-6, 0});
    agent->ResetPath();
    Seconds(0.2);
    ASSERT_TRUE(agent->isResting());
    agent->transform().SetPosition({-7, -3, 0});  // a knock-back
    Frames(1);
    EXPECT_EQ(agent->position(), Vec2(-7, -3));
    Frames(1);
    EXPECT_TRUE(agent->isResting());
    ASSERT_TRUE(agent->SetDestination({-7, 3}));
    EXPECT_FALSE(agent->isResting());
    Seconds(3.0);
    EXPECT_LT(DistanceTo(agent, {-7, 3}), 0.1f);
}

}  // namespace
