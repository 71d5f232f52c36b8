/*
 * Checks the small components that dress the battlefield: draw order by height, random tree idles,
 * effects that end themselves, spinning, the walkable surface and images named after their
 * objects. Each test builds bare objects, adds the component under test and runs frames, then
 * reads the result from the neighbouring renderer, canvas, transform or image. Settings are
 * written before the first frame, since several components do their work once it runs. The
 * navigation mesh and the sprite registry are reached through static calls rather than through an
 * object.
 */
#include "ui/battle/scenery.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "support/game_world.h"
#include "ui/battle/de.h"

namespace {

class Scenery : public testing_support::GameWorld {};

TEST_F(Scenery, DrawOrderFollowsTheHeightWithTiesToEven) {
    struct Case {
        float y;
        int order;
    };
    // The order is 500 minus 100 times the height, rounded with halves going to the even number:
    // 0.005 gives 499.5 and so 500, 0.015 gives 498.5 and so 498, and 4.994 gives 0.6 and so 1.
    // Lower objects get higher orders and are drawn in front.
    for (const Case c : {Case{2.5f, 250}, Case{0.005f, 500}, Case{0.0f, 500}, Case{-1.0f, 600}, Case{0.015f, 498},
                         Case{4.994f, 1}})
        EXPECT_EQ(SetOrderDecosCtr::OrderFor(c.y), c.order) << c.y;

    auto* tree = engine::GameObject::Create("Tree");
    tree->transform().SetPosition({3, 2.5f, 0});
    auto* sprite = tree->AddComponent<engine::SpriteRenderer>();
    tree->AddComponent<SetOrderDecosCtr>();
    auto* sign = engine::GameObject::Create("Sign");
    sign->transform().SetPosition({0, 0.005f, 0});
    auto* canvas = sign->AddComponent<engine::Canvas>();
    // With the switch off, the order goes to the object's Canvas instead of a SpriteRenderer.
    sign->AddComponent<SetOrderDecosCtr>()->_isSpriteRenderer = false;
    Frames(1);
    EXPECT_EQ(sprite->sortingOrder, 250);
    EXPECT_EQ(canvas->sortingOrder, 500);
}

TEST_F(Scenery, TreesPickOneOfFiveIdlesEachTimeTheyAppear) {
    auto* tree = engine::GameObject::Create("Tree");
    auto* anim = tree->AddComponent<engine::Animator>();
    std::set<std::string> played;
    for (int i = 0; i < 5; ++i) {
        const std::string name = "idle" + std::to_string(i);
        // The name is captured by copy because it ends with each turn of the loop. The trigger
        // only records that it was played and returns no tweens.
        anim->AddTrigger(name, [&played, name](engine::GameObject&) {
            played.insert(name);
            return std::vector<engine::Tween>{};
        });
    }
    tree->AddComponent<decoTreeSetRandomAnimCtr>();
    // Each switch off and on makes the tree appear again. With an even choice among five, missing
    // a given idle 200 times has a chance of 0.8 to the power 200, so the test does not fail by
    // bad luck.
    for (int i = 0; i < 200; ++i) {
        tree->SetActive(false);
        tree->SetActive(true);
    }
    EXPECT_EQ(played.size(), 5u);
}

TEST_F(Scenery, ASelfEndingEffectHidesItsParentOnceItsParticlesAreDone) {
    auto* holder = engine::GameObject::Create("FxDie");
    auto* fx = engine::GameObject::Create("Burst", holder);
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    ps->duration = 0.1f;
    ps->bursts = {{0.0f, 12}};
    // All 12 particles start at time 0 and live at most 0.3 seconds. Five frames, about 0.08
    // seconds, still find them alive; half a second more finds them gone.
    ps->startLifetime = {0.2f, 0.3f};
    ps->Play();
    auto* de = fx->AddComponent<DE>();
    de->obParent = holder;
    Frames(5);
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_FALSE(ps->particles().empty());
    Seconds(0.5);
    EXPECT_FALSE(holder->activeSelf());
    // The parent is only hidden, so it can be shown again.
    EXPECT_FALSE(holder->destroyed());

    // With del, the effect's own object is destroyed.
    auto* lone = engine::GameObject::Create("Spark");
    auto* ps2 = lone->AddComponent<engine::ParticleSystem>();
    ps2->duration = 0.05f;
    ps2->bursts = {{0.0f, 3}};
    ps2->startLifetime = {0.1f, 0.1f};
    ps2->Play();
    lone->AddComponent<DE>()->del = true;
    // The number is taken while the object lives, because the pointer must not be used after its
    // destruction.
    const int id = lone->GetInstanceID();
    Seconds(0.4);
    EXPECT_FALSE(engine::IsObjectAlive(id));
}

TEST_F(Scenery, RotateSpinsAboutTheVerticalAxisByGameTime) {
    auto* coin = engine::GameObject::Create("Coin");
    auto* spin = coin->AddComponent<Rotate>();
    Seconds(0.9);  // 54 frames: about 90 degrees
    EXPECT_NEAR(spin->angle.y, 90.0f, 2.0f);
    // The spin shows as the width shrinking with the cosine of the angle: zero at 90 degrees, and
    // about 0.035 when two degrees off, which fits the tolerance.
    EXPECT_NEAR(coin->transform().localScale().x, 0.0f, 0.04f);
    // At a time scale of 0 frames still run but no game time passes, so the angle must stay put.
    engine::Time::SetTimeScale(0.0f);
    const float before = spin->angle.y;
    Seconds(1);
    EXPECT_FLOAT_EQ(spin->angle.y, before);
}

TEST_F(Scenery, FunctionAnimationHidesItsObject) {
    auto* o = engine::GameObject::Create("Flash");
    o->AddComponent<FunctionAnimationCtr>()->SetHiden();
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace

#include "engine/navigation/nav_mesh.h"
#include "ui/battle/sf_reset.h"

namespace {

TEST_F(Scenery, TheWalkableSurfaceBuildsTheStageMeshAndHidesItself) {
    auto* ground = engine::GameObject::Create("Ground");
    ground->transform().SetPosition({10, 0, 0});
    auto* drawing = ground->AddComponent<engine::SpriteRenderer>();
    auto* surface = ground->AddComponent<sfReset>();
    surface->floor = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    // Outlines are local to the ground at x = 10: the floor covers world x from 5 to 15 and the
    // hole from 9 to 11.
    surface->holes = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    Frames(1);
    ASSERT_TRUE(surface->built());
    EXPECT_FALSE(drawing->enabled);
    EXPECT_TRUE(engine::NavMesh::FindNearestPoint({13, 3}));  // on the floor, in world units
    // The straight line from 7 to 13 is 6 long but crosses the hole; the way round its corners is
    // about 6.47.
    EXPECT_GT(engine::NavMesh::PathLength({7, 0}, {13, 0}), 6.0f);  // around the obstacle

    // With no floor outline there is nothing to build, and Build reports it by returning false.
    auto* broken = engine::GameObject::Create("Nothing")->AddComponent<sfReset>();
    EXPECT_FALSE(broken->Build());
}

}  // namespace

#include "engine/render/sprite_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

TEST_F(Scenery, ImagesTakeTheirObjectsNameAndTheSpritesOwnSize) {
    engine::SpriteRegistry::SetNativeSize("icon/sword", {64, 48});
    auto* o = engine::GameObject::Create("icon/sword");
    auto* rt = o->AddComponent<engine::RectTransform>();
    auto* img = o->AddComponent<engine::Image>();
    // By default the object's own name wins over spr_name, and the image takes the sprite's
    // registered size.
    o->AddComponent<sprAtlatCtr>()->spr_name = "ignored";
    Frames(1);
    EXPECT_EQ(img->sprite, "icon/sword");
    EXPECT_EQ(rt->sizeDelta, (engine::Vec2{64, 48}));

    auto* keep = engine::GameObject::Create("Frame");
    auto* keepRt = keep->AddComponent<engine::RectTransform>();
    keepRt->sizeDelta = {10, 10};
    auto* keepImg = keep->AddComponent<engine::Image>();
    auto* named = keep->AddComponent<sprAtlatCtr>();
    // Both switches are off: the sprite comes from spr_name, and the 10 by 10 size stays although
    // the sprite is 64 by 48.
    named->autoSetName = false;
    named->setNtSize = false;
    named->spr_name = "icon/sword";
    Frames(1);
    EXPECT_EQ(keepImg->sprite, "icon/sword");
    EXPECT_EQ(keepRt->sizeDelta, (engine::Vec2{10, 10}));
    // The registry is static, so the size registered here would otherwise last into later tests.
    engine::SpriteRegistry::Reset();
}

}  // namespace
