/*
 * Drives the 2D physics through game objects and compares overlap queries and body movement with
 * positions worked out by hand. Objects get colliders and, where they should move, a rigidbody; a
 * test then either queries at once or advances frames so that the physics step runs and writes
 * positions back to the transforms. Queries are compared by object name, which makes the order of
 * the answers part of the check.
 */
#include "engine/physics/physics2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time.h"
#include "support/engine/test_world.h"

using engine::CircleCollider2D;
using engine::EdgeCollider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::PolygonCollider2D;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

namespace {

class PhysicsTest : public testing_support::TestWorld {
protected:
    // A character has no rigidbody and its circle is a trigger: overlap queries find it, but it
    // does not block a moving body.
    static GameObject* Character(const std::string& name, Vec2 at, float radius = 0.3f,
                                 const std::string& tag = "Enemie") {
        GameObject* o = GameObject::Create(name);
        o->SetTag(tag);
        o->transform().SetPosition({at.x, at.y, 0.0f});
        o->AddComponent<CircleCollider2D>(radius, true);
        return o;
    }
    // Keeps the order of the answers, so a comparison with a NameList fails on a changed order as
    // well as on a missing or repeated name.
    static std::vector<std::string> NamesOf(const std::vector<GameObject*>& objects) {
        std::vector<std::string> names;
        for (GameObject* o : objects) names.push_back(o->name());
        return names;
    }
    static std::vector<std::string> Hits(Vec2 center, float radius) {
        return NamesOf(Physics2D::OverlapCircleAll(center, radius));
    }
    /// A dynamic hero body with a solid circle.
    static GameObject* Hero(Vec2 at, float radius = 0.25f) {
        GameObject* o = GameObject::Create("hero");
        o->SetTag("Player");
        o->transform().SetPosition({at.x, at.y, 0.0f});
        o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>(radius, false);
        return o;
    }
};

using NameList = std::vector<std::string>;

TEST_F(PhysicsTest, OverlapCircleAnswersEveryObjectWhoseColliderTouchesTheCircle) {
    Character("near", {1.0f, 0.0f});
    Character("touching", {0.0f, 1.3f});  // 1.0 + 0.3: just touching
    Character("far", {2.0f, 0.0f});
    GameObject* both = Character("twoColliders", {-1.0f, 0.0f});
    // Both circles touch the query, yet the object is expected once: answers are per object, not
    // per collider.
    both->AddComponent<CircleCollider2D>(0.5f, true);
    GameObject* wall = GameObject::Create("wall");
    // The polygon's top edge lies at y = -0.9, just inside the query circle's reach of 1.0.
    wall->AddComponent<PolygonCollider2D>(std::vector<Vec2>{{-0.2f, -2.0f}, {0.2f, -2.0f}, {0.2f, -0.9f}, {-0.2f, -0.9f}});

    EXPECT_EQ(Hits({0, 0}, 1.0f), (NameList{"near", "touching", "twoColliders", "wall"}));
    EXPECT_EQ(Hits({2.0f, 0.0f}, 0.0f), (NameList{"far"}));  // a point inside a circle
    // A negative radius gives an empty answer, while a radius of zero above still works as a point
    // test.
    EXPECT_TRUE(Hits({0, 0}, -1.0f).empty());
    // The caller keeps what it wants by tag.
    int enemies = 0;
    for (GameObject* o : Physics2D::OverlapCircleAll({0, 0}, 1.0f)) enemies += o->CompareTag("Enemie") ? 1 : 0;
    // near, touching and twoColliders carry the tag; the wall is found too but was given no tag.
    EXPECT_EQ(enemies, 3);
}

TEST_F(PhysicsTest, InactiveObjectsAreNotAnsweredAndComeBackWhenActivated) {
    GameObject* a = Character("a", {0.5f, 0.0f});
    GameObject* parent = GameObject::Create("group");
    GameObject* b = Character("b", {-0.5f, 0.0f});
    b->SetParent(parent);

    a->SetActive(false);
    // b is switched off through its parent, a directly. The collider count of zero below shows
    // that both ways take colliders out of the physics world instead of filtering them from the
    // answers.
    parent->SetActive(false);
    EXPECT_TRUE(Hits({0, 0}, 1.0f).empty());
    EXPECT_EQ(Physics2D::colliderCount(), 0u);

    // Moved while in the pool, then taken out: found where it now stands.
    a->transform().SetPosition({5.0f, 5.0f, 0.0f});
    a->SetActive(true);
    parent->SetActive(true);
    EXPECT_EQ(Hits({0, 0}, 1.0f), (NameList{"b"}));
    EXPECT_EQ(Hits({5, 5}, 0.1f), (NameList{"a"}));

    GameObject::Destroy(b);
    // No frame passes after Destroy, so the object must be gone from queries at once.
    EXPECT_TRUE(Hits({0, 0}, 1.0f).empty());
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectAndItsParents) {
    GameObject* unit = Character("unit", {0.0f, 0.0f});
    // No frame runs between this move and the queries, so a collider must follow its transform
    // without waiting for a physics step.
    unit->transform().SetPosition({3.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Hits({0, 0}, 0.5f).empty());
    EXPECT_EQ(Hits({3, 0}, 0.1f), (NameList{"unit"}));

    GameObject* squad = GameObject::Create("squad");
    unit->SetParent(squad);
    // The squad stood at the origin when the unit joined it at (3, 0), so moving the squad by (0,
    // -3) brings the unit to (3, -3).
    squad->transform().SetPosition({0.0f, -3.0f, 0.0f});
    EXPECT_EQ(Hits({3, -3}, 0.1f), (NameList{"unit"}));

    // A doubled scale doubles the circle.
    squad->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // Scaling the parent also moves the child, from (3, -3) to (6, -3), so the centre is read
    // back. The radius grows from 0.3 to 0.6, which puts the point at 0.55 inside and the one at
    // 0.65 outside.
    const Vec3 at = unit->transform().position();
    EXPECT_EQ(Hits({at.x + 0.55f, at.y}, 0.0f), (NameList{"unit"}));
    EXPECT_TRUE(Hits({at.x + 0.65f, at.y}, 0.0f).empty());
}

TEST_F(PhysicsTest, ConcaveWallIsFilledOnlyWhereItsOutlineIs) {
    // An L: the notch at the upper right is open.
    GameObject* wall = GameObject::Create("L");
    wall->AddComponent<PolygonCollider2D>(
        std::vector<Vec2>{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    struct Case { Vec2 point; bool inside; };
    // (1.5, 1.5) lies in the notch but within the convex hull of the outline, whose slanting side
    // runs from (3, 1) to (1, 3). A collider that filled the hull would wrongly answer it.
    for (const Case& c : {Case{{0.5f, 0.5f}, true}, Case{{2.5f, 0.5f}, true}, Case{{0.5f, 2.5f}, true},
                          Case{{2.0f, 2.0f}, false}, Case{{1.5f, 1.5f}, false}, Case{{-0.5f, 0.5f}, false}}) {
        EXPECT_EQ(!Physics2D::OverlapCircleAll(c.point, 0.0f).empty(), c.inside)
            << "at " << c.point.x << ", " << c.point.y;
    }
}

TEST_F(PhysicsTest, BodyMovesByItsVelocityInThePhysicsStepAndWritesItsPositionBack) {
    GameObject* hero = Hero({0.0f, 0.0f});
    auto* rb = hero->GetComponent<Rigidbody2D>();
    rb->SetVelocity({2.0f, -1.0f});
    Seconds(1.0);
    EXPECT_NEAR(hero->transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(hero->transform().position().y, -1.0f, 1e-3f);
    // The query sees the hero where it went.
    EXPECT_EQ(Hits({2.0f, -1.0f}, 0.1f), (NameList{"hero"}));

    // Paused game: no physics step, no movement.
    engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(hero->transform().position().x, 2.0f, 1e-3f);
    engine::Time::SetTimeScale(1.0f);

    // Game code places the hero elsewhere: the body goes on from there.
    hero->transform().SetPosition({-4.0f, 0.0f, 0.0f});
    // Half a second at speed 1 from -4 ends at -3.5. A body that ignored the new transform
    // position would go on from x = 2 and end near 2.5.
    rb->SetVelocity({1.0f, 0.0f});
    Seconds(0.5);
    EXPECT_NEAR(hero->transform().position().x, -3.5f, 1e-3f);
}

TEST_F(PhysicsTest, WallsStopTheBodyWhileCharactersAndTriggersLetItThrough) {
    GameObject* wall = GameObject::Create("wall");
    wall->transform().SetPosition({3.0f, 0.0f, 0.0f});
    wall->AddComponent<PolygonCollider2D>(std::vector<Vec2>{{0, -5}, {1, -5}, {1, 5}, {0, 5}});
    GameObject* enemy = Character("enemy", {1.5f, 0.0f});  // a trigger on the way
    GameObject* ally = Hero({1.0f, 0.0f});                  // another solid body on the way
    ally->SetName("ally");
    GameObject* hero = Hero({0.0f, 0.0f});
    // Unhindered, two seconds at speed 4 would carry the hero to x = 8, well beyond the wall,
    // which spans 3 to 4.
    hero->GetComponent<Rigidbody2D>()->SetVelocity({4.0f, 0.0f});

    float furthest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // The largest x over the frames is kept because a body that sank into the wall and was
        // pushed out again would still end at the right place.
        furthest = std::max(furthest, hero->transform().position().x);
    }
    // Stopped by the wall's face at x = 3, a radius short of it; never through.
    EXPECT_NEAR(hero->transform().position().x, 2.75f, 0.02f);
    EXPECT_LE(furthest, 2.76f);
    EXPECT_NEAR(hero->transform().position().y, 0.0f, 1e-3f);
    // Nobody was pushed.
    EXPECT_EQ(enemy->transform().position(), Vec3(1.5f, 0.0f, 0.0f));
    // Compared exactly: even a slight shove from the hero passing through would show.
    EXPECT_EQ(ally->transform().position(), Vec3(1.0f, 0.0f, 0.0f));

    // Pushing diagonally into the wall slides along it.
    hero->GetComponent<Rigidbody2D>()->SetVelocity({2.0f, 2.0f});
    Seconds(1.0);
    // The x part of the velocity is blocked while the y part carries on, 2 units in one second.
    // The wall reaches up to y = 5, so its end plays no part.
    EXPECT_NEAR(hero->transform().position().x, 2.75f, 0.02f);
    EXPECT_NEAR(hero->transform().position().y, 2.0f, 0.05f);
}

TEST_F(PhysicsTest, StageBoundaryLoopKeepsTheHeroInsideWhateverItsWinding) {
    for (bool clockwise : {false, true}) {
        // Each winding needs an empty world, or the first pass's boundary and hero would still be
        // there in the second.
        testing_support::ResetAll();
        std::vector<Vec2> outline{{-5, -3}, {5, -3}, {5, 3}, {-5, 3}};
        if (clockwise) std::reverse(outline.begin(), outline.end());
        GameObject::Create("bounds")->AddComponent<EdgeCollider2D>(outline, true);
        GameObject* hero = Hero({0.0f, 0.0f});
        // Two seconds at this speed would cover 40 units each way, so the boundary must hold
        // against a fast body. It comes to rest in the lower left corner, a radius of 0.25 from
        // both edges: -5 + 0.25 = -4.75 and -3 + 0.25 = -2.75.
        hero->GetComponent<Rigidbody2D>()->SetVelocity({-20.0f, -20.0f});
        Seconds(2.0);
        const Vec3 p = hero->transform().position();
        EXPECT_NEAR(p.x, -4.75f, 0.02f) << (clockwise ? "clockwise" : "counter-clockwise");
        EXPECT_NEAR(p.y, -2.75f, 0.02f) << (clockwise ? "clockwise" : "counter-clockwise");
    }
}

TEST_F(PhysicsTest, DeactivatedBodyLeavesTheWorldAndKeepsItsVelocity) {
    GameObject* hero = Hero({0.0f, 0.0f});
    hero->GetComponent<Rigidbody2D>()->SetVelocity({1.0f, 0.0f});
    hero->SetActive(false);
    EXPECT_EQ(Physics2D::bodyCount(), 0u);
    Seconds(1.0);
    // An exact comparison, since a body outside the world is not stepped at all.
    EXPECT_EQ(hero->transform().position().x, 0.0f);
    EXPECT_TRUE(Hits({0, 0}, 1.0f).empty());

    hero->SetActive(true);
    // The velocity is not set again after activation, so the distance of 1 covered here can come
    // only from the one given before.
    Seconds(1.0);
    EXPECT_NEAR(hero->transform().position().x, 1.0f, 1e-3f);
    EXPECT_EQ(Hits({1.0f, 0.0f}, 0.1f), (NameList{"hero"}));
}

}  // namespace

namespace {

// The game may quit with its scene still standing: the objects are freed with the
// engine's statics, and their colliders and bodies must not outlive the physics world.
TEST_F(PhysicsTest, QuittingWithCollidersAndBodiesStillInTheSceneEndsCleanly) {
    // The threadsafe style runs the test binary anew for the child process, so the scene is built
    // there from a fresh start.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit destroys statics but does not unwind the stack or run the fixture's teardown, so
    // the scene is still populated when the statics go. A crash during that destruction would end
    // the child with something other than exit code 0 and fail the test.
    EXPECT_EXIT(
        {
            Hero({0.0f, 0.0f})->GetComponent<Rigidbody2D>()->SetVelocity({1.0f, 0.0f});
            Character("enemy", {1.0f, 0.0f});
            GameObject::Create("bounds")->AddComponent<EdgeCollider2D>(
                std::vector<Vec2>{{-5, -3}, {5, -3}, {5, 3}, {-5, 3}}, true);
            Frames(3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
