/*
 * Drives a SkeletonAnimation frame by frame and checks what its animation state reports: clip
 * names, times, event and completion callbacks. The fixture loads a small clip table into the
 * shared AnimationLibrary and then builds a skeleton of a kind from that table; tests start clips
 * on numbered tracks, hook listeners to the returned entry or to the whole state, and advance
 * time. Expected counts follow from clip lengths at 60 frames a second. The last two tests look at
 * the library itself, one with inline JSON and one with the asset file.
 */
#include "engine/animation/skeleton_animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app_folder.h"
#include "engine/log.h"
#include "engine/time.h"
#include "support/engine/test_world.h"

using engine::AnimationEvent;
using engine::AnimationLibrary;
using engine::AnimationState;
using engine::GameObject;
using engine::SkeletonAnimation;
using engine::TrackEntry;
using testing_support::CountLogLines;
using testing_support::TestWorld;

namespace {

// Lengths in whole frames of 1/60 s, so the expected counts are plain.
constexpr const char* kClips = R"({
  "kinds": {
    "knight": {
      "idle":   {"length": 0.5, "loop": true, "events": [{"name": "step", "time": 0.1}]},
      "attack": {"length": 0.5, "loop": false, "events": [{"name": "atk", "time": 0.25}]},
      "hit":    {"length": 0.2, "loop": false}
    }
  }
})";

class AnimationTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // A fatal failure here ends SetUp before the skeleton exists, and GoogleTest then skips
        // the test body, so state() is not reached with a null pointer.
        ASSERT_TRUE(AnimationLibrary::Get().LoadJson(kClips, "fixture"));
        skeleton = GameObject::Create("knight")->AddComponent<SkeletonAnimation>("knight");
    }
    AnimationState& state() { return skeleton->state(); }

    // Borrowed from the game object that carries the component; the fixture does not delete it.
    SkeletonAnimation* skeleton = nullptr;
};

}  // namespace

// Pins the exact frames of a one-shot: frame 14 is at 0.233 s and frame 15 at 0.25 s, where the
// event fires; frame 29 is at 0.483 s and frame 30 at 0.5 s, where the clip completes.
TEST_F(AnimationTest, OneShotFiresItsEventAndCompletionOnceThenHoldsItsLastPose) {
    auto entry = state().SetAnimation(0, "attack", false);
    ASSERT_TRUE(entry);
    int completes = 0, entryEvents = 0, stateEvents = 0;
    float atkAt = -1.0f;
    entry->Complete.Add([&](TrackEntry&) { ++completes; });
    entry->Event.Add([&](TrackEntry& e, const AnimationEvent& ev) {
        ++entryEvents;
        EXPECT_EQ(ev.name, "atk");
        atkAt = e.time();
    });
    // The same event reaches the entry's listeners and the state's, so each counter must end at 1.
    state().Event.Add([&](TrackEntry&, const AnimationEvent&) { ++stateEvents; });

    Frames(14);
    EXPECT_EQ(entryEvents, 0) << "the blow lands at 0.25 s, not before";
    Frames(1);
    EXPECT_EQ(entryEvents, 1);
    EXPECT_NEAR(atkAt, 0.25f, 1e-4f);
    Frames(14);
    EXPECT_EQ(completes, 0);
    Frames(1);
    EXPECT_EQ(completes, 1) << "a 0.5 s clip completes on its 30th frame";
    // Two more seconds, four times the clip's length, would show any repeat of the event or the
    // completion.
    Frames(120);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(entryEvents, 1);
    EXPECT_EQ(stateEvents, 1);
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_EQ(skeleton->CurrentName(), "attack") << "a finished one-shot stays until replaced";
    EXPECT_FLOAT_EQ(skeleton->CurrentTime(), 0.5f);
}

TEST_F(AnimationTest, LoopingPlayCompletesAndFiresItsEventsEveryLoop) {
    auto entry = state().SetAnimation(0, "idle", true);
    int completes = 0, steps = 0, stateCompletes = 0;
    entry->Complete.Add([&](TrackEntry&) { ++completes; });
    entry->Event.Add([&](TrackEntry&, const AnimationEvent&) { ++steps; });
    state().Complete.Add([&](TrackEntry&) { ++stateCompletes; });

    Frames(87);  // 1.45 s: loop ends at 0.5 and 1.0, steps at 0.1, 0.6, 1.1
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(stateCompletes, 2);
    EXPECT_EQ(steps, 3);
    // 1.45 s less two loops of 0.5 s leaves 0.45 s. The tolerance absorbs the rounding of 87
    // summed float steps.
    EXPECT_NEAR(entry->time(), 0.45f, 1e-4f) << "time is within the current loop";
    EXPECT_EQ(entry->completedLoops(), 2);
    // Finishing a loop is not finishing the entry: Complete has fired twice by now, yet a looping
    // entry never counts as complete here.
    EXPECT_FALSE(entry->IsComplete());

    // A huge step (a hitch, a debugger pause) neither stalls nor leaves the clip.
    state().Update(1000.0f);
    EXPECT_GE(entry->time(), 0.0f);
    EXPECT_LT(entry->time(), 0.5f);
    EXPECT_GT(completes, 2);
    // 1000 s spans 2000 loops of 0.5 s, so the bound of 100 proves that callbacks are limited for
    // one update while the time still wraps into the clip.
    EXPECT_LT(completes, 100) << "a long step does not replay every loop it spans";
}

