// The house video in the live interface: it covers every popup, counts down, pays only
// when watched to its end, and the testers' failure modes pay nothing and leave the
// buttons usable.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/ad_service.h"
#include "core/dt_ctr.h"
#include "core/localization_ctr.h"
#include "core/m_ctr.h"
#include "core/plugin_managers_ctr.h"
#include "engine/device/network.h"
#include "engine/render/null_target.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "util/f_script.h"
#include "scene/main_controller_scene.h"
#include "scene/main_ui_scene.h"
#include "scene/scene_file.h"
#include "support/game_world.h"
#include "support/ui_pointer.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/ui_ctr.h"
#include "ui/popups/house_video_ctr.h"

namespace ads_overlay_test {

using engine::GameObject;

// Runs the house video inside the real interface with a short countdown. A test starts the ads in
// some mode, asks for a video, lets simulated time pass and then compares the screen with the
// answers gathered in handled.
class HouseVideoOnScreen : public testing_support::GameWorld {
protected:
    // The answers in the order they came: the reward type and whether it was paid.
    std::vector<std::pair<int, bool>> handled;

    void SetUp() override {
        GameWorld::SetUp();
        DTCtr::BindRoots();
        DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame = false;
        // A fatal failure here ends SetUp and keeps the test body from running. The countdown is
        // compared as text, so the texts have to be loaded before the interface is built.
        ASSERT_TRUE(LocalizationCtr::CheckLoadLocalization());
        GameObject::Create("FScript")->AddComponent<FScript>();
        GameObject::Create("Audio")->AddComponent<AudioCtr>();
        scene::BuildMainController();
        engine::Renderer::Install();
        engine::Canvas::SetScreenSize({1080, 1920});
        target.nullPainter().SetRecording(true);
        engine::Renderer::SetTarget(&target);
        ui = scene::BuildMainUi([] {});
        UiCtr::Ini();
        // Answers online whatever the machine's network does; the offline case replaces this
        // probe.
        engine::Network::SetProbe([] { return true; });
        Frames(2);
    }
    void TearDown() override {
        engine::Network::SetProbe(nullptr);
        // The renderer holds a pointer to the target, which is a member of this fixture, so it is
        // let go before the fixture is destroyed.
        engine::Renderer::SetTarget(nullptr);
        GameWorld::TearDown();
    }
    // Installs a video of 5 seconds in the given mode and then hooks a recorder to all reward
    // types, so an answer sent to the wrong type is seen as well. The handlers capture the fixture
    // and may only run while it lives.
    void StartAds(HouseVideo::Mode mode) {
        PluginManagersCtr::Install(std::make_unique<HouseVideo>(mode, 5.0f));
        ASSERT_TRUE(PluginManagersCtr::CheckLoadAd());
        for (int type = 0; type < AdService::kRewardTypes; ++type)
            AdService::SetAdHandle(type, [this, type](bool check) { handled.emplace_back(type, check); });
    }
    GameObject& Overlay() { return scene::Require(*ui.root, "UiAdsOverlay"); }
    GameObject& Video() { return scene::Require(Overlay(), "HouseVideo"); }
    std::string Countdown() {
        return scene::RequireComponent<engine::Text>(scene::Require(Video(), "TxCountdown"), "text").text;
    }

    engine::NullRenderTarget target;
    scene::MainUi ui;
};

TEST_F(HouseVideoOnScreen, ItCoversThePopupsCountsDownAndPaysOnlyWhenWatchedToTheEnd) {
    StartAds(HouseVideo::Mode::Normal);
    // Above the popups, and above the top bar, which home mode raises over them (its
    // settings button lies under the video's close button).
    EXPECT_GT(scene::RequireComponent<engine::Canvas>(Overlay(), "canvas").sortingOrder, 5500);

    AdService::Current().ShowRewardBasedVideo(2, true);
    EXPECT_TRUE(scene::Require(Overlay(), "ProcessedPanel").activeSelf());
    Seconds(0.3);
    ASSERT_TRUE(Video().activeInHierarchy());
    EXPECT_EQ(Countdown(), "Reward in 5 s");
    // The countdown rounds up: at most 1.3 of the 5 seconds have run, so the 3.7 or more that
    // remain read as 4.
    Seconds(1.0);
    EXPECT_EQ(Countdown(), "Reward in 4 s");
    testing_support::Tap(scene::Require(Video(), "BtClose"));  // closed early
    EXPECT_FALSE(Video().activeSelf());
    // Waits well past the delay of a reward, so a payment made in spite of the early close would
    // show up in the list. Closing tells types 0, 1 and 2 in turn that nothing was paid.
    Seconds(2);
    EXPECT_EQ(handled, (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, false}}));
    EXPECT_FALSE(scene::Require(Overlay(), "ProcessedPanel").activeSelf());
    EXPECT_FALSE(MCtr::isPauseGame);

    handled.clear();
    AdService::Current().ShowRewardBasedVideo(2, true);
    // 5.4 seconds cover the full countdown and its start, but not the further second before the
    // reward. By 6.5 seconds the answer must be there.
    Seconds(5.4);
    EXPECT_FALSE(Video().activeSelf()) << "the video closes by itself at the end of its countdown";
    EXPECT_TRUE(handled.empty()) << "the reward follows a second later";
    Seconds(1.1);
    ASSERT_FALSE(handled.empty());
    // The paid type hears first. Three more answers follow; their number is pinned, their content
    // is not.
    EXPECT_EQ(handled.front(), (std::pair<int, bool>{2, true}));
    EXPECT_EQ(handled.size(), 4u);
}

TEST_F(HouseVideoOnScreen, TheTestersFailureModesPayNothing) {
    struct Case {
        const char* what;
        HouseVideo::Mode mode;
        bool online;
        // Offered and paid are separate matters: the Fail mode says that a video is ready and then
        // cannot show it.
        bool offered;  ///< IsLoadAdVideo answers true
    };
    const Case cases[] = {
        {"no video", HouseVideo::Mode::NoVideo, true, false},
        {"a video that cannot show", HouseVideo::Mode::Fail, true, true},
        {"offline", HouseVideo::Mode::Normal, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rounds share one fixture, so the installed service and the recorded answers of the
        // round before are dropped first.
        PluginManagersCtr::ResetStatics();
        handled.clear();
        // Captures the flag by value, so the probe does not depend on the loop's reference after
        // the round ends.
        engine::Network::SetProbe([online = c.online] { return online; });
        StartAds(c.mode);
        EXPECT_EQ(AdService::Current().IsLoadAdVideo(true), c.offered);
        AdService::Current().ShowRewardBasedVideo(1, true);
        Seconds(1.5);
        EXPECT_FALSE(Video().activeSelf());
        EXPECT_FALSE(scene::Require(Overlay(), "ProcessedPanel").activeSelf());
        // Must come before the loop, which would pass without checking anything on an empty list.
        ASSERT_FALSE(handled.empty()) << "the owner hears that nothing was paid";
        for (const auto& h : handled) EXPECT_FALSE(h.second);
    }
}

}  // namespace ads_overlay_test
