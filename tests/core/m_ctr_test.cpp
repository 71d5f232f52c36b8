// The main controller: switches, popup orders, the per-second tasks and autosave, and
// the leave / return handling with its locks.

#include "core/m_ctr.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/core_hooks.h"
#include "core/dt_ctr.h"
#include "core/game_ticks.h"
#include "core/playfab_ctr.h"
#include "core/save_file.h"
#include "core/timetask_info.h"
#include "data/game_datas_json.h"
#include "engine/input/input.h"
#include "engine/time.h"
#include "util/f_script.h"
#include "save_fixture.h"
#include "support/manual_device_clock.h"

namespace {

using game_ticks::kPerMinute;
using game_ticks::kPerSecond;
using testing_support::ManualDeviceClock;

// Every expected tick below is this value, alone or with a multiple of kPerMinute or kPerSecond
// added, so the expectations do not depend on the day the tests run.
const int64_t kStart = game_ticks::FromCivil(2026, 7, 1, 9, 0, 0);

// Counts effects through hooks instead of looking inside the controller: saves and playTime go up
// when MCtr calls out. gtest builds a new fixture for each test, so the counters start at zero and
// serverAnswer starts empty.
class MCtrTest : public SaveFolderTest {
protected:
    std::optional<ManualDeviceClock> clock;  ///< installed after the world's reset
    int saves = 0;       ///< SaveAllGameData calls (through the backend slot it always calls)
    int playTime = 0;    ///< play-time analytics calls
    MCtr* m = nullptr;
    std::optional<PlayfabCtr::ServerTimeAnswer> serverAnswer;