TEST_F(AnimationTest, ReplacedOrClearedEntriesFireNothingMore) {
    auto attack = state().SetAnimation(0, "attack", false);
    int attackCalls = 0, stateCompletes = 0;
    attack->Complete.Add([&](TrackEntry&) { ++attackCalls; });
    attack->Event.Add([&](TrackEntry&, const AnimationEvent&) { ++attackCalls; });
    // Listens across all tracks, so a late completion of the attack or the hit fails on its name
    // as well as in the final count.
    state().Complete.Add([&](TrackEntry& e) {
        ++stateCompletes;
        EXPECT_EQ(e.name(), "idle");
    });
    // Stops at 0.1 s, before the attack's event at 0.25 s, so any call counted later must come
    // from an entry that is no longer current.
    Frames(6);
    auto idle = state().SetAnimation(0, "idle", true);
    EXPECT_FALSE(attack->IsCurrent());
    EXPECT_FLOAT_EQ(idle->time(), 0.0f) << "a new play starts at its start";

    // Track 1 leaves the idle on track 0 running. The hit lasts 12 frames and is cleared after 3,
    // so its completion is still due at that point.
    auto hit = state().SetAnimation(1, "hit", false);
    int hitCalls = 0;
    hit->Complete.Add([&](TrackEntry&) { ++hitCalls; });
    Frames(3);
    state().ClearTrack(1);
    EXPECT_EQ(state().CurrentName(1), "");

    // The idle has by then run 3 + 60 frames, 1.05 s, which passes its loop ends at 0.5 s and 1.0
    // s: two completions.
    Frames(60);
    EXPECT_EQ(attackCalls, 0);
    EXPECT_EQ(hitCalls, 0);
    EXPECT_EQ(stateCompletes, 2) << "only the idle loops completed";
}

// The character code's pattern: play a one-shot, and when it ends go back to idle from
// inside the completion callback, unregistering that callback as it runs.
TEST_F(AnimationTest, CompletionCallbackMayReplaceItsOwnTrackAndUnregisterItself) {
    auto attack = state().SetAnimation(0, "attack", false);
    int finished = 0;
    // Declared ahead of the lambda, which captures it by reference. Add returns the id only after
    // the lambda is built, and the callback reads it later, during Frames.
    uint64_t id = 0;
    id = attack->Complete.Add([&](TrackEntry& e) {
        ++finished;
        EXPECT_EQ(state().CurrentName(0), "attack") << "still the current clip when its completion fires";
        // Done before the track is replaced, so the callback does not touch its entry once another
        // play has taken over.
        e.Complete.Remove(id);
        state().SetAnimation(0, "idle", true);
    });
    Frames(30);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(state().CurrentName(0), "idle");
    EXPECT_FLOAT_EQ(state().CurrentTime(0), 0.0f) << "the new play begins on the next frame";
    Frames(1);
    EXPECT_NEAR(state().CurrentTime(0), 1.0f / 60.0f, 1e-5f);
}

TEST_F(AnimationTest, TimeScalesOfTheStateAndOfTheGameBothApply) {
    auto entry = state().SetAnimation(0, "attack", false);
    int completes = 0;
    entry->Complete.Add([&](TrackEntry&) { ++completes; });
    state().timeScale = 2.0f;
    // 15 frames are 0.25 s of game time, doubled to 0.5 s of clip.
    Frames(15);
    EXPECT_EQ(completes, 1) << "twice as fast: 0.5 s of clip in 0.25 s";

    // The finished one-shot has to be started anew to have time left to measure; the listener
    // above belongs to the earlier entry.
    entry = state().SetAnimation(0, "attack", false);
    state().timeScale = 0.0f;
    Frames(60);
    EXPECT_FLOAT_EQ(entry->time(), 0.0f) << "a time scale of 0 holds the pose";

    // Back to 1 before the game is paused, so that only the game's scale can be holding the pose
    // in the next check.
    state().timeScale = 1.0f;
    engine::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(entry->time(), 0.0f) << "skeletons run on game time: paused with the game";
    engine::Time::SetTimeScale(1.0f);
    Frames(6);
    // Only the last 6 frames count, 6/60 = 0.1 s; the 120 frames spent at a scale of 0 added
    // nothing.
    EXPECT_NEAR(entry->time(), 0.1f, 1e-4f);
}

