// Rewarded videos: the checks before a video, what a video pays and when, the owners
// unlocked after every request, and the analytics of video counts and play time.

#include "core/plugin_managers_ctr.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/analytics_ctr.h"
#include "core/core_hooks.h"
#include "core/dt_ctr.h"
#include "core/m_ctr.h"
#include "core/playfab_ctr.h"
#include "engine/device/network.h"
#include "util/f_script.h"
#include "save_fixture.h"
#include "support/fake_rewarded_video.h"
#include "support/manual_device_clock.h"

namespace plugin_managers_test {

using testing_support::FakeRewardedVideo;

// Every test of this fixture starts the device clock here. The play time test sets it to this
// value plus an offset, so 30 seconds added read as exactly 30 seconds played.
const int64_t kStart = game_ticks::FromCivil(2026, 7, 1, 9, 0, 0);

// Puts a fake video service behind PluginManagersCtr and records what comes out: notice ids, mute
// switches and calls to the reward owners, in the order they happen. Tests drive the fake by hand
// with Earn and Close and move time with Seconds or Frames. The controllers keep static state, so
// a test that needs a different fake calls ResetStatics, then Install, then StartAds.
class PluginManagersTest : public SaveFolderTest {
protected:
    // Not owned: the unique_ptr moves into Install. A test that installs another fake must use a
    // pointer of its own, because this one still points at the first.
    FakeRewardedVideo* video = nullptr;
    std::vector<int> notices;
    std::vector<bool> muted;
    std::vector<std::pair<int, bool>> handled;  ///< (reward type, check) as the owners hear them
    MCtr* m = nullptr;
    // Optional so that it is built in SetUp, after the base class has made its world, and not
    // together with the fixture object.
    std::optional<testing_support::ManualDeviceClock> clock;

    void SetUp() override {
        SaveFolderTest::SetUp();
        clock.emplace(kStart);
        engine::GameObject::Create("FScript")->AddComponent<FScript>();
        m = engine::GameObject::Create("MainController")->AddComponent<MCtr>();
        m->_processedPanel = engine::GameObject::Create("Processing");
        m->_processedPanel->SetActive(false);
        CoreHooks::showQuickNotice = [this](int id) { notices.push_back(id); };
        CoreHooks::setAudioMute = [this](bool mute) { muted.push_back(mute); };
        // Takes the request and never answers, so no server time arrives during a test.
        PlayfabCtr::requestServerTime = [](PlayfabCtr::ServerTimeAnswer) {};
        auto fake = std::make_unique<FakeRewardedVideo>();
        video = fake.get();
        PluginManagersCtr::Install(std::move(fake));
        for (int type = 0; type < AdService::kRewardTypes; ++type)
            AdService::SetAdHandle(type, [this, type](bool check) { handled.emplace_back(type, check); });
        engine::Network::SetProbe([] { return true; });
    }
    void TearDown() override {
        // The probe is static and would outlast the test, so it is cleared before the world is
        // taken down.
        engine::Network::SetProbe(nullptr);
        SaveFolderTest::TearDown();
    }
    // True does not mean that the service is usable: with startOk false this passes too, while
    // _isLoadAd stays false.
    void StartAds() { ASSERT_TRUE(PluginManagersCtr::CheckLoadAd()); }
    void StartAnalytics() { ASSERT_TRUE(PluginManagersCtr::CheckLoadAnalytics()); }
    bool PanelUp() const { return m->_processedPanel->activeSelf(); }
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& l : AnalyticsCtr::EventLog()->ReadAfter(0, 1000)) {
            const auto j = nlohmann::json::parse(l.json);
            // Login events are left out, so a test lists just the events its own steps caused.
            if (j["event"] != AnalyticsCtr::kLoginEvent) names.push_back(j["event"]);
        }
        return names;
    }
};

