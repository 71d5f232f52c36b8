// The camera: view confinement to a polygon, coordinate conversions, following.

#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/camera_follow.h"
#include "engine/camera/view_confiner.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "support/engine/test_world.h"

namespace {

using engine::Camera;
using engine::CameraFollow;
using engine::ConfineViewCentre;
using engine::Vec2;
using engine::Vec3;

/// Whether every corner of the view lies inside the convex polygon (counter-clockwise).
bool ViewInside(const std::vector<Vec2>& poly, Vec2 centre, Vec2 half) {
    // The view is an axis-aligned rectangle given by its centre and half extents. Checking its
    // four corners is enough: a convex polygon that holds them holds everything between them too.
    Vec2 corners[4] = {{centre.x - half.x, centre.y - half.y}, {centre.x + half.x, centre.y - half.y},
                       {centre.x + half.x, centre.y + half.y}, {centre.x - half.x, centre.y + half.y}};
    for (Vec2 c : corners)
        for (size_t i = 0; i < poly.size(); ++i) {
            // The modulo closes the outline, so the last point pairs with the first.
            Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            // The cross product is positive when the corner lies left of the edge a to b, which is
            // the inner side for a counter-clockwise polygon. Given clockwise points, the test
            // would turn round and reject inner corners. The small negative limit lets a corner
            // resting on an edge pass despite float rounding.
            if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < -1e-3f) return false;
        }
    return true;
}

// The centre may move only within the stage shrunk by the half view. With half {4, 3} on the 20 x
// 10 stage that is x 4 to 16 and y 3 to 7, so {30, 30} ends at {16, 7}. A half height of 5 leaves
// the single value y = 5. With a half width of 12 no x fits, so x becomes the middle, 10, while y
// is still clamped from 9 to 7.
TEST(ViewConfiner, KeepsTheViewInsideARectangleAndCentresWhereItDoesNotFit) {
    const std::vector<Vec2> stage = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};
    struct Case {
        const char* what;
        Vec2 half;
        Vec2 desired;
        Vec2 expected;
    } cases[] = {
        {"inside stays", {4, 3}, {10, 5}, {10, 5}},
        {"past the left edge", {4, 3}, {-7, 5}, {4, 5}},
        {"past the upper-right corner", {4, 3}, {30, 30}, {16, 7}},
        {"just fits on one axis", {4, 5}, {2, 9}, {4, 5}},
        {"wider than the stage: centred on x, confined on y", {12, 3}, {2, 9}, {10, 7}},
        {"taller than the stage: centred on y, confined on x", {4, 8}, {-3, 1}, {4, 5}},
        {"bigger on both axes: the middle", {15, 9}, {-3, 1}, {10, 5}},
    };
    for (const Case& c : cases) {
        Vec2 got = ConfineViewCentre(stage, c.half, c.desired);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.what;
    }
}

TEST(ViewConfiner, SlantedOutlineKeepsEveryCornerInsideAndMovesAsLittleAsNeeded) {
    // A diamond, given clockwise on purpose.
    const std::vector<Vec2> diamond = {{0, 10}, {10, 0}, {0, -10}, {-10, 0}};
    // On this diamond the farthest corner fits when (|x| + 2) + (|y| + 1) is at most 10, so a
    // centre is allowed while |x| + |y| is at most 7. Of the desired points only {0, 0} already
    // meets that; the others have to be moved.
    const Vec2 half{2, 1};
    for (Vec2 desired : {Vec2{0, 0}, Vec2{9, 0}, Vec2{0, -12}, Vec2{6, 6}, Vec2{-20, 3}}) {
        Vec2 got = ConfineViewCentre(diamond, half, desired);
        // ViewInside needs counter-clockwise points, so the outline is reversed for the check
        // only. ConfineViewCentre gets the clockwise one and has to cope with either winding.
        std::vector<Vec2> ccw(diamond.rbegin(), diamond.rend());
        EXPECT_TRUE(ViewInside(ccw, got, half)) << desired.x << "," << desired.y;
    }
    // A centre that already fits comes back exactly, without any rounding drift, hence no
    // tolerance here.
    EXPECT_EQ(ConfineViewCentre(diamond, half, {1, 1}), (Vec2{1, 1}));
    // Pushed straight back along the x axis: the right corners touch the edges.
    Vec2 got = ConfineViewCentre(diamond, half, {9, 0});
    EXPECT_NEAR(got.y, 0.0f, 1e-3f);
    EXPECT_NEAR(got.x, 7.0f, 1e-3f);  // corner (x + 2, 1) on the edge x + y = 10
}

// Two points or none enclose no area, so there is nothing to keep the view inside, and the desired
// centre is returned unchanged.
TEST(ViewConfiner, FewerThanThreePointsConfineNothing) {
    std::vector<Vec2> line = {{0, 0}, {5, 5}};
    EXPECT_EQ(ConfineViewCentre(line, {1, 1}, {40, -3}), (Vec2{40, -3}));
    EXPECT_EQ(ConfineViewCentre({}, {1, 1}, {2, 3}), (Vec2{2, 3}));
}

