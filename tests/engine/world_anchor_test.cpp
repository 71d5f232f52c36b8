// A world object kept under an interface element: it follows the camera, the screen
// size and the element, and stays put while the element is gone.

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/world_anchor.h"
#include "support/engine/test_world.h"

namespace {

using namespace engine;

class WorldAnchorTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Renderer::Install();
        Canvas::SetScreenSize({1080, 1920});
        camera_ = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera_->orthographicSize = 5;  // the view is 10 world units tall
        auto* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>()->sortingOrder = 5000;
        // A counter of the top bar: 100 x 100, its centre 100 units in from the top
        // right corner.
        counter_ = GameObject::Create("GoldCounter", canvasObject);
        auto* rt = counter_->AddComponent<RectTransform>();
        rt->SetAnchors({1, 1}, {1, 1});
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = {-100, -100};
        rt->sizeDelta = {100, 100};
        target_ = GameObject::Create("GoldTarget");
        target_->transform().SetPosition({0, 0, 7});
        anchor_ = target_->AddComponent<WorldAnchor>();
        anchor_->SetElement(counter_);
    }

    Vec3 at() const { return target_->transform().position(); }
    void ExpectAt(Vec2 want, const char* what) const {
        EXPECT_NEAR(at().x, want.x, 1e-3f) << what;
        EXPECT_NEAR(at().y, want.y, 1e-3f) << what;
        EXPECT_FLOAT_EQ(at().z, 7.0f) << what << ": the object keeps its own depth";
    }

    Camera* camera_ = nullptr;
    GameObject* counter_ = nullptr;
    GameObject* target_ = nullptr;
    WorldAnchor* anchor_ = nullptr;
};

// On 1080 x 1920 the view is 5.625 x 10 units; the counter's centre (980, 1820) is at
// x = -2.8125 + 980 / 1080 * 5.625, y = -5 + 1820 / 1920 * 10.
constexpr Vec2 kCounterOnTallScreen{2.291667f, 4.479167f};

TEST_F(WorldAnchorTest, StandsUnderTheElementAndFollowsTheCamera) {
    ExpectAt(kCounterOnTallScreen, "placed when the element is set");
    camera_->transform().SetPosition({3, -2, -10});
    Frames(1);
    ExpectAt(kCounterOnTallScreen + Vec2{3, -2}, "after the camera moved");

    // The element itself moves (a layout or a tween): the object goes with it.
    counter_->GetComponent<RectTransform>()->anchoredPosition = {-100 - 108, -100};
    Frames(1);
    ExpectAt(kCounterOnTallScreen + Vec2{3 - 0.5625f, -2}, "after the element moved");
}

TEST_F(WorldAnchorTest, FollowsTheElementWhenTheScreenChangesSize) {
    // A longer phone: the canvas keeps its width, the top bar moves up, and the view
    // narrows to 4.5 x 10 units. The centre (980, 2300) is at
    // x = -2.25 + 980 / 1080 * 4.5, y = -5 + 2300 / 2400 * 10.
    Canvas::SetScreenSize({1080, 2400});
    Frames(1);
    ExpectAt({1.833333f, 4.583333f}, "on 1080 x 2400");
    // Half the pixels, same shape: the same world point.
    Canvas::SetScreenSize({540, 960});
    Frames(1);
    ExpectAt(kCounterOnTallScreen, "on 540 x 960");
}

TEST_F(WorldAnchorTest, AnInactiveOrDestroyedElementLeavesTheObjectWhereItWas) {
    counter_->SetActive(false);
    camera_->transform().SetPosition({3, -2, -10});
    Frames(2);
    ExpectAt(kCounterOnTallScreen, "element inactive");
    counter_->SetActive(true);
    Frames(1);
    ExpectAt(kCounterOnTallScreen + Vec2{3, -2}, "element active again");

    GameObject::Destroy(counter_);
    Frames(1);
    EXPECT_EQ(anchor_->element(), nullptr);
    camera_->transform().SetPosition({0, 0, -10});
    Frames(2);
    ExpectAt(kCounterOnTallScreen + Vec2{3, -2}, "element destroyed");
    EXPECT_FALSE(anchor_->Place());
}

}  // namespace
