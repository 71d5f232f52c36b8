// The popup base as the player meets it: it opens in half a second of real time even
// while the battle is paused, ignores backing out until it is fully open, stacks the
// newest above the others (also when the draw orders go round) and keeps the main
// screen from scrolling while any popup is up.

#include "ui/popups/popup.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "core/dt_ctr.h"
#include "core/m_ctr.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_output.h"
#include "engine/input/input.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "scene/scene_file.h"
#include "support/game_world.h"
#include "support/ui_pointer.h"
#include "ui/battle/audio_ctr.h"
#include "ui/feedback/screen_scroll_ctr.h"

namespace {

using engine::GameObject;
using testing_support::Tap;
using testing_support::TapAt;

/// A popup whose back action has a side effect the tests can see (as un-pausing the
/// game is for the settings popup).
class ProbePopup : public POPUP {
public:
    // Openings, finished closings and back actions are counted apart, so a test can tell a dropped
    // request from one that ran halfway.
    int shows = 0, hides = 0, sideEffects = 0;
    void Open() { SetShow(true); }
    void Close() { SetShow(false); }
    float backgroundAlpha() const { return _imgBgrBlack->color.a; }
    GameObject& box() const { return *_box; }
    GameObject& closeButton() const { return _btClosed->gameObject(); }

protected:
    void CallBackWhenShow() override { ++shows; }
    void CallBackWhenHiden() override { ++hides; }
    // Counts before handing on to the base. If the base let a back press through during the
    // opening, the count would rise even though the close was refused.
    void BackAction() override {
        ++sideEffects;
        POPUP::BackAction();
    }
};

/// A point on the background, away from the box.
constexpr engine::Vec2 kOnBackground{60.0f, 60.0f};

// Supplies an event system for taps and an audio component for click sounds, and stops game time,
// so a popup that ran on scaled time would never finish opening.
class PopupBase : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        engine::EventSystem::Install();
        DTCtr::BindRoots();
        GameObject::Create("Audio")->AddComponent<AudioCtr>();
        engine::Time::SetTimeScale(0.0f);  // popups run on real time
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        GameWorld::TearDown();
    }
    // Loads the scene file anew on every call, so several popups can be open together, each with
    // its own canvas and draw order.
    ProbePopup& NewPopup() { return AttachPopup<ProbePopup>(*scene::LoadSceneFile("popup_empty.json")); }
    static int Clicks() {
        int n = 0;
        // Adds one for each recorded play of the click sound, so a back press that was ignored can
        // be told by its silence.
        for (const auto& p : engine::Audio::recorder()->plays()) n += p.clip == "click";
        return n;
    }
};

TEST_F(PopupBase, OpensInHalfASecondOfRealTimeWhileTheGameIsPaused) {
    ProbePopup& popup = NewPopup();
    EXPECT_FALSE(popup.box().activeSelf()) << "hidden at creation";
    popup.Open();
    EXPECT_EQ(popup.shows, 1);
    EXPECT_TRUE(popup.act());
    Seconds(0.25);
    EXPECT_FALSE(popup.IsFullyOpen());
    // Halfway through, the background must be somewhere between clear and its final 0.95. The wide
    // bounds leave the exact curve of the fade open.
    EXPECT_GT(popup.backgroundAlpha(), 0.2f);
    EXPECT_LT(popup.backgroundAlpha(), 0.8f);
    Seconds(0.25);
    EXPECT_TRUE(popup.IsFullyOpen());
    EXPECT_NEAR(popup.backgroundAlpha(), POPUP::_bgrBlackAlpha, 1e-4f);
    EXPECT_FLOAT_EQ(popup.backgroundAlpha(), 0.95f);
    EXPECT_NEAR(popup.box().GetComponent<engine::CanvasGroup>()->alpha, 1.0f, 1e-4f);
    EXPECT_NEAR(popup.box().transform().localScale().x, 1.0f, 1e-4f);

    popup.Open();  // already open: no second fill, same place in the stack
    const int order = popup.canvas().sortingOrder;
    Frames(1);
    EXPECT_EQ(popup.shows, 1);
    EXPECT_EQ(popup.canvas().sortingOrder, order);
}

TEST_F(PopupBase, BackingOutDuringTheOpeningDoesNothingAtAll) {
    ProbePopup& popup = NewPopup();
    popup.Open();
    Seconds(0.3);
    TapAt(kOnBackground);
    // The direct close is refused just like the tap before it. The opening carries on and is
    // complete at 0.3 + 0.3 s, with no hide reported.
    popup.Close();
    EXPECT_EQ(popup.sideEffects, 0) << "the side effects must not run while the close is dropped";
    EXPECT_EQ(Clicks(), 0);
    Seconds(0.3);
    EXPECT_TRUE(popup.IsFullyOpen()) << "the opening goes on";
    EXPECT_EQ(popup.hides, 0);

    // Fully open: the background and the close button each back out once.
    TapAt(kOnBackground);
    EXPECT_EQ(popup.sideEffects, 1);
    EXPECT_EQ(Clicks(), 1);
    // The closing takes time, and a second back press within it must not run the side effect
    // again, such as resuming a game twice.
    Tap(popup.closeButton());  // closing: ignored
    EXPECT_EQ(popup.sideEffects, 1);
    Seconds(0.6);
    EXPECT_FALSE(popup.act());
    EXPECT_FALSE(popup.box().activeSelf());
    EXPECT_EQ(popup.hides, 1);
    EXPECT_EQ(popup.canvas().sortingOrder, MCtr::kPopupOrderFirst) << "a closed popup rests at 5110";

    popup.Open();
    Seconds(0.5);
    Tap(popup.closeButton());
    EXPECT_EQ(popup.sideEffects, 2);
}