TEST_F(PluginManagersTest, IsLoadAdVideoAsksInOrderUsablePackNetworkAndVideo) {
    struct Case {
        const char* what;
        bool starts, pack, online, fill;
        bool expected;
        bool notice;  ///< notice 5 with the warning on
    };
    // The rows show which check wins. The pack passes with the service unusable, offline or
    // without a video. An unusable service fails silently, while being offline or having no video
    // fails with the notice.
    const Case cases[] = {
        {"service unusable", false, false, true, true, false, false},
        {"pack owned, service unusable", false, true, false, false, true, false},
        {"pack owned, offline", true, true, false, false, true, false},
        {"online, video ready", true, false, true, true, true, false},
        {"online, no video", true, false, true, false, false, true},
        {"offline, video ready", true, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PluginManagersCtr::ResetStatics();
        auto fake = std::make_unique<FakeRewardedVideo>();
        fake->startOk = c.starts;
        fake->fill = c.fill;
        FakeRewardedVideo* v = fake.get();
        PluginManagersCtr::Install(std::move(fake));
        StartAds();
        DTCtr::GD.StorePage.UnstoppablePack.IsUnlock = c.pack;
        // The probe stays set after this pass of the loop, so it holds its own copy of the flag.
        engine::Network::SetProbe([online = c.online] { return online; });
        notices.clear();
        // Counted after StartAds, so that loads made while starting do not satisfy the check
        // below. Of the six rows only "online, no video" reaches that check.
        const int loadsBefore = v->loads;
        EXPECT_EQ(PluginManagersCtr::IsLoadAdVideo(false), c.expected);
        EXPECT_TRUE(notices.empty()) << "no warning asked for";
        EXPECT_EQ(PluginManagersCtr::IsLoadAdVideo(true), c.expected);
        // The whole list is compared, so a row that expects the notice needs it exactly once from
        // the two calls.
        EXPECT_EQ(notices == std::vector<int>{PluginManagersCtr::kNoVideoNotice}, c.notice);
        if (c.starts && !c.pack && c.online && !c.fill) EXPECT_GT(v->loads, loadsBefore) << "a new video is asked for";
    }
}

// Follows one request through its steps: the panel and the mute come at once, the video after a
// short wait, and Close ends it. Without Earn the owners are unlocked right inside Close; with
// Earn the panel stays up for another second, then the reward is paid and the owners are unlocked.
TEST_F(PluginManagersTest, AVideoClosedEarlyPaysNothingAndOneWatchedToTheEndPaysOnce) {
    StartAds();
    PluginManagersCtr::ShowRewardBasedVideo(2, true);
    EXPECT_TRUE(PanelUp());
    EXPECT_TRUE(PluginManagersCtr::isPlayVideo);
    EXPECT_EQ(muted, std::vector<bool>{true});
    EXPECT_EQ(video->shows, 0) << "the video shows after 0.2 s of real time";
    Seconds(0.25);
    ASSERT_EQ(video->shows, 1);

    video->Close();  // closed before the end
    // Type 2 was asked for, yet all three owners hear false: an unlock is sent to every type,
    // whoever made the request.
    EXPECT_EQ(handled, (std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, false}}));
    EXPECT_FALSE(PanelUp());
    EXPECT_EQ(muted, (std::vector<bool>{true, false}));
    Seconds(2);
    EXPECT_EQ(handled.size(), 3u) << "nothing paid later either";
    EXPECT_EQ(PluginManagersCtr::_videoCount, 0);

    handled.clear();
    PluginManagersCtr::ShowRewardBasedVideo(2, true);
    Seconds(0.25);
    ASSERT_EQ(video->shows, 2);
    video->Earn();
    video->Close();
    EXPECT_TRUE(PanelUp()) << "the reward waits one second of real time";
    // The two waits add up to 1.1 s and so enclose the one-second mark: nothing at 0.5 s,
    // everything by 1.1 s.
    Seconds(0.5);
    EXPECT_TRUE(handled.empty());
    Seconds(0.6);
    // The payment comes before the unlocks, so the owner of type 2 is called twice for one
    // request, first with true and then with false.
    EXPECT_EQ(handled, (std::vector<std::pair<int, bool>>{{2, true}, {0, false}, {1, false}, {2, false}}));
    EXPECT_FALSE(PanelUp());
    EXPECT_EQ(PluginManagersCtr::_videoCount, 1);
    video->Close();  // a second report of the same video
    Seconds(1.5);
    EXPECT_EQ(handled.size(), 4u) << "paid once";
}