    void SetUp() override {
        SaveFolderTest::SetUp();
        clock.emplace(kStart);
        CoreHooks::saveCloudData = [this] { ++saves; };
        CoreHooks::trackPlayTime = [this] { ++playTime; };
        // The request is kept, not answered. The return handling therefore stays in its waiting
        // state until a test calls serverAnswer itself; an empty serverAnswer means that no
        // request was made.
        PlayfabCtr::requestServerTime = [this](PlayfabCtr::ServerTimeAnswer a) { serverAnswer = std::move(a); };
        engine::GameObject::Create("FScript")->AddComponent<FScript>();
        m = engine::GameObject::Create("MainController")->AddComponent<MCtr>();
    }
    /// One second of game clock, then the per-second work.
    void Second(int n = 1) {
        // The clock moves before the work runs, so Second(120) from kStart does its last run at
        // exactly kStart + 120 s.
        for (int i = 0; i < n; ++i) {
            device().AdvanceSeconds(1);
            MCtr::RunPerSecond();
        }
    }
    void StartGame(float autosaveMinutes) {
        DTCtr::GC.System->TimeAutoSaveGame = autosaveMinutes;
        MCtr::isPlayGame = true;
    }
    ManualDeviceClock& device() { return *clock; }
    bool DataFileSaved() const { return std::filesystem::exists(DTCtr::PATH_GAME_DATA()); }
};

TEST_F(MCtrTest, PopupOrdersRunFrom5111To5149ThenWrapTo5110) {
    std::vector<int> orders;
    // The cycle has 40 values, 5110 to 5149, but starts at its second one: indexes 0 to 38 give
    // 5111 to 5149, index 39 gives 5110 and index 40 is 5111 again.
    for (int i = 0; i < 41; ++i) orders.push_back(MCtr::GetPopupOrder());
    EXPECT_EQ(orders[0], 5111);
    EXPECT_EQ(orders[38], 5149);
    EXPECT_EQ(orders[39], 5110);
    EXPECT_EQ(orders[40], 5111);
}

TEST_F(MCtrTest, PauseAndProcessingPanelStopTheGame) {
    m->_processedPanel = engine::GameObject::Create("Processing");
    m->_processedPanel->SetActive(false);
    MCtr::isPlayGame = true;
    EXPECT_TRUE(MCtr::CheckGameIsActive());
    MCtr::SetGamePause(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(MCtr::CheckGameIsActive());
    MCtr::SetGamePause(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    MCtr::ShowProcessedPanel(true);
    EXPECT_TRUE(m->_processedPanel->activeSelf());
    EXPECT_TRUE(MCtr::_isRunAd);
    EXPECT_FALSE(MCtr::CheckGameIsActive());
    MCtr::ShowProcessedPanel(false);
    EXPECT_FALSE(m->_processedPanel->activeSelf());
    EXPECT_FALSE(MCtr::_isRunAd);
    EXPECT_TRUE(MCtr::CheckGameIsActive());
}

TEST_F(MCtrTest, AdvertisementsAndVersionSwitches) {
    EXPECT_TRUE(MCtr::CheckAvailableAd());
    DTCtr::GD.StorePage.UnstoppablePack.IsUnlock = true;
    EXPECT_FALSE(MCtr::CheckAvailableAd());
    EXPECT_TRUE(MCtr::CheckNewVer()) << "never fetched for this version";
    DTCtr::GS.VerUpdate = WAVEHOLD_VERSION;
    EXPECT_FALSE(MCtr::CheckNewVer());
}

TEST_F(MCtrTest, ATaskThatLeavesLetsTheNextOneWaitASecond) {
    std::vector<char> runs;
    // The return value decides whether a task stays: false takes it off the list, true keeps it.
    // When a leaves during the first pass, b is not run in that pass, so runs holds a after one
    // second and a, b after two.
    TIMETASK_INFO a([&] { runs.push_back('a'); return false; });
    TIMETASK_INFO b([&] { runs.push_back('b'); return true; });
    MCtr::AddTask(&a);
    MCtr::AddTask(&b);
    MCtr::AddTask(&a);
    EXPECT_EQ(MCtr::_listTotalTasks.size(), 2u) << "a task is on the list once";
    Second();
    EXPECT_EQ(runs, (std::vector<char>{'a'}));
    Second();
    EXPECT_EQ(runs, (std::vector<char>{'a', 'b'}));
    ASSERT_EQ(MCtr::_listTotalTasks.size(), 1u);
    EXPECT_EQ(MCtr::_listTotalTasks[0], &b);
}

TEST_F(MCtrTest, ATaskThatGoesAwayLeavesTheList) {
    {
        // The list holds the address of the task, as the check against &b above shows, so the end
        // of the task's life has to take it off; otherwise the next second would call into a dead
        // object.
        TIMETASK_INFO gone([] { return true; });
        MCtr::AddTask(&gone);
        TIMETASK_INFO copy = gone;
        EXPECT_EQ(MCtr::_listTotalTasks.size(), 1u) << "a copy is not on the list";
    }
    EXPECT_TRUE(MCtr::_listTotalTasks.empty());
    Second();  // nothing dangling to run
}

TEST_F(MCtrTest, TheFirstAutosaveOnlySchedulesThenEveryIntervalSaves) {
    StartGame(2);
    MCtr::RunPerSecond();
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(MCtr::_tickTimeAutoSaveGame, kStart + 2 * kPerMinute);
    Second(120);
    EXPECT_EQ(saves, 0) << "due at two minutes, saved once it has passed";
    Second();
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(DataFileSaved());
    // The next due time counts from the save, not from the old due time. The save came at 121 s,
    // so the next is due at 241 s, which these 120 seconds just reach; the run at 242 s saves.
    Second(120);
    EXPECT_EQ(saves, 1);
    Second();
    EXPECT_EQ(saves, 2);
}

TEST_F(MCtrTest, AFrozenClockStopsTasksAutosaveAndPlayTime) {
    StartGame(2);
    int taskRuns = 0;
    TIMETASK_INFO task([&] { ++taskRuns; return true; });
    MCtr::AddTask(&task);
    MCtr::RunPerSecond();
    EXPECT_EQ(playTime, 1);
    EXPECT_EQ(taskRuns, 1);
    PlayfabCtr::SetFakeTime(true);
    Second(600);
    EXPECT_EQ(playTime, 1);
    EXPECT_EQ(taskRuns, 1);
    EXPECT_EQ(saves, 0);

    PlayfabCtr::SetFakeTime(false);
    MCtr::timeDelay = 3;  // a return still completing stops it too
    Second();
    EXPECT_EQ(taskRuns, 1);
    // Back to 0 first, so that the reset hook is what holds the next second back. The hook reads
    // resetting by reference, so changing the variable switches it.
    MCtr::timeDelay = 0;
    bool resetting = true;
    CoreHooks::isResetUnderWay = [&] { return resetting; };
    Second();
    EXPECT_EQ(taskRuns, 1) << "and so does the data reset";
    resetting = false;
    Second();
    EXPECT_EQ(taskRuns, 2);
    EXPECT_EQ(playTime, 2);
}

TEST_F(MCtrTest, StartSystemTimeRunsOnRealTimeEvenWhilePaused) {
    StartGame(2);
    auto& freeGem = DTCtr::GD.StorePage.FreeGem;
    freeGem.TimeToFreeGem.timeTick = kStart + 5 * kPerMinute;  // a countdown saved with time left
    MCtr::StartSystemTime();
    EXPECT_EQ(freeGem.TimeToFreeGem.maxTimer(), 10);
    ASSERT_EQ(MCtr::_listTotalTasks.size(), 1u) << "the running free-gem countdown adds its task";
    EXPECT_FALSE(MCtr::_firstLoadTasks);
    EXPECT_EQ(playTime, 1) << "the first second runs at once";
    MCtr::SetGamePause(true);
    // The pause has set timeScale to 0, so a routine on game time would stand still. 3.2 seconds
    // hold three whole ones, which takes playTime from 1 to 4.
    Seconds(3.2);
    EXPECT_EQ(playTime, 4);
    const auto handle = MCtr::_updateTack;
    MCtr::StartSystemTime();
    EXPECT_EQ(MCtr::_updateTack, handle) << "one routine only";
    // One more second gives one more call, 4 to 5; a second routine beside the first would have
    // given 6.
    Seconds(1.0);
    EXPECT_EQ(playTime, 5);
}

TEST_F(MCtrTest, NothingHappensBeforeTheGameStarts) {
    MCtr::OnApplicationFocus(false);
    MCtr::OnApplicationPause(true);
    MCtr::OnApplicationQuit();
    EXPECT_FALSE(DataFileSaved());
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(PlayfabCtr::isFakeTime);
}

TEST_F(MCtrTest, QuittingSavesWithTheQuitTime) {
    StartGame(2);
    MCtr::OnApplicationQuit();
    MCtr::OnApplicationQuit();
    EXPECT_EQ(saves, 1);
    // Read back from the file, decrypted and parsed, so the quit time must have been set before
    // the data was written, not just in memory.
    EXPECT_EQ(datajson::ParseGameDatas(DTCtr::AESDecryption(SaveFile::ReadText(DTCtr::PATH_GAME_DATA())))
                  .System.TimeQuitTick,
              kStart);
}

TEST_F(MCtrTest, LeavingAndReturningRunOnceUntilTheServerTimeAndFiveFrames) {
    StartGame(2);
    DTCtr::GC.System->IsShowLogView = true;
    int rewardsCleared = 0;
    CoreHooks::clearVideoReward = [&] { ++rewardsCleared; };

    MCtr::OnApplicationFocus(false);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(DTCtr::GD.System.TimeQuitTick, kStart);
    EXPECT_TRUE(PlayfabCtr::isFakeTime);
    EXPECT_EQ(rewardsCleared, 1);
    EXPECT_TRUE(Logged("<color=green>out focus</color>"));
    MCtr::OnApplicationFocus(false);
    EXPECT_EQ(saves, 1) << "locked";

    device().AdvanceSeconds(300);
    MCtr::OnApplicationFocus(true);
    EXPECT_TRUE(Logged("<color=green>in focus</color>"));
    ASSERT_TRUE(serverAnswer);
    EXPECT_TRUE(PlayfabCtr::isFakeTime) << "frozen until the server answers";
    // Ten frames are twice the delay of five, so the countdown cannot have begun before the
    // answer.
    Frames(10);
    MCtr::OnApplicationFocus(false);
    EXPECT_EQ(saves, 1) << "the locks stay while the server time is awaited";
    EXPECT_TRUE(MCtr::_isLock_Out);
    EXPECT_TRUE(MCtr::_isLock_In);

    (*serverAnswer)(device().now());
    // The answer thaws the clock at once and sets timeDelay to 5. The locks outlast it: after four
    // frames they are on, after the fifth they are off and a new leave can save again.
    EXPECT_FALSE(PlayfabCtr::isFakeTime);
    EXPECT_EQ(MCtr::timeDelay, 5);
    Frames(4);
    EXPECT_TRUE(MCtr::_isLock_Out);
    Frames(1);
    EXPECT_FALSE(MCtr::_isLock_Out);
    EXPECT_FALSE(MCtr::_isLock_In);
    EXPECT_EQ(MCtr::_tickGameStart, kStart + 300 * kPerSecond) << "play time restarts";
    MCtr::OnApplicationFocus(false);
    EXPECT_EQ(saves, 2);
}

TEST_F(MCtrTest, AdvertisementsTurnFocusEventsOffAndPauseEventsOn) {
    StartGame(2);
    DTCtr::GC.System->IsShowLogView = true;
    MCtr::ShowProcessedPanel(true);
    MCtr::OnApplicationFocus(false);
    EXPECT_EQ(saves, 0) << "the processing panel is up";
    MCtr::ShowProcessedPanel(false);

    bool video = false;
    CoreHooks::isPlayVideo = [&] { return video; };
    MCtr::OnApplicationPause(true);
    EXPECT_EQ(saves, 0) << "pause events count only while a video plays";
    // With a video playing the two events swap roles: a lost focus is now ignored and a pause does
    // the saving, so one leave is not saved twice.
    video = true;
    MCtr::OnApplicationFocus(false);
    EXPECT_EQ(saves, 0);
    MCtr::OnApplicationPause(true);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(Logged("<color=yellow>out pause</color>"));
    MCtr::OnApplicationPause(false);
    EXPECT_TRUE(Logged("<color=yellow>in pause</color>"));
    EXPECT_TRUE(serverAnswer);
}

TEST_F(MCtrTest, SdlEventsDriveTheHandlers) {
    StartGame(2);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    engine::Input::InjectEvent(e);
    engine::Input::Pump();
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(MCtr::_isLock_Out);

    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    engine::Input::InjectEvent(e);
    engine::Input::Pump();
    EXPECT_TRUE(MCtr::_isLock_In);
    EXPECT_TRUE(serverAnswer);

    SDL_Event quit{};
    quit.type = SDL_APP_TERMINATING;
    engine::Input::InjectEvent(quit);
    // No server time has come, so the locks of the lost focus are still on, and the quit saves all
    // the same: the leave lock does not hold it back.
    engine::Input::Pump();
    EXPECT_EQ(saves, 2);
}

}  // namespace
