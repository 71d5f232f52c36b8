// The game clock and its countdowns: device time plus the server offset, frozen while
// the app is away or the server time is awaited.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/game_ticks.h"
#include "core/m_ctr.h"
#include "core/playfab_ctr.h"
#include "core/timerun_info.h"
#include "core/dt_ctr.h"
#include "util/f_script.h"
#include "support/game_world.h"
#include "support/manual_device_clock.h"

namespace {

using game_ticks::kPerHour;
using game_ticks::kPerMinute;
using game_ticks::kPerSecond;
using testing_support::ManualDeviceClock;

// The device clocks in these tests start at this instant, so an expected value reads as noon plus
// an offset.
const int64_t kNoon = game_ticks::FromCivil(2026, 5, 4, 12, 0, 0);

class GameClockTest : public testing_support::GameWorld {};

TEST_F(GameClockTest, TicksCountFromYearOne) {
    EXPECT_EQ(game_ticks::FromCivil(1, 1, 1), 0);
    EXPECT_EQ(game_ticks::FromCivil(1970, 1, 1), game_ticks::kUnixEpoch);
    // The span crosses 29 February 2000, so it is two days long. A year divisible by 100 is a leap
    // year when 400 divides it too.
    EXPECT_EQ(game_ticks::FromCivil(2000, 3, 1) - game_ticks::FromCivil(2000, 2, 28), 2 * game_ticks::kPerDay)
        << "2000 is a leap year";
    char text[32];
    // The compact form takes 15 characters and a terminator, and pads single digits with a zero: 3
    // seconds become "03".
    EXPECT_STREQ(game_ticks::FormatCompact(game_ticks::FromCivil(2026, 12, 30, 1, 2, 3), text), "20261230-010203");
}

TEST_F(GameClockTest, ReadsLocalDeviceTimePlusTheServerOffset) {
    ManualDeviceClock device(kNoon, 2 * kPerHour);  // a zone two hours ahead of UTC
    // The second constructor argument is the zone's distance from UTC. With no server offset set,
    // the game clock reads 14:00.
    EXPECT_EQ(FScript::GetCurrentTime(), kNoon + 2 * kPerHour);
    // The offset is added to the device's time, so a device that runs fast needs a negative one.
    PlayfabCtr::localTimeOffet = game_ticks::TimeSpan{-90 * kPerSecond};  // the device runs 90 s fast
    EXPECT_EQ(FScript::GetCurrentTime(), kNoon + 2 * kPerHour - 90 * kPerSecond);
    device.AdvanceSeconds(10);
    // Ten device seconds later the sum is -90 + 10 = -80 seconds. The offset corrects a running
    // clock and does not fix it at one value.
    EXPECT_EQ(FScript::GetCurrentTime(), kNoon + 2 * kPerHour - 80 * kPerSecond);
}

TEST_F(GameClockTest, FreezingStandsAtTheLastUnfreeze) {
    ManualDeviceClock device(kNoon);
    PlayfabCtr::SetFakeTime(true);
    EXPECT_EQ(FScript::GetCurrentTime(), kNoon) << "a first freeze stands at the present, not at year 1";
    device.AdvanceSeconds(60);
    EXPECT_EQ(FScript::GetCurrentTime(), kNoon);
    // Unfreezing catches up with the device, here 60 seconds on. This moment is also the one the
    // next freeze will show.
    PlayfabCtr::SetFakeTime(false);
    EXPECT_EQ(FScript::GetCurrentTime(), kNoon + kPerMinute);
    device.AdvanceSeconds(30);
    // The device is at noon + 90 s here, yet the clock steps back to noon + 60 s, where it was
    // last unfrozen. Time that ran since that unfreeze vanishes from view while frozen.
    PlayfabCtr::SetFakeTime(true);
    EXPECT_EQ(FScript::GetCurrentTime(), kNoon + kPerMinute) << "frozen at the unfreeze, not at the freeze";
    // A second freeze in a row must change neither the flag nor the time shown.
    PlayfabCtr::SetFakeTime(true);
    EXPECT_TRUE(PlayfabCtr::isFakeTime);
    EXPECT_EQ(FScript::GetCurrentTime(), kNoon + kPerMinute);
}

TEST_F(GameClockTest, TheServerTimeSetsTheOffsetAndUnfreezes) {
    ManualDeviceClock device(kNoon, kPerHour);
    std::optional<PlayfabCtr::ServerTimeAnswer> pending;
    // The hook stores the answer function instead of calling it, so the test decides when the
    // server replies.
    PlayfabCtr::requestServerTime = [&](PlayfabCtr::ServerTimeAnswer a) { pending = std::move(a); };
    int called = 0;
    PlayfabCtr::CheckLocalTimeOffset([&] { ++called; });
    EXPECT_TRUE(PlayfabCtr::isFakeTime) << "frozen while the answer is awaited";
    ASSERT_TRUE(pending);
    // The wait itself counts. The device's UTC is noon + 2 s when the answer of noon + 300 s
    // arrives, so the offset must be 298 s. Measuring against the time of the request would give
    // 300 s.
    device.AdvanceSeconds(2);
    EXPECT_EQ(called, 0);
    (*pending)(kNoon + 5 * kPerMinute);  // the server is five minutes ahead of the device's UTC
    EXPECT_FALSE(PlayfabCtr::isFakeTime);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(PlayfabCtr::localTimeOffet.count(), 5 * kPerMinute - 2 * kPerSecond);
    // Added up: noon + 2 s of device time + 1 h of zone + 298 s of offset = 13:05:00.
    EXPECT_EQ(FScript::GetCurrentTime(), kNoon + 5 * kPerMinute + kPerHour) << "server time in the local zone";
}

TEST_F(GameClockTest, WithoutAnAnswerTheClockStaysFrozen) {
    ManualDeviceClock device(kNoon);
    // This request drops its answer function, as when no reply comes. Neither the unfreeze nor the
    // caller's callback may then happen.
    PlayfabCtr::requestServerTime = [](PlayfabCtr::ServerTimeAnswer) {};
    bool called = false;
    PlayfabCtr::CheckLocalTimeOffset([&] { called = true; });
    device.AdvanceSeconds(3600);
    EXPECT_TRUE(PlayfabCtr::isFakeTime);
    EXPECT_EQ(FScript::GetCurrentTime(), kNoon);
    EXPECT_FALSE(called);
}

TEST_F(GameClockTest, CountdownReportsItsTimeOut) {
    ManualDeviceClock device(kNoon);
    TIMERUN_INFO t;
    t.FirstSetup(10, TIMERUN_TYPE::AddMinutes);
    t.SetAddAndStartTime();
    device.Set(game_ticks::FromCivil(2026, 5, 4, 12, 5, 30));
    // The countdown ends at 12:10:00, so at 12:05:30 it has 4 min 30 s left.
    EXPECT_EQ(t.GetTimeOut().count(), 4 * kPerMinute + 30 * kPerSecond);
    EXPECT_TRUE(t.CheckRunTime());
    device.Set(game_ticks::FromCivil(2026, 5, 4, 12, 10, 0));
    EXPECT_EQ(t.GetTimeOut().count(), 0);
    // A remainder of zero already counts as ended; running needs more than zero.
    EXPECT_FALSE(t.CheckRunTime()) << "ended exactly at its end";
    device.AdvanceSeconds(1);
    // The remainder is not held at zero: one second past the end it is negative, so callers that
    // display it must expect that.
    EXPECT_LT(t.GetTimeOut().count(), 0);
}

TEST_F(GameClockTest, CountdownLengthFollowsItsUnit) {
    ManualDeviceClock device(kNoon);
    struct Case {
        TIMERUN_TYPE unit;
        int64_t length;
    };
    for (const Case& c : {Case{TIMERUN_TYPE::AddSeconds, 3 * kPerSecond}, Case{TIMERUN_TYPE::AddMinutes, 3 * kPerMinute},
                          Case{TIMERUN_TYPE::AddHours, 3 * kPerHour}, Case{TIMERUN_TYPE::AddDays, 3 * game_ticks::kPerDay}}) {
        TIMERUN_INFO t;
        t.FirstSetup(3, c.unit);
        t.SetAddAndStartTime();
        // timeTick holds the instant the countdown ends, not its length: three minutes give
        // 12:03:00.
        EXPECT_EQ(t.timeTick, kNoon + c.length) << static_cast<int>(c.unit);
    }
    TIMERUN_INFO odd;
    // The 77 is a marker. If starting with an unknown unit wrote anything, even the present time,
    // it would be lost.
    odd.timeTick = 77;
    odd.FirstSetup(3, static_cast<TIMERUN_TYPE>(9));
    odd.SetAddAndStartTime();
    EXPECT_EQ(odd.timeTick, 77) << "an unknown unit starts nothing";
}

TEST_F(GameClockTest, AKeptRemainderStartsWhenLoaded) {
    ManualDeviceClock device(kNoon);
    TIMERUN_INFO t;
    t.timeTick = 5;
    // timeSave is a remainder in seconds. Loading turns it into an end counted from now and
    // replaces the old timeTick of 5 instead of adding to it.
    t.timeSave = 90;
    t.SetLoadTime();
    EXPECT_EQ(t.timeTick, kNoon + 90 * kPerSecond);
    EXPECT_EQ(t.timeSave, 0);
    // Had the first load left the 90 s in timeSave, this second one would move the end to noon +
    // 120 s.
    device.AdvanceSeconds(30);
    t.SetLoadTime();
    EXPECT_EQ(t.timeTick, kNoon + 90 * kPerSecond) << "nothing kept: nothing changes";

    TIMERUN_INFO setup;
    setup.timeSave = 1.5;
    setup.FirstSetup(10, TIMERUN_TYPE::AddSeconds);
    // FirstSetup loads a kept remainder by itself. The device stands at noon + 30 s, so 1.5 s more
    // ends at noon + 31.5 s, and the half second survives. Writing 15 / 10 keeps the expected
    // value in whole ticks.
    EXPECT_EQ(setup.timeTick, kNoon + 30 * kPerSecond + 15 * kPerSecond / 10);
    EXPECT_EQ(setup.maxTimer(), 10);
    EXPECT_EQ(setup.typeAddTime(), TIMERUN_TYPE::AddSeconds);
}

TEST_F(GameClockTest, AFrozenClockStopsEveryCountdown) {
    ManualDeviceClock device(kNoon);
    TIMERUN_INFO t;
    t.FirstSetup(10, TIMERUN_TYPE::AddMinutes);
    t.SetAddAndStartTime();
    PlayfabCtr::SetFakeTime(true);
    // Time is left on the countdown, so the false from CheckRunTime below comes from the freeze
    // alone.
    EXPECT_GT(t.GetTimeOut().count(), 0);
    EXPECT_FALSE(t.CheckRunTime());
    PlayfabCtr::SetFakeTime(false);
    EXPECT_TRUE(t.CheckRunTime());
}

TEST_F(GameClockTest, CountdownJsonHoldsOnlyItsSavedMembers) {
    TIMERUN_INFO t;
    t.FirstSetup(10, TIMERUN_TYPE::AddHours);
    t.timeTick = 638000000000000000;
    t.timeSave = 12.5;
    const nlohmann::ordered_json j = t;
    // Length and unit are not written, so FirstSetup has to supply them again after a load. The
    // ordered JSON type keeps the members in a fixed order, which lets the whole text be compared.
    EXPECT_EQ(j.dump(), R"({"timeTick":638000000000000000,"timeSave":12.5})");
    TIMERUN_INFO back;
    back.timeTick = 3;
    nlohmann::ordered_json::parse(R"({"timeSave":4.0})").get_to(back);
    EXPECT_EQ(back.timeTick, 3) << "a missing member keeps its value";
    EXPECT_EQ(back.timeSave, 4.0);
    // This object never went through FirstSetup, so it shows the default unit; the hours of the
    // saved one did not travel with the JSON.
    EXPECT_EQ(back.typeAddTime(), TIMERUN_TYPE::AddMinutes);
}

TEST_F(GameClockTest, RestartingTheFreeGemCountdownPutsItsTaskBackOnTheClock) {
    ManualDeviceClock device(kNoon);
    auto& freeGem = DTCtr::GD.StorePage.FreeGem;
    freeGem.FreeGemSetupTime();
    // Setting up the countdown does not queue its task; starting it does.
    EXPECT_TRUE(MCtr::_listTotalTasks.empty());
    freeGem.TimeToFreeGem.SetAddAndStartTime();
    ASSERT_EQ(MCtr::_listTotalTasks.size(), 1u);
    // The list holds a pointer to the task inside the global game data, not a copy.
    EXPECT_EQ(MCtr::_listTotalTasks[0], &freeGem.task());
    EXPECT_EQ(freeGem.TimeToFreeGem.timeTick, kNoon + 10 * kPerMinute);
}

}  // namespace
