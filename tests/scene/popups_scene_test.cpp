// The popups of the live interface: the confirmation dialog sits under the popup canvas
// of main_ui.json, opens over the home screen (with the developer aids, from a key), is
// drawn above every page and the tab bar, and takes the touches while it is up.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/dt_ctr.h"
#include "engine/input/input.h"
#include "engine/render/null_target.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/g_ctr.h"
#include "scene/main_ui_scene.h"
#include "scene/scene_file.h"
#include "support/game_world.h"
#include "support/ui_pointer.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/ui_ctr.h"
#include "ui/popups/p_confirm_ctr.h"
#include "ui/popups/p_ctr.h"

namespace {

using engine::GameObject;

// Drives the whole main interface without a window: the fixture builds it from the scene code,
// points the renderer at a recording null target and steps frames by hand. Input goes in as
// injected keys or taps, and results are read back from the PConfirmCtr and PCtr instances or from
// the painter's list of drawn entries. The renderer, the input state and the controllers are
// shared statics, so each test relies on SetUp having run first.
class PopupsOnTheHomeScreen : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        DTCtr::BindRoots();
        DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame = false;
        GameObject::Create("Audio")->AddComponent<AudioCtr>();
        engine::Renderer::Install();
        engine::Canvas::SetScreenSize({1080, 1920});
        // Without recording there would be nothing in entries() for the drawing-order test to
        // search.
        target.nullPainter().SetRecording(true);
        engine::Renderer::SetTarget(&target);
        ui = scene::BuildMainUi([] {});
        UiCtr::Ini();
        Frames(2);
    }
    // The renderer holds a bare pointer to a member of this fixture, so it is cleared before the
    // fixture and its target are destroyed.
    void TearDown() override {
        engine::Renderer::SetTarget(nullptr);
        GameWorld::TearDown();
    }
    // The key is held for one frame and released for another, so that a second press of the same
    // key is seen as a new one.
    static void PressKey(SDL_Scancode key) {
        engine::Input::InjectKey(key, true);
        Frames(1);
        engine::Input::InjectKey(key, false);
        Frames(1);
    }
    GameObject& Dialog() { return scene::Require(*ui.popupCanvas, "PopupConfirm"); }

    engine::NullRenderTarget target;
    scene::MainUi ui;
};

TEST_F(PopupsOnTheHomeScreen, BothPopupsAreAttachedAndHidden) {
    ASSERT_NE(PConfirmCtr::ins(), nullptr);
    ASSERT_NE(PCtr::ins(), nullptr);
    EXPECT_EQ(&PConfirmCtr::ins()->gameObject(), &Dialog());
    EXPECT_FALSE(scene::Require(Dialog(), "Box").activeSelf());
    EXPECT_FALSE(scene::Require(Dialog(), "BgrBlack").activeSelf());
}

TEST_F(PopupsOnTheHomeScreen, TheDeveloperKeyOpensTheDialogOnlyWithTheDeveloperAids) {
    PressKey(SDL_SCANCODE_F2);
    EXPECT_FALSE(PConfirmCtr::ins()->act()) << "no developer aids, no dialog";

    GCtr::showTestButton = true;
    PressKey(SDL_SCANCODE_F2);
    EXPECT_TRUE(PConfirmCtr::ins()->act());
    PressKey(SDL_SCANCODE_F3);
    EXPECT_TRUE(PCtr::ins()->act());
    EXPECT_GT(PCtr::ins()->canvas().sortingOrder, PConfirmCtr::ins()->canvas().sortingOrder)
        << "the one opened last is on top";
}

TEST_F(PopupsOnTheHomeScreen, TheOpenDialogIsDrawnOverTheHomeScreenAndTakesTheTouches) {
    PConfirmCtr::Show(true, 0);
    Seconds(0.5);
    ASSERT_TRUE(PConfirmCtr::ins()->IsFullyOpen());

    Frames(1);  // a frame drawn with the dialog at rest
    const auto& entries = target.nullPainter().entries();
    // Matches a shape at least as large as the 1080 by 1920 screen, with no red and an alpha
    // strictly between 0.9 and 1, so a fully opaque fill does not count.
    auto backdrop = std::find_if(entries.begin(), entries.end(), [](const engine::NullPainter::Entry& e) {
        return e.kind == engine::NullPainter::Entry::Kind::Shape && e.bounds.w >= 1080 && e.bounds.h >= 1920 &&
               e.color.r == 0 && e.color.a > 0.9f && e.color.a < 1.0f;
    });
    ASSERT_NE(backdrop, entries.end()) << "the dimmed background is drawn";
    EXPECT_GT(backdrop - entries.begin(), 10) << "the home screen is drawn under it";
    const std::string question = PConfirmCtr::ins()->_txContent->text;
    // Entries are in drawing order, so starting at the backdrop finds the question only if it was
    // drawn after it.
    auto asked = std::find_if(backdrop, entries.end(), [&](const auto& e) { return e.text == question; });
    EXPECT_NE(asked, entries.end()) << "the question is drawn above the background";

    // A touch on the army tab backs out of the dialog and does not reach the tab bar.
    const TabType before = UiCtr::TabManager().tabType();
    testing_support::TapAt(testing_support::CentreOf(scene::Require(*ui.gameCanvas, "TabBar/Group/TabArmy")));
    EXPECT_EQ(UiCtr::TabManager().tabType(), before);
    // The tab is compared straight after the tap, but the dialog gets 0.6 seconds to finish
    // closing before act() is read.
    Seconds(0.6);
    EXPECT_FALSE(PConfirmCtr::ins()->act());
    EXPECT_FALSE(PConfirmCtr::_isChoice);
}

}  // namespace