// The pack replaces the video but keeps the rest of the path: the panel, the one-second wait, the
// payment and the unlock of every owner.
TEST_F(PluginManagersTest, ThePackOwnerIsPaidAfterOneSecondWithoutAVideoEvenWhenTheServiceFailed) {
    PluginManagersCtr::ResetStatics();
    auto fake = std::make_unique<FakeRewardedVideo>();
    fake->startOk = false;
    FakeRewardedVideo* v = fake.get();
    PluginManagersCtr::Install(std::move(fake));
    StartAds();
    ASSERT_FALSE(PluginManagersCtr::_isLoadAd);
    DTCtr::GD.StorePage.UnstoppablePack.IsUnlock = true;
    // Registered after ResetStatics and Install, so the test does not rely on the fixture's
    // handlers surviving them.
    for (int type = 0; type < AdService::kRewardTypes; ++type)
        AdService::SetAdHandle(type, [this, type](bool check) { handled.emplace_back(type, check); });

    ASSERT_TRUE(AdService::Current().IsLoadAdVideo(true));
    AdService::Current().ShowRewardBasedVideo(1, true);
    AdService::Current().ShowRewardBasedVideo(1, true);  // a second press: the first request is under way
    EXPECT_TRUE(PanelUp());
    EXPECT_TRUE(MCtr::isPauseGame) << "the panel pauses the game";
    Seconds(0.9);
    EXPECT_TRUE(handled.empty());
    Seconds(0.2);
    // Four entries for two presses: the second press added neither a payment nor another round of
    // unlocks.
    EXPECT_EQ(handled, (std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {1, false}, {2, false}}));
    EXPECT_FALSE(PanelUp());
    EXPECT_EQ(v->shows, 0);
    EXPECT_TRUE(muted.empty()) << "no video, no mute";
    EXPECT_EQ(PluginManagersCtr::_videoCount, 0) << "no video counted";
}

