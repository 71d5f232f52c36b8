/*
 * Exercises coroutine routines and named delayed calls, both tied to a host game object, in a test
 * world. A typical test starts work on a host, moves the world on with Frames or Seconds, and
 * reads a local counter. The routines and callbacks reach those counters through pointers or
 * references, so they must not run once the test body has returned.
 */
#include "engine/routine.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/time.h"
#include "support/engine/test_world.h"

using engine::GameObject;
using engine::Routine;
using testing_support::TestWorld;

namespace {

// Counts before it waits, so the counter reads one plus the number of waits completed. Both wait
// objects live in the coroutine frame and so survive suspension.
Routine CountEvery(float seconds, int* counter, bool realtime) {
    engine::WaitForSeconds wait{seconds};  // one wait object, reused every loop
    engine::WaitForSecondsRealtime realWait{seconds};
    for (;;) {
        ++*counter;
        if (realtime) co_await realWait;
        else co_await wait;
    }
}

Routine Once(int* counter) {
    co_await engine::NextFrame{};
    ++*counter;
}

}  // namespace

class RoutineTest : public TestWorld {};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWait) {
    GameObject* host = GameObject::Create("host");
    int n = 0;
    engine::StartRoutine(host, CountEvery(1.0f, &n, false));
    EXPECT_EQ(n, 1);
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroAndRealTimeWaitsDoNot) {
    GameObject* host = GameObject::Create("host");
    int game = 0, real = 0;
    engine::StartRoutine(host, CountEvery(0.5f, &game, false));
    engine::StartRoutine(host, CountEvery(0.5f, &real, true));
    engine::Time::SetTimeScale(0.0f);
    Seconds(2.0);
    EXPECT_EQ(game, 1) << "game time stands still while paused";
    // One count at the start plus resumes near 0.5, 1.0, 1.5 and 2.0 s make up to 5; asking for 4
    // leaves room for frame rounding.
    EXPECT_GE(real, 4) << "real-time waits go on while paused";
    engine::Time::SetTimeScale(1.0f);
    // Two 0.5 s waits fit into 1.05 s, with a little slack for frame steps, so the count goes from
    // 1 to 3.
    Seconds(1.05);
    EXPECT_EQ(game, 3);
}

TEST_F(RoutineTest, StopByHandleStopsOnlyThatRoutine) {
    GameObject* host = GameObject::Create("host");
    int a = 0, b = 0;
    auto ha = engine::StartRoutine(host, CountEvery(0.1f, &a, false));
    engine::StartRoutine(host, CountEvery(0.1f, &b, false));
    engine::StopRoutine(ha);
    EXPECT_FALSE(engine::IsRunning(ha));
    Seconds(1.0);
    // The single count comes from the part that ran inside StartRoutine, before the stop.
    EXPECT_EQ(a, 1);
    EXPECT_GT(b, 5);
    engine::StopRoutine(ha);  // stopping twice is harmless
}

TEST_F(RoutineTest, DeactivatingTheHostOrAParentStopsItsRoutinesForGood) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* host = GameObject::Create("host", parent);
    int n = 0;
    auto h = engine::StartRoutine(host, CountEvery(0.1f, &n, false));
    parent->SetActive(false);
    EXPECT_FALSE(engine::IsRunning(h));
    parent->SetActive(true);
    // One second would be enough for about ten more counts if the routine had survived.
    Seconds(1.0);
    EXPECT_EQ(n, 1) << "a stopped routine does not come back with its host";
}

TEST_F(RoutineTest, AnInactiveHostStartsNothing) {
    GameObject* host = GameObject::Create("host");
    host->SetActive(false);
    int n = 0;
    auto h = engine::StartRoutine(host, CountEvery(0.1f, &n, false));
    EXPECT_FALSE(h);
    EXPECT_EQ(n, 0);
}

TEST_F(RoutineTest, NextFrameResumesOnTheFollowingFrameOnly) {
    GameObject* host = GameObject::Create("host");
    int n = 0;
    engine::StartRoutine(host, Once(&n));
    EXPECT_EQ(n, 0);
    Frames(1);
    EXPECT_EQ(n, 1);
    Frames(3);
    EXPECT_EQ(n, 1);
}

TEST_F(RoutineTest, ARoutineMayStopItselfWhileRunning) {
    GameObject* host = GameObject::Create("host");
    int n = 0;
    engine::RoutineHandle self;
    // Captures nothing and takes pointers instead: parameters are copied into the coroutine frame,
    // while captures would stay behind in the lambda object.
    auto body = [](int* count, engine::RoutineHandle* me) -> Routine {
        for (;;) {
            // Waiting first matters: the body runs up to here inside StartRoutine, before `self`
            // has been assigned, so reading the handle earlier would see an empty one.
            co_await engine::NextFrame{};
            if (++*count == 2) engine::StopRoutine(*me);
        }
    };
    self = engine::StartRoutine(host, body(&n, &self));
    Frames(5);
    // The second frame brings the count to 2 and stops the routine; the other three frames add
    // nothing.
    EXPECT_EQ(n, 2);
}

class DelayedCallTest : public TestWorld {};

TEST_F(DelayedCallTest, FiresOnceAfterItsDelayAndCanBeCancelledByName) {
    GameObject* host = GameObject::Create("host");
    int fired = 0, cancelled = 0;
    engine::Invoke(host, "open", 0.5f, [&] { ++fired; });
    engine::Invoke(host, "close", 0.5f, [&] { ++cancelled; });
    EXPECT_TRUE(engine::IsInvoking(host, "close"));
    engine::CancelInvoke(host, "close");
    EXPECT_FALSE(engine::IsInvoking(host, "close"));
    Seconds(0.4);
    EXPECT_EQ(fired, 0);
    // Brings the total to about 0.6 s, past the 0.5 s delay that 0.4 s had not reached.
    Seconds(0.2);
    EXPECT_EQ(fired, 1);
    Seconds(1.0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(DelayedCallTest, DiesWithItsHostsDeactivationAndRealTimeCallsIgnoreThePause) {
    GameObject* host = GameObject::Create("host");
    GameObject* other = GameObject::Create("other");
    int gameCalls = 0, realCalls = 0;
    engine::Invoke(host, "a", 0.2f, [&] { ++gameCalls; });
    engine::Invoke(other, "b", 0.2f, [&] { ++realCalls; }, /*realtime=*/true);
    host->SetActive(false);
    host->SetActive(true);
    engine::Time::SetTimeScale(0.0f);
    Seconds(0.5);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(realCalls, 1);
}

TEST_F(DelayedCallTest, RepeatingCallsKeepTheirInterval) {
    GameObject* host = GameObject::Create("host");
    int n = 0;
    engine::InvokeRepeating(host, "tick", 0.0f, 0.25f, [&] { ++n; });
    // 1.01 s just passes the call at 1.0 and stays well short of the next at 1.25.
    Seconds(1.01);
    EXPECT_EQ(n, 5);  // at 0, 0.25, 0.5, 0.75 and 1.0
}
