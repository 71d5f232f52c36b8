/*
 * Drives the battle camera rig through its static calls and reads the result back with GetPos. Ini
 * puts the rig on the tagged hero at once, before a frame has run; later moves need frames to
 * show. SetMaxCamera then limits how far it follows.
 */
#include "ui/battle/vc_ctr.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/render/renderer.h"
#include "support/game_world.h"

namespace {

class BattleCamera : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        engine::Renderer::Install();  // the camera follows in the frame's late phase
    }
};

TEST_F(BattleCamera, FollowsTheHeroInsideTheStageBounds) {
    auto* rig = engine::GameObject::Create("BattleCamera")->AddComponent<vcCtr>();
    rig->_camera->orthographicSize = 2.0f;
    rig->_camera->SetScreenSizeOverride({1080, 1920});
    auto* hero = engine::GameObject::Create("Hero");
    hero->SetTag("Player");
    hero->transform().SetPosition({3, 1, 0});
    vcCtr::Ini();
    EXPECT_EQ(vcCtr::GetPos().xy(), (engine::Vec2{3, 1}));

    // Bounds 10 wide, 8 tall around the origin; the view is 2.25 by 4.
    vcCtr::SetMaxCamera({{-5, -4}, {5, -4}, {5, 4}, {-5, 4}});
    hero->transform().SetPosition({9, 9, 0});
    Frames(2);
    const engine::Vec3 p = vcCtr::GetPos();
    // The hero at (9, 9) is outside, so the centre stops half a view short of each edge: x = 5 -
    // 2.25 / 2 = 3.875, y = 4 - 4 / 2 = 2.
    EXPECT_NEAR(p.x, 5.0f - 1.125f, 1e-3f);
    EXPECT_NEAR(p.y, 4.0f - 2.0f, 1e-3f);
}

TEST_F(BattleCamera, WithoutAHeroOrARigNothingMoves) {
    vcCtr::Ini();  // no rig: logged, nothing else
    EXPECT_EQ(vcCtr::GetPos(), engine::Vec3{});
    engine::GameObject::Create("BattleCamera")->AddComponent<vcCtr>();
    vcCtr::Ini();
    Frames(1);
    EXPECT_EQ(vcCtr::GetPos(), engine::Vec3{});
}

}  // namespace