TEST_F(PluginManagersTest, ARequestThatShowsNothingAnswersNotRewardedAfterTheOwnerLocked) {
    struct Case {
        const char* what;
        bool starts, fill;
        float timeDelay;
    };
    const Case cases[] = {
        {"during the return to the app", true, true, 3},
        {"no video ready", true, false, 0},
        {"service unusable", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PluginManagersCtr::ResetStatics();
        auto fake = std::make_unique<FakeRewardedVideo>();
        fake->startOk = c.starts;
        fake->fill = c.fill;
        FakeRewardedVideo* v = fake.get();
        PluginManagersCtr::Install(std::move(fake));
        StartAds();
        // Static, so it is set for each row after the restart and put back to 0 at the end of the
        // row; otherwise the last value could reach later tests.
        MCtr::timeDelay = c.timeDelay;
        bool locked = false;
        AdService::SetAdHandle(0, [&](bool check) {
            EXPECT_FALSE(check);
            locked = false;
        });
        // As the end-of-battle notice does: ask, then lock the button.
        AdService::Current().ShowRewardBasedVideo(0, false);
        // The lock is set after the request returns. An answer given inside the request would
        // clear the flag first and this line would then lock it for good, so the answer has to
        // come on a later frame.
        locked = true;
        EXPECT_FALSE(PanelUp());
        Frames(2);
        EXPECT_FALSE(locked) << "the owner's button is usable again";
        EXPECT_EQ(v->shows, 0);
        MCtr::timeDelay = 0;
    }
}

TEST_F(PluginManagersTest, AVideoWatchedThroughPaysWhereverTheAppsPauseFallsAmongItsReports) {
    StartAds();
    MCtr::isPlayGame = true;
    // The phone reports the pause as the video takes the screen and the return when it
    // leaves; the video's "earned" may be delivered before or after the pause.
    for (const bool earnedFirst : {false, true}) {
        SCOPED_TRACE(earnedFirst ? "earned, then the pause" : "the pause, then earned");
        handled.clear();
        // Cleared so that the second round meets the pause and the return in the same state as the
        // first.
        MCtr::_isLock_Out = MCtr::_isLock_In = false;
        PluginManagersCtr::ShowRewardBasedVideo(0, true);
        Seconds(0.25);
        // With this order the reward is already noted when the app leaves. Leaving drops a reward
        // that has no video on screen, as the end of the test shows, but must keep this one
        // because its video is still open.
        if (earnedFirst) video->Earn();
        MCtr::OnApplicationPause(true);
        if (!earnedFirst) video->Earn();
        MCtr::OnApplicationPause(false);
        video->Close();
        Seconds(1.1);
        ASSERT_FALSE(handled.empty());
        // The front entry is enough, since a payment is sent ahead of the unlocks.
        EXPECT_EQ(handled.front(), (std::pair<int, bool>{0, true}));
    }
    // A reward left over with no video on screen is forgotten when the app leaves.
    PluginManagersCtr::checkVideo = true;
    MCtr::CallWhenOut();
    EXPECT_FALSE(PluginManagersCtr::checkVideo);
}

TEST_F(PluginManagersTest, TheFifthToTheTwelfthVideoSendTheirCounts) {
    StartAnalytics();
    // Thirteen calls go one past the range, so the list proves that counts 1 to 4 and 13 send
    // nothing.
    for (int i = 0; i < 13; ++i) PluginManagersCtr::SetVideoCount();
    EXPECT_EQ(Events(), (std::vector<std::string>{"WatchVideo_05", "WatchVideo_06", "WatchVideo_07", "WatchVideo_08",
                                                  "WatchVideo_09", "WatchVideo_10", "WatchVideo_11", "WatchVideo_12"}));
}

TEST_F(PluginManagersTest, EachPlayTimeMarkIsSentOncePerRun) {
    StartAnalytics();
    // Starts the measure at kStart, which makes the argument of the helper below the play time in
    // seconds.
    MCtr::SetGameRuntime();
    auto at = [&](int seconds) {
        clock->Set(kStart + seconds * game_ticks::kPerSecond);
        PluginManagersCtr::SetTrackingPlayTime();
    };
    at(29);
    EXPECT_TRUE(Events().empty());
    // A mark counts as reached at its exact second, and the call at 31 must not send it again.
    at(30);
    at(31);
    EXPECT_EQ(Events(), std::vector<std::string>{"PlayTime_30s"});
    // One late call catches up: 61 minutes send every mark passed since 30 seconds, in rising
    // order, and leave out the 90-minute one.
    at(61 * 60);
    const std::vector<std::string> by61 = {"PlayTime_30s", "PlayTime_45s", "PlayTime_1m",  "PlayTime_2m",
                                           "PlayTime_3m",  "PlayTime_4m",  "PlayTime_5m",  "PlayTime_10m",
                                           "PlayTime_15m", "PlayTime_20m", "PlayTime_25m", "PlayTime_30m",
                                           "PlayTime_60m"};
    EXPECT_EQ(Events(), by61);
    // A return to the app starts the measure again; the marks already sent stay sent.
    MCtr::SetGameRuntime();
    // The measure restarted at 61 minutes, so it now reads 120 seconds. That passes the marks up
    // to two minutes a second time, and none may be sent again.
    at(61 * 60 + 120);
    EXPECT_EQ(Events(), by61);
    clock->Set(kStart + 90 * game_ticks::kPerMinute);
    // Moves the start back to kStart by hand, so the measure reads 90 minutes and just one unsent
    // mark is due.
    MCtr::_tickGameStart = kStart;
    PluginManagersCtr::SetTrackingPlayTime();
    EXPECT_EQ(Events().back(), "PlayTime_90m");
    EXPECT_EQ(Events().size(), by61.size() + 1);
}

TEST_F(PluginManagersTest, EventsAreWrittenOnlyOnceAnalyticsStarted) {
    // Sent before the start, this event is dropped and not kept for later: stage 2 does not appear
    // in the log afterwards.
    PluginManagersCtr::SetTrackingPassStage(2);
    StartAnalytics();
    PluginManagersCtr::SetTrackingPassStage(3);
    EXPECT_EQ(Events(), std::vector<std::string>{"PassStage_3"});
}

}  // namespace plugin_managers_test
