// Fitting an image to a reference rectangle's height a tenth of a second of real time
// after it shows.

#include "ui/feedback/resize_image.h"

#include <gtest/gtest.h>

#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "support/game_world.h"

namespace {

using engine::GameObject;

class ResizeImageTest : public testing_support::GameWorld {
protected:
    // The time scale is global and the first test sets it to 0. It goes back to 1 here so that a
    // test run later does not inherit a stopped clock, even when an assertion ended this one
    // early.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        GameWorld::TearDown();
    }
    static engine::RectTransform* Rect(const char* name, engine::Vec2 size) {
        auto* rt = GameObject::Create(name)->AddComponent<engine::RectTransform>();
        rt->sizeDelta = size;
        return rt;
    }
};

TEST_F(ResizeImageTest, TakesTheReferenceHeightAfterATenthOfASecondOfRealTime) {
    engine::Time::SetTimeScale(0.0f);  // a paused game still fits its images
    engine::RectTransform* reference = Rect("Frame", {300, 400});
    engine::RectTransform* image = Rect("Portrait", {200, 100});
    auto* resize = image->gameObject().AddComponent<ResizeImage>();
    // The reference is handed over after AddComponent but before a frame runs, so it is in place
    // long before the fit reads it.
    resize->_rect = reference;
    // At 1/60 s a frame, five frames make about 0.083 s, just short of the tenth. The two further
    // frames below make 0.117 s, just past it.
    Frames(5);
    EXPECT_EQ(image->sizeDelta, (engine::Vec2{200, 100})) << "not before 0.1 s";
    Frames(2);
    EXPECT_TRUE(resize->resized());
    // The width comes from the image's own shape: 200 x 100 is 2 to 1, so a height of 400 gives
    // 800. The reference's width of 300 plays no part.
    EXPECT_EQ(image->sizeDelta, (engine::Vec2{800, 400})) << "the aspect ratio stays";

    // Once only: a later change of the reference is left alone.
    reference->sizeDelta = {300, 200};
    // Hiding and showing is what starts a pending fit again in the next test, so this proves that
    // a finished one stays finished.
    image->gameObject().SetActive(false);
    image->gameObject().SetActive(true);
    Seconds(0.3);
    EXPECT_EQ(image->sizeDelta, (engine::Vec2{800, 400}));
}

TEST_F(ResizeImageTest, AnImageHiddenBeforeItsFitIsFittedWhenItShowsAgain) {
    engine::RectTransform* reference = Rect("Frame", {300, 400});
    engine::RectTransform* image = Rect("Portrait", {200, 100});
    image->gameObject().AddComponent<ResizeImage>()->_rect = reference;
    // Two frames are about 0.033 s, so the image is hidden with its fit still pending. The 0.5 s
    // spent hidden must not complete it.
    Frames(2);
    image->gameObject().SetActive(false);
    Seconds(0.5);
    EXPECT_EQ(image->sizeDelta, (engine::Vec2{200, 100}));
    image->gameObject().SetActive(true);
    Seconds(0.2);
    EXPECT_EQ(image->sizeDelta, (engine::Vec2{800, 400}));
}

TEST_F(ResizeImageTest, AMissingReferenceIsALogLine) {
    engine::RectTransform* image = Rect("Portrait", {200, 100});
    auto* resize = image->gameObject().AddComponent<ResizeImage>();
    Seconds(0.2);
    // The flag means that the one attempt is over, not that the size changed: without a reference
    // it is set and the image keeps 200 x 100.
    EXPECT_TRUE(resize->resized());
    EXPECT_EQ(image->sizeDelta, (engine::Vec2{200, 100}));
    EXPECT_EQ(testing_support::CountLogLines("has no reference rectangle to fit"), 1);
}

}  // namespace