TEST_F(PopupBase, FortyOpeningsTakeTheDrawOrdersRoundTheRange) {
    ProbePopup& popup = NewPopup();
    std::vector<int> orders;
    for (int i = 0; i < 40; ++i) {
        popup.Open();
        // The order has to be read while the popup is open, since closing sets it back to 5110.
        orders.push_back(popup.canvas().sortingOrder);
        Seconds(0.5);
        popup.Close();
        Seconds(0.6);
        ASSERT_FALSE(popup.act()) << "opening " << i + 1 << " did not close";
    }
    std::vector<int> want;
    // Every opening takes the next number: the 1st gets 5111 and the 39th gets 5149, the top of
    // the range. The 40th goes round to 5110.
    for (int o = 5111; o <= 5149; ++o) want.push_back(o);
    want.push_back(5110);
    EXPECT_EQ(orders, want);
}

TEST_F(PopupBase, TheNewestStaysOnTopWhenTheOrdersGoRound) {
    ProbePopup& a = NewPopup();
    ProbePopup& b = NewPopup();
    ProbePopup& c = NewPopup();
    // Leaves one number before the end of the range. The first popup takes 5149, and the second
    // would go round to 5110 and be drawn below it.
    MCtr::_popupOrder = 5148;
    a.Open();
    EXPECT_EQ(a.canvas().sortingOrder, 5149);
    Seconds(0.5);
    b.Open();
    Seconds(0.5);
    // Only the relation is checked, not the numbers. Nothing in the range is above 5149, so the
    // older popup has to be moved down to make this true.
    EXPECT_GT(b.canvas().sortingOrder, a.canvas().sortingOrder);
    c.Open();
    Seconds(0.5);
    EXPECT_GT(c.canvas().sortingOrder, b.canvas().sortingOrder);
    for (ProbePopup* p : {&a, &b, &c}) {
        EXPECT_GE(p->canvas().sortingOrder, MCtr::kPopupOrderFirst);
        EXPECT_LE(p->canvas().sortingOrder, MCtr::kPopupOrderLast);
    }

    // The touch goes to the popup on top, and then to the one under it.
    TapAt(kOnBackground);
    EXPECT_EQ(c.sideEffects, 1);
    EXPECT_EQ(b.sideEffects + a.sideEffects, 0);
    // Gives the top popup time to close. A tap during its closing would not reach the one below.
    Seconds(0.6);
    TapAt(kOnBackground);
    EXPECT_EQ(b.sideEffects, 1);
    EXPECT_EQ(a.sideEffects, 0);
}

TEST_F(PopupBase, ScrollingStaysLockedUntilTheLastPopupHasClosed) {
    engine::Time::SetTimeScale(1.0f);  // the scroll moves with game time
    auto* view = GameObject::Create("View");
    view->AddComponent<engine::RectTransform>();
    view->AddComponent<ScreenScrollCtr>();
    // Presses, moves the pointer from y 1000 to 940 and lets go, one frame each, then returns how
    // far the view moved. A result of 0 means that scrolling is locked.
    auto drag = [&] {
        const float before = ScreenScrollCtr::ins()->PositionY();
        engine::Input::InjectPointer(0, {540, 1000}, true);
        Frames(1);
        engine::Input::InjectPointer(0, {540, 940}, true);
        Frames(1);
        engine::Input::InjectPointer(0, {540, 940}, false);
        Frames(1);
        return ScreenScrollCtr::ins()->PositionY() - before;
    };
    // Shows that the gesture works without a popup. Otherwise the zeros expected below could come
    // from a drag that never scrolls.
    ASSERT_GT(drag(), 0.0f) << "dragging down raises the view";

    ProbePopup& a = NewPopup();
    ProbePopup& b = NewPopup();
    a.Open();
    // The lock must hold from the first moment of the opening, not only once the popup is fully
    // open.
    EXPECT_EQ(drag(), 0.0f) << "locked while the first popup opens";
    b.Open();
    Seconds(0.5);
    // The popup opened first closes first here. A lock that the first close released would let the
    // screen scroll behind the second popup.
    a.Close();
    Seconds(0.6);
    ASSERT_FALSE(a.act());
    EXPECT_TRUE(ScreenScrollCtr::_isLock) << "the other popup is still open";
    EXPECT_EQ(drag(), 0.0f);
    b.Close();
    Seconds(0.6);
    EXPECT_FALSE(ScreenScrollCtr::_isLock);
    EXPECT_GT(drag(), 0.0f);
}

TEST_F(PopupBase, AMissingPartIsNamedWithItsFile) {
    // Everything is there except the close button that belongs inside the Box, so the error has to
    // name both the file and the Box.
    const auto tree = nlohmann::json::parse(R"({"name": "PopupBroken", "stretch": true, "canvas": {"order": 5110},
        "children": [{"name": "BgrBlack", "stretch": true, "image": {}, "eventTrigger": true},
                     {"name": "Box", "size": [400, 300], "canvasGroup": {}}]})");
    GameObject* root = scene::BuildSceneTree(tree, "popup_broken.json");
    try {
        AttachPopup<ProbePopup>(*root);
        // Reached only if attaching did not throw, which would mean that the missing part went
        // unnoticed.
        ADD_FAILURE() << "attached without its close button";
    } catch (const scene::SceneFileError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("popup_broken.json"), std::string::npos) << m;
        EXPECT_NE(m.find("Box"), std::string::npos) << m;
    }
    // A failed attach must not leave the component behind on the object.
    EXPECT_EQ(root->GetComponent<ProbePopup>(), nullptr);
}

}  // namespace
