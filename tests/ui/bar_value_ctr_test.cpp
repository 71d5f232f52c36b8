/*
 * Checks a bar of two parts: the value jumps to its new width, while the trail behind it drains at
 * one bar per second after a loss. The fixture builds the small object tree the bar works on, and
 * the tests read both parts as shares of the full width. Frames are stepped by hand, so the
 * trail's place follows from their number, 1/60 of a bar for each.
 */
#include "ui/battle/bar_value_ctr.h"

#include <gtest/gtest.h>

#include "engine/routine.h"
#include "engine/ui/rect_transform.h"
#include "game/g_ctr.h"
#include "support/game_world.h"

namespace {

class ValueBar : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        auto* root = engine::GameObject::Create("HealthBar");
        root->AddComponent<engine::RectTransform>();
        auto* parts = engine::GameObject::Create("Parts", root);
        parts->AddComponent<engine::RectTransform>();
        white = engine::GameObject::Create("Trail", parts)->AddComponent<engine::RectTransform>();
        value = engine::GameObject::Create("Value", parts)->AddComponent<engine::RectTransform>();
        // Added last, when both parts are in the tree: the bar is handed no pointers to them and
        // has to find them itself.
        bar = root->AddComponent<BarValueCtr>();
    }
    float full() const { return GCtr::generalSources().szBar.x; }
    float trail() const { return white->sizeDelta.x / full(); }
    float shown() const { return value->sizeDelta.x / full(); }

    BarValueCtr* bar = nullptr;
    engine::RectTransform* white = nullptr;
    engine::RectTransform* value = nullptr;
};

TEST_F(ValueBar, StartsHiddenAndAFullSpawnShowsNoTrail) {
    EXPECT_FALSE(bar->isShow());
    EXPECT_FALSE(bar->gameObject().GetChild(0)->activeSelf());
    bar->SetValue(1.0f, false);
    EXPECT_TRUE(bar->isShow());
    EXPECT_FLOAT_EQ(shown(), 1.0f);
    EXPECT_FLOAT_EQ(trail(), 1.0f);
    EXPECT_FLOAT_EQ(white->sizeDelta.y, 31.18f);
    Frames(5);
    EXPECT_FALSE(engine::IsRunning(bar->_cor));
}

TEST_F(ValueBar, ALossShowsAtOnceAndTheTrailDrainsOneBarPerSecond) {
    bar->SetValue(1.0f, false);
    Frames(1);
    bar->SetValue(0.6f, false);
    EXPECT_FLOAT_EQ(shown(), 0.6f);
    // The slack is one and a half frames of draining, 0.025 of the bar.
    EXPECT_NEAR(trail(), 1.0f, 1.5f / 60.0f);
    Seconds(0.2);
    // 0.2 s are 12 frames, so the trail stands at 1 - 12/60 = 0.8.
    EXPECT_NEAR(trail(), 0.8f, 1.5f / 60.0f);
    Seconds(0.2);
    EXPECT_NEAR(trail(), 0.6f, 1.5f / 60.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(trail(), 0.6f);
    EXPECT_FALSE(engine::IsRunning(bar->_cor));
}

TEST_F(ValueBar, ASecondHitKeepsDrainingFromWhereTheTrailWas) {
    bar->SetValue(1.0f, false);
    Frames(1);
    bar->SetValue(0.6f, false);
    Seconds(0.1);
    const float before = trail();
    bar->SetValue(0.3f, false);
    EXPECT_NEAR(trail(), before, 1.5f / 60.0f);  // not back to full, not jumping to the value
    EXPECT_FLOAT_EQ(shown(), 0.3f);
    // From about 0.9 down to 0.3 takes 0.6 s, or 36 frames; 42 are stepped.
    Seconds(0.7);
    EXPECT_FLOAT_EQ(trail(), 0.3f);
}

TEST_F(ValueBar, AGainShowsInBothPartsAndANegativeValueIsEmpty) {
    bar->SetValue(1.0f, false);
    Frames(1);
    bar->SetValue(0.4f, false);
    Seconds(1);
    bar->SetValue(0.7f, false);
    EXPECT_FLOAT_EQ(shown(), 0.7f);
    // The trail had settled at 0.4 and is lifted along with the value, since a gain leaves no loss
    // to drain.
    EXPECT_FLOAT_EQ(trail(), 0.7f);
    bar->SetValue(-0.2f, false);
    EXPECT_FLOAT_EQ(shown(), 0.0f);
    EXPECT_GT(trail(), 0.6f);
}

TEST_F(ValueBar, TheTrailStandsStillWhileTheGameIsPaused) {
    bar->SetValue(1.0f, false);
    Frames(1);
    bar->SetValue(0.5f, false);
    engine::Time::SetTimeScale(0.0f);
    Seconds(1);
    // Unpaused, the trail would have reached 0.5 after half a second.
    EXPECT_GT(trail(), 0.95f);
}

TEST_F(ValueBar, HidingOrDisablingEmptiesTheBar) {
    bar->SetValue(1.0f, false);
    Frames(1);
    bar->SetValue(0.5f, false);
    bar->SetShow(false);
    EXPECT_EQ(bar->_valueTemp, 0.0f);
    EXPECT_EQ(bar->_valueTemp1, 0.0f);
    EXPECT_FALSE(engine::IsRunning(bar->_cor));

    bar->SetValue(0.8f, false);  // hidden: appears with a full trail behind it
    // The trail starts from full and not from where it stood before hiding, because hiding cleared
    // both kept values.
    EXPECT_NEAR(trail(), 1.0f, 1.5f / 60.0f);
    bar->gameObject().SetActive(false);
    EXPECT_FALSE(bar->isShow());
    EXPECT_EQ(bar->_valueTemp, 0.0f);
    bar->gameObject().SetActive(true);
    // Reactivating the object does not bring its parts back; they stay hidden until a value is
    // set.
    EXPECT_FALSE(bar->gameObject().GetChild(0)->activeSelf());
}

}  // namespace
