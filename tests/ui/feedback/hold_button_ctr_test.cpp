// The press-and-hold button: one click at the press, repeats once held 0.8 s, nothing
// on release or after sliding off, and the game's own interactable state respected.

#include "ui/feedback/hold_button_ctr.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "engine/input/input.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "scene/scene_file.h"
#include "support/game_world.h"
#include "support/ui_pointer.h"

namespace {

using engine::GameObject;
using testing_support::PointerDownAt;
using testing_support::PointerUpAt;

constexpr engine::Vec2 kOffTheButton{100.0f, 1800.0f};

class HoldButton : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        engine::EventSystem::Install();
        const auto tree = nlohmann::json::parse(R"({"name": "Screen", "stretch": true, "canvas": {"order": 0},
            "children": [{"name": "BtUpgrade", "size": [300, 150], "image": {}, "button": true}]})");
        GameObject* root = scene::BuildSceneTree(tree, "hold_test.json");
        GameObject& bt = scene::Require(*root, "BtUpgrade");
        button = bt.GetComponent<engine::Button>();
        hold = bt.AddComponent<HoldButtonCtr>();
        button->onClick.Add([this] { clicks.push_back(engine::Time::realtimeSinceStartup()); });
        at = testing_support::CentreOf(bt);
        engine::Time::SetTimeScale(0.0f);  // real time drives the repeats
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        GameWorld::TearDown();
    }
    /// Presses and keeps the pointer down for `seconds` in all (the press frame included).
    void HoldFor(double seconds) {
        pressedAt = engine::Time::realtimeSinceStartup();
        PointerDownAt(at);
        Frames(static_cast<int>(seconds * 60 + 0.5) - 1);
    }
    engine::Color Tint() const { return button->targetGraphic->tint; }

    engine::Button* button = nullptr;
    HoldButtonCtr* hold = nullptr;
    engine::Vec2 at;
    double pressedAt = 0;
    std::vector<double> clicks;  ///< real time of every click
};

TEST_F(HoldButton, HeldOneSecondClicksAtThePressThenRepeatsAfterEightTenths) {
    HoldFor(1.0);
    ASSERT_GE(clicks.size(), 3u);
    EXPECT_LE(clicks[0] - pressedAt, 1.0 / 60 + 1e-6) << "the first click comes with the press";
    EXPECT_GT(clicks[1] - clicks[0], 0.8) << "no repeat before 0.8 s";
    for (size_t i = 2; i < clicks.size(); ++i) EXPECT_GT(clicks[i] - clicks[i - 1], 0.1 - 1e-6) << "repeat " << i;
    // 0.8 s: the repeats start; then one click at most every 0.1 s up to 1 s.
    EXPECT_LE(clicks.size(), 4u);

    const size_t held = clicks.size();
    PointerUpAt(at);
    Frames(30);
    EXPECT_EQ(clicks.size(), held) << "the release adds no click";
    EXPECT_TRUE(button->interactable) << "at rest the button is as the game left it";
    EXPECT_EQ(Tint(), button->normalColor) << "and does not look disabled";
}

TEST_F(HoldButton, ATapIsOneClick) {
    PointerDownAt(at);
    PointerUpAt(at);
    Frames(2);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(button->interactable);
}

TEST_F(HoldButton, SlidingOffStopsTheRepeatsAtOnce) {
    HoldFor(0.9);
    const size_t before = clicks.size();
    ASSERT_GE(before, 2u) << "the repeats had started";
    engine::Input::InjectPointer(0, kOffTheButton, true);
    Frames(60);
    EXPECT_EQ(clicks.size(), before);
    // Back on the button and released there: still no click.
    engine::Input::InjectPointer(0, at, true);
    Frames(3);
    PointerUpAt(at);
    Frames(2);
    EXPECT_EQ(clicks.size(), before);
    EXPECT_TRUE(button->interactable);
}

TEST_F(HoldButton, AButtonTheGameSwitchedOffNeverClicksAndStaysOff) {
    button->interactable = false;  // not enough gold
    HoldFor(1.2);
    PointerUpAt(at);
    Frames(2);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(button->interactable);

    // Switched off during a hold: the repeats stop; switched on again, the next press clicks.
    button->interactable = true;
    HoldFor(0.9);
    const size_t before = clicks.size();
    button->interactable = false;
    Frames(30);
    EXPECT_EQ(clicks.size(), before);
    PointerUpAt(at);
    button->interactable = true;
    PointerDownAt(at);
    EXPECT_EQ(clicks.size(), before + 1);
}

TEST_F(HoldButton, SwitchingTheButtonOffMidHoldEndsThePress) {
    HoldFor(0.9);
    button->gameObject().SetActive(false);
    Frames(1);
    button->gameObject().SetActive(true);
    const size_t before = clicks.size();
    Frames(30);
    EXPECT_EQ(clicks.size(), before);
    EXPECT_FALSE(hold->_buttonPressed);
}

}  // namespace
