// Scrolling the main screen's view: the drag raises and lowers it within its limits,
// the lock holds it still without losing track of the finger, and a missing view is a
// log line.

#include "ui/feedback/screen_scroll_ctr.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "support/game_world.h"

namespace {

using engine::GameObject;

class ScreenScroll : public testing_support::GameWorld {
protected:
    /// One frame with pointer 0 down at (540, y).
    static void FingerAt(float y) {
        engine::Input::InjectPointer(0, {540.0f, y}, true);
        Frames(1);
    }
    static void Lift() {
        engine::Input::InjectPointer(0, {540.0f, 0.0f}, false);
        Frames(1);
    }
};

TEST_F(ScreenScroll, DraggingMovesTheViewByTheDragAndTheFrameTime) {
    auto* view = GameObject::Create("View");
    auto* rt = view->AddComponent<engine::RectTransform>();
    rt->anchoredPosition = {20.0f, 0.0f};
    auto* scroll = view->AddComponent<ScreenScrollCtr>();
    FingerAt(1000);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 0.0f) << "the press only marks the finger";
    FingerAt(940);  // 60 px down in 1/60 s: 0.5 x 60 / 60 = 0.5 world units up
    EXPECT_NEAR(scroll->PositionY(), 0.5f, 1e-4f);
    EXPECT_NEAR(rt->anchoredPosition.y, 50.0f, 1e-2f) << "100 canvas units to a world unit";
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 20.0f);
    FingerAt(1000);
    EXPECT_NEAR(scroll->PositionY(), 0.0f, 1e-4f);
    Lift();

    // The limits, either way, with the default -0.5 ... 4.
    struct Case {
        float to;
        float limit;
    };
    for (const Case& c : {Case{-2000.0f, 4.0f}, Case{4000.0f, -0.5f}}) {
        FingerAt(1000);
        for (int i = 0; i < 20; ++i) FingerAt(1000 + (c.to - 1000) * (i + 1) / 20.0f);
        EXPECT_FLOAT_EQ(scroll->PositionY(), c.limit);
        Lift();
    }

    ScreenScrollCtr::SetResetPos();
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 0.0f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 20.0f);
}

TEST_F(ScreenScroll, AWorldObjectMovesInWorldUnits) {
    auto* view = GameObject::Create("Scenery");
    view->transform().SetPosition({3.0f, 1.0f, 0.0f});
    view->AddComponent<ScreenScrollCtr>();
    FingerAt(1000);
    FingerAt(940);
    EXPECT_NEAR(view->transform().position().y, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(view->transform().position().x, 3.0f);
    Lift();
}

TEST_F(ScreenScroll, TheLockHoldsTheViewAndTheFingerIsStillFollowed) {
    auto* view = GameObject::Create("View");
    view->AddComponent<engine::RectTransform>();
    auto* scroll = view->AddComponent<ScreenScrollCtr>();
    FingerAt(1000);
    ScreenScrollCtr::SetLockScroll(true);
    ScreenScrollCtr::SetLockScroll(true);
    FingerAt(500);
    EXPECT_FLOAT_EQ(scroll->PositionY(), 0.0f);
    ScreenScrollCtr::SetLockScroll(false);
    FingerAt(400);
    EXPECT_FLOAT_EQ(scroll->PositionY(), 0.0f) << "one lock is still held";
    ScreenScrollCtr::SetLockScroll(false);
    ScreenScrollCtr::SetLockScroll(false);  // one more than was taken: ignored
    EXPECT_EQ(ScreenScrollCtr::LockCount(), 0);
    // Only the move after the lock ended counts, not the 600 px dragged under it.
    FingerAt(340);
    EXPECT_NEAR(scroll->PositionY(), 0.5f, 1e-4f);
    ScreenScrollCtr::SetLockScroll(true);
    EXPECT_TRUE(ScreenScrollCtr::_isLock) << "a surplus release did not eat a later lock";
    Lift();
}

TEST_F(ScreenScroll, NoViewInTheSceneIsALogLine) {
    ScreenScrollCtr::SetResetPos();
    EXPECT_EQ(testing_support::CountLogLines("there is no scrolled view"), 1);
    FingerAt(1000);
    Lift();
}

}  // namespace