TEST_F(AnimationTest, SkeletonOnAnInactiveObjectHoldsItsPose) {
    auto entry = state().SetAnimation(0, "idle", true);
    Frames(6);
    skeleton->gameObject().SetActive(false);
    Frames(30);
    EXPECT_NEAR(entry->time(), 0.1f, 1e-4f);
    skeleton->gameObject().SetActive(true);
    Frames(6);
    EXPECT_NEAR(entry->time(), 0.2f, 1e-4f);
}

TEST_F(AnimationTest, MissingClipOrKindIsLoggedOnceAndPlaysNothing) {
    state().SetAnimation(0, "idle", true);
    EXPECT_EQ(state().SetAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(state().SetAnimation(0, "dance", true), nullptr);
    // A failed request still ends what was playing: the idle started above is gone, not left
    // running.
    EXPECT_EQ(state().CurrentName(0), "") << "nothing plays on the track";
    Frames(5);
    EXPECT_EQ(CountLogLines("has no clip 'dance'"), 1);

    SkeletonAnimation* stranger = GameObject::Create("x")->AddComponent<SkeletonAnimation>("wyvern");
    EXPECT_EQ(stranger->state().SetAnimation(0, "idle", true), nullptr);
    EXPECT_EQ(stranger->state().SetAnimation(0, "walk", true), nullptr);
    // Two different clips were asked for, but the message concerns the kind, so it appears once.
    EXPECT_EQ(CountLogLines("no kind 'wyvern'"), 1);
    // Index 7 is the highest track accepted; 8 gets null even though the clip exists.
    EXPECT_TRUE(state().SetAnimation(7, "idle", true));
    EXPECT_EQ(state().SetAnimation(8, "idle", true), nullptr) << "tracks beyond the last are refused";
}

TEST_F(AnimationTest, TableLoadingSkipsBadClipsAndKeepsEventsInsideAndInOrder) {
    AnimationLibrary& lib = AnimationLibrary::Get();
    // Loading succeeds although three of the four clips are unusable: a bad clip is dropped by
    // itself and does not fail the table.
    ASSERT_TRUE(lib.LoadJson(R"({"kinds": {"k": {
        "good": {"length": 1.0, "events": [{"name": "b", "time": 0.8}, {"name": "a", "time": 0.2},
                                           {"name": "late", "time": 3.0}]},
        "zero": {"length": 0},
        "nolength": {"loop": true},
        "badevent": {"length": 1, "events": [{"time": 0.1}]}
    }}})"));
    auto good = lib.Find("k", "good");
    ASSERT_TRUE(good);
    ASSERT_EQ(good->events.size(), 3u);
    // Listed as 0.8, 0.2 and 3.0, the events come back sorted by time as 0.2, 0.8 and 1.0, the
    // last one clamped to the clip's length.
    EXPECT_EQ(good->events[0].name, "a");
    EXPECT_EQ(good->events[1].name, "b");
    EXPECT_FLOAT_EQ(good->events[2].time, 1.0f) << "an event past the end moves to the end";
    EXPECT_FALSE(good->loop);
    // A length of zero, no length, or a single event without a name each cost the whole clip.
    EXPECT_EQ(lib.ClipNames("k"), std::vector<std::string>{"good"});

    EXPECT_FALSE(lib.LoadJson("{ not json", "broken"));
    EXPECT_TRUE(lib.Find("k", "good")) << "a table that does not parse leaves the old one";
}

TEST(AnimationAssets, ShippedTableHasTheDemoKindWithEveryClipName) {
    // The library is shared by the whole process, so tables from earlier tests are dropped first,
    // and this one is dropped at the end.
    AnimationLibrary::Reset();
    AnimationLibrary& lib = AnimationLibrary::Get();
    ASSERT_TRUE(lib.LoadFile(engine::AppFolder::AssetsDir() / "animations.json"));
    for (const char* clip : {"idle", "walk", "move", "run", "attack", "attack2", "skill", "cazy", "hit", "die"})
        EXPECT_TRUE(lib.Find("demo", clip)) << clip;
    auto attack = lib.Find("demo", "attack");
    ASSERT_TRUE(attack);
    ASSERT_FALSE(attack->events.empty());
    EXPECT_EQ(attack->events[0].name, "atk");
    EXPECT_FALSE(attack->loop);
    EXPECT_TRUE(lib.Find("demo", "idle")->loop);
    AnimationLibrary::Reset();
}