// Gives each test a fresh world, an installed renderer and a portrait screen, on which the
// expected view widths depend.
class CameraTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Renderer::Install();
        engine::Canvas::SetScreenSize({1080, 1920});
    }
    void TearDown() override {
        // The screen size is set through a static call and outlives a test. The conversion test
        // switches to landscape, so the portrait size is put back here.
        engine::Canvas::SetScreenSize({1080, 1920});
        TestWorld::TearDown();
    }
    // The size is half the view's height in world units. The object gets no tag, whatever its
    // name, which the main camera test relies on.
    Camera* MakeCamera(Vec2 at, float size) {
        auto* o = engine::GameObject::Create("Main Camera");
        o->transform().SetPosition({at.x, at.y, -10});
        auto* cam = o->AddComponent<Camera>();
        cam->orthographicSize = size;
        return cam;
    }
};

TEST_F(CameraTest, ConversionsMapTheViewOntoViewportAndScreenAndBack) {
    // Height is 2 * 8 = 16 and width 16 * 1080 / 1920 = 9, so around {10, 5} the view spans x 5.5
    // to 14.5 and y -3 to 13.
    Camera* cam = MakeCamera({10, 5}, 8);  // view 9 x 16 on a 1080 x 1920 screen
    EXPECT_NEAR(cam->viewSize().x, 9.0f, 1e-4f);
    const Vec3 lowerLeft{5.5f, -3, 0}, upperRight{14.5f, 13, 0};
    EXPECT_NEAR(cam->WorldToViewportPoint(lowerLeft).x, 0.0f, 1e-5f);
    EXPECT_NEAR(cam->WorldToViewportPoint(upperRight).y, 1.0f, 1e-5f);
    Vec3 s = cam->WorldToScreenPoint({10, 5, 0});
    EXPECT_NEAR(s.x, 540.0f, 1e-3f);
    EXPECT_NEAR(s.y, 960.0f, 1e-3f);
    s = cam->WorldToScreenPoint(upperRight);
    EXPECT_NEAR(s.x, 1080.0f, 1e-2f);
    EXPECT_NEAR(s.y, 1920.0f, 1e-2f);
    // {-40, 90} lies far outside the view: the conversions must extend past the edges instead of
    // clamping, or the way back would lose the point.
    for (Vec3 p : {Vec3{7.25f, 1.5f, 0}, Vec3{-40, 90, 0}, Vec3{13, 12.5f, 0}}) {
        Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        Vec3 v = cam->ScreenToViewportPoint(cam->WorldToScreenPoint(p));
        EXPECT_NEAR(v.x, cam->WorldToViewportPoint(p).x, 1e-5f);
    }
    // A wider screen widens the view, the height stays the orthographic size.
    engine::Canvas::SetScreenSize({1920, 1080});
    EXPECT_NEAR(cam->viewSize().y, 16.0f, 1e-4f);
    EXPECT_NEAR(cam->viewSize().x, 16.0f * 1920.0f / 1080.0f, 1e-3f);
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedOneAndSkipsInactiveCameras) {
    Camera* first = MakeCamera({0, 0}, 5);
    Camera* tagged = MakeCamera({1, 0}, 5);
    // With no tagged camera, the one created first wins.
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, FollowsItsTargetInTheLatePhaseInsideTheBounds) {
    Camera* cam = MakeCamera({0, 0}, 4);  // view 4.5 x 8
    auto* follow = cam->gameObject().AddComponent<CameraFollow>();
    auto* hero = engine::GameObject::Create("Hero");
    follow->SetTarget(hero);
    follow->SetBoundingShape({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});

    hero->transform().SetPosition({3, 2, 0});
    // Before damping is set, one frame brings the camera exactly onto its target.
    Frames(1);
    EXPECT_EQ(cam->transform().position().xy(), (Vec2{3, 2}));
    EXPECT_FLOAT_EQ(cam->transform().position().z, -10.0f);  // only x and y follow

    // With half extents 2.25 and 4 inside the 20 x 20 square, the centre is held to x within 7.75
    // and y within 6 of the origin, so {9.5, -9} becomes {7.75, -6}.
    hero->transform().SetPosition({9.5f, -9, 0});  // near a corner: the view stops at the edges
    Frames(1);
    EXPECT_NEAR(cam->transform().position().x, 10 - 2.25f, 1e-4f);
    EXPECT_NEAR(cam->transform().position().y, -10 + 4.0f, 1e-4f);

    // Damped: closes in without overshooting, and gets there.
    follow->damping = 0.5f;
    // This target lies within those limits, so the confinement does not hide the damping being
    // measured.
    hero->transform().SetPosition({-5, 0, 0});
    float last = (cam->transform().position().xy() - Vec2{-5, 0}).Magnitude();
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        float d = (cam->transform().position().xy() - Vec2{-5, 0}).Magnitude();
        // Each frame must shorten the distance, and x must stay on the right of the target, so a
        // step that swings past it fails even if it lands closer.
        EXPECT_LT(d, last);
        EXPECT_GT(cam->transform().position().x, -5.0f);
        last = d;
    }
    Frames(60);
    EXPECT_NEAR(cam->transform().position().x, -5.0f, 1e-2f);

    // A target that goes back to its pool is no longer followed.
    hero->SetActive(false);
    Vec3 before = cam->transform().position();
    Frames(5);
    EXPECT_EQ(cam->transform().position(), before);
}

}  // namespace
