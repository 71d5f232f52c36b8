/*
 * Steps a test world frame by frame and reads animated properties back at known moments. The
 * counts work out at 60 frames a second, so 0.1 s is 6 frames and 0.5 s is 30. Tests start tweens
 * through static functions, chain settings on the returned handle before any frame runs, then step
 * and compare. Running tweens can be reached through the handle or through their target object.
 * Sequences take such tweens over as steps and the animator receives them from its triggers, so
 * both build on the timing checked for single tweens.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/engine/test_world.h"

using engine::CanvasGroup;
using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::Vec3;
using testing_support::TestWorld;

class TweenTest : public TestWorld {};

TEST_F(TweenTest, EveryEaseStartsAtZeroEndsAtOneAndTweensLandExactlyOnTheTarget) {
    // The loop relies on the eases being numbered without gaps from zero with InOutBounce last; an
    // ease added after it would go untested until this bound is moved.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(engine::EaseName(ease)));
        EXPECT_EQ(engine::EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(engine::EaseValue(ease, 1.0f), 1.0f);
        EXPECT_EQ(engine::ParseEase(engine::EaseName(ease)), ease);
        float last = -1.0f;
        // The 0.35 s take 21 frames, so 30 leave room to finish. Starting last at -1 makes a
        // callback that never ran fail the check too. The null host ties this tween to no object.
        Tween::Float(nullptr, 0.1f, 0.7f, 0.35f, [&](float v) { last = v; }).SetEase(ease);
        Frames(30);
        EXPECT_EQ(last, 0.7f) << "the end value is exact, whatever the curve's arithmetic";
    }
    // The back curves overshoot: out goes past the end, in draws back before the start.
    EXPECT_GT(engine::EaseValue(Ease::OutBack, 0.6f), 1.0f);
    EXPECT_LT(engine::EaseValue(Ease::InBack, 0.2f), 0.0f);
    EXPECT_FLOAT_EQ(engine::EaseValue(Ease::Linear, 0.25f), 0.25f);
}

TEST_F(TweenTest, EachKindMovesItsOwnPropertyToTheTarget) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    GameObject* o = GameObject::Create("o", parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    auto* image = o->AddComponent<engine::Image>();
    GameObject* other = GameObject::Create("other");
    auto* text = other->AddComponent<engine::Text>();

    // Five tweens run on o at once, each on another property, so one that wrote more than its own
    // would spoil a neighbour's end value. The parent stands at x = 10, so reaching world x = 1
    // needs a local x of 1 - 10 = -9, which separates Move from MoveLocal.
    Tween::Move(o->transform(), {1, 2, 0}, 0.2f);
    Tween::Scale(o->transform(), 2.0f, 0.2f);
    Tween::Rotate(o->transform(), 90.0f, 0.2f);
    Tween::MoveAnchored(*rt, {30, -40}, 0.2f);
    Tween::ColorTo(*image, engine::Color{1, 0, 0, 0.5f}, 0.2f);
    Tween::MoveLocal(other->transform(), {3, 4, 5}, 0.2f);
    Tween::Fade(*text, 0.25f, 0.2f);
    Frames(12);

    EXPECT_EQ(o->transform().position(), Vec3(1, 2, 0)) << "Move is in world space";
    EXPECT_EQ(o->transform().localPosition(), Vec3(-9, 2, 0));
    EXPECT_EQ(o->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(o->transform().localRotation(), 90.0f);
    EXPECT_EQ(rt->anchoredPosition, engine::Vec2(30, -40));
    EXPECT_EQ(image->color, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(other->transform().localPosition(), Vec3(3, 4, 5));
    EXPECT_EQ(text->color, (engine::Color{1, 1, 1, 0.25f})) << "a fade changes only the alpha";
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, RealTimeTweensRunWhilePausedAndGameTimeTweensWait) {
    GameObject* o = GameObject::Create("box");
    auto* real = o->AddComponent<CanvasGroup>();
    GameObject* p = GameObject::Create("bar");
    auto* game = p->AddComponent<CanvasGroup>();
    real->alpha = game->alpha = 0.0f;
    int realDone = 0, gameDone = 0;
    Tween::Fade(*real, 1.0f, 0.5f).SetRealtime().OnComplete([&] { ++realDone; });
    Tween::Fade(*game, 1.0f, 0.5f).OnComplete([&] { ++gameDone; });

    // The scale drops to zero after both tweens were made with the same length, so SetRealtime is
    // the one setting that can explain why their progress differs.
    engine::Time::SetTimeScale(0.0f);
    // 15 frames are 0.25 s, half of the fade. The bounds are wide because the default ease is in
    // use and its exact midpoint is not what is tested.
    Frames(15);
    EXPECT_GT(real->alpha, 0.3f);
    EXPECT_LT(real->alpha, 1.0f);
    Frames(15);
    EXPECT_EQ(real->alpha, 1.0f);
    EXPECT_EQ(realDone, 1);
    EXPECT_EQ(game->alpha, 0.0f);
    EXPECT_EQ(gameDone, 0);

    engine::Time::SetTimeScale(1.0f);
    // The paused frames must not have counted, so the game-time fade still needs its full 30
    // frames: unfinished after 29, finished on the next.
    Frames(29);
    EXPECT_EQ(gameDone, 0);
    Frames(1);
    EXPECT_EQ(gameDone, 1);
    EXPECT_EQ(game->alpha, 1.0f);
    EXPECT_EQ(realDone, 1) << "completion runs once";
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    GameObject* o = GameObject::Create("piece");
    int done = 0;
    Tween::Scale(o->transform(), 3.0f, 0.3f).SetEase(Ease::Linear).SetDelay(0.2f).OnComplete([&] { ++done; });
    Frames(6);
    EXPECT_EQ(o->transform().localScale(), Vec3(1, 1, 1)) << "nothing moves during the delay";
    // The linear tween now runs from 2 to 3 and stands at 2.5 halfway. Had the start been read
    // when the tween was made, it would run from 1 and stand at 2.
    o->transform().SetLocalScale({2, 2, 2});  // changed before the tween begins
    Frames(15);                               // 0.15 s into the tween: halfway
    EXPECT_NEAR(o->transform().localScale().x, 2.5f, 1e-3f);
    Frames(8);
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1) << "0.2 s of delay and 0.3 s of tween end on frame 30";
}

TEST_F(TweenTest, TweensDieWithTheirTargetOrWhenKilledWithoutTheirCallback) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int calls = 0;
    Tween ta = Tween::Move(a->transform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    Tween::Scale(b->transform(), 2.0f, 1.0f).OnComplete([&] { ++calls; });
    Tween::Fade(*b->AddComponent<CanvasGroup>(), 0.0f, 1.0f).OnComplete([&] { ++calls; });
    float hostValue = 0.0f;
    Tween::Float(a, 0.0f, 1.0f, 1.0f, [&](float v) { hostValue = v; });
    Frames(10);

    // Both tweens bound to a must end here without their callbacks. The handle reports it at once,
    // before another frame runs.
    GameObject::Destroy(a);
    EXPECT_FALSE(ta.IsActive());
    // Kill goes by object: the scale on b's transform and the fade on its CanvasGroup both count,
    // hence 2.
    EXPECT_EQ(Tween::Kill(b), 2);
    float frozen = hostValue;
    // 90 frames are 1.5 s, longer than the 1 s tweens above, so a survivor would have finished and
    // shown up in calls.
    Frames(90);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(hostValue, frozen) << "a value tween dies with its host";
    EXPECT_LT(b->transform().localScale().x, 2.0f) << "a killed tween stays where it was";
    EXPECT_EQ(Tween::ActiveCount(), 0u);
    ta.Kill();  // a handle to an ended tween is harmless
    // This callback must never be attached to anything. The final count of 1 covers it, since that
    // one call belongs to the completed kill below.
    ta.SetDelay(1).SetEase(Ease::Linear).OnComplete([&] { ++calls; });

    // Killing with completion jumps to the end and runs the callback.
    Tween::Scale(b->transform(), 4.0f, 1.0f).OnComplete([&] { ++calls; });
    Tween::Kill(b, true);
    EXPECT_EQ(b->transform().localScale(), Vec3(4, 4, 4));
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, TweenOfAnInactiveObjectWaitsForItToComeBack) {
    GameObject* parent = GameObject::Create("panel");
    GameObject* o = GameObject::Create("icon", parent);
    // 6 units in 0.6 s at linear speed make 2 units per 12 frames. The icon stands at 2 when its
    // panel goes off, stays there for 60 frames and reaches 4 after 12 more. Switching off the
    // parent, not the icon, shows that inactive ancestors count.
    Tween t = Tween::MoveLocal(o->transform(), {6, 0, 0}, 0.6f).SetEase(Ease::Linear);
    Frames(12);
    parent->SetActive(false);
    Frames(60);
    EXPECT_NEAR(o->transform().localPosition().x, 2.0f, 1e-3f);
    EXPECT_TRUE(t.IsActive());
    parent->SetActive(true);
    Frames(12);
    EXPECT_NEAR(o->transform().localPosition().x, 4.0f, 1e-3f);
}

TEST_F(TweenTest, ATweenStartedFromACompletionBeginsOnTheNextFrame) {
    GameObject* o = GameObject::Create("text");
    std::vector<int> order;
    Tween::Scale(o->transform(), 3.0f, 0.1f).OnComplete([&] {
        order.push_back(1);
        // Started on frame 6, this tween first advances on frame 7. Its 3 frames of delay and 6 of
        // scaling end on frame 15, within the 16 stepped in all.
        Tween::Scale(o->transform(), 0.0f, 0.1f).SetDelay(0.05f).OnComplete([&] { order.push_back(2); });
    });
    Frames(6);
    EXPECT_EQ(o->transform().localScale(), Vec3(3, 3, 3));
    Frames(1);
    EXPECT_EQ(o->transform().localScale(), Vec3(3, 3, 3)) << "still in the second tween's delay";
    Frames(9);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(o->transform().localScale(), Vec3(0, 0, 0));
}

TEST_F(TweenTest, SequencePlaysStepsInOrderWithJoinsPausesAndCalls) {
    GameObject* o = GameObject::Create("number");
    std::vector<std::string> log;
    engine::TweenSequence seq;
    // The joined move shares the first step's time and adds nothing to the length: 0.1 + 0.05 +
    // 0.1 = 0.25 s.
    seq.Append(Tween::Scale(o->transform(), 3.0f, 0.1f))
        .Join(Tween::MoveLocal(o->transform(), {2, 0, 0}, 0.1f).SetEase(Ease::Linear))
        .AppendInterval(0.05f)
        .AppendCallback([&] { log.push_back("pause over"); })
        .Append(Tween::Scale(o->transform(), 0.0f, 0.1f).SetEase(Ease::InBack).OnComplete([&] {
            // This callback belongs to the shrinking tween, not to the sequence, and has to run
            // before the sequence's own completion.
            log.push_back("shrunk");
        }))
        .OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.duration(), 0.25f);

    Frames(3);
    EXPECT_NEAR(o->transform().localPosition().x, 1.0f, 1e-3f) << "the joined move runs alongside";
    Frames(3);
    EXPECT_EQ(o->transform().localScale(), Vec3(3, 3, 3));
    EXPECT_EQ(o->transform().localPosition(), Vec3(2, 0, 0));
    // The pause covers frames 7 to 9, so the log is still empty after frame 8 and gets its first
    // entry on frame 9.
    Frames(2);
    EXPECT_TRUE(log.empty()) << "still in the pause";
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"pause over"});
    Frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"pause over", "shrunk", "done"}));
    EXPECT_EQ(o->transform().localScale(), Vec3(0, 0, 0));
    EXPECT_FALSE(seq.tween().IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, SequenceOnRealTimeKilledOrMissingAStep) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int done = 0, stepsDone = 0;
    engine::TweenSequence seq;
    // The steps carry no real-time setting of their own; they must follow the clock of the
    // sequence. The second is killed before its turn, yet the sequence goes on to its end, so done
    // reaches 1 while stepsDone counts a's step alone.
    seq.Append(Tween::Scale(a->transform(), 2.0f, 0.1f).OnComplete([&] { ++stepsDone; }))
        .Append(Tween::Scale(b->transform(), 2.0f, 0.1f).OnComplete([&] { ++stepsDone; }))
        .SetRealtime()
        .OnComplete([&] { ++done; });
    engine::Time::SetTimeScale(0.0f);
    Frames(3);
    Tween::Kill(b);  // the second step's target: the step is skipped
    Frames(12);
    EXPECT_EQ(a->transform().localScale(), Vec3(2, 2, 2)) << "a real-time sequence plays while paused";
    EXPECT_EQ(b->transform().localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(stepsDone, 1);
    EXPECT_EQ(done, 1);

    engine::TweenSequence killed;
    killed.Append(Tween::Scale(a->transform(), 5.0f, 0.1f).OnComplete([&] { ++stepsDone; }))
        .OnComplete([&] { ++done; });
    // Killing the sequence has to take its waiting step along, so neither the scale nor the two
    // counters change afterwards.
    killed.tween().Kill();
    engine::Time::SetTimeScale(1.0f);
    Frames(12);
    EXPECT_EQ(a->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(stepsDone, 1);

    Tween running = Tween::Scale(a->transform(), 1.0f, 1.0f);
    // One frame puts the tween under way. Append then leaves it alone, which shows as a length of
    // zero and a handle that stays active.
    Frames(1);
    engine::TweenSequence late;
    late.Append(running);
    EXPECT_FLOAT_EQ(late.duration(), 0.0f) << "a tween that already runs stays on its own";
    EXPECT_TRUE(running.IsActive());
}

TEST_F(TweenTest, AnimatorRunsNamedTriggersAndReplaysItsEntryWhenReactivated) {
    GameObject* box = GameObject::Create("notice");
    auto* anim = box->AddComponent<engine::Animator>();
    int shown = 0;
    // The trigger sets the scale to zero before it returns the tween, so a replay grows from
    // nothing wherever the last animation stopped.
    anim->AddTrigger("show", [&](GameObject& o) {
        ++shown;
        o.transform().SetLocalScale({0, 0, 0});
        return std::vector<Tween>{Tween::Scale(o.transform(), 1.0f, 0.2f).SetEase(Ease::OutBack)};
    });
    anim->AddTrigger("hide", [](GameObject& o) {
        return std::vector<Tween>{Tween::Scale(o.transform(), 0.0f, 0.2f).SetEase(Ease::InBack)};
    });
    anim->SetEntry("show");
    anim->unscaledTime = true;

    // The box is already active, so SetEntry plays nothing by itself. The count of 3 below is made
    // of this call, the second show and the reactivation.
    anim->SetTrigger("show");
    engine::Time::SetTimeScale(0.0f);
    Frames(12);
    EXPECT_EQ(box->transform().localScale(), Vec3(1, 1, 1)) << "an unscaled animator plays while paused";
    anim->SetTrigger("hide");
    // Only 3 of hide's 12 frames pass, so show interrupts a running tween. If hide went on beside
    // it, the scale could not be relied on to settle at 1.
    Frames(3);
    anim->SetTrigger("show");  // replaces hide where it stands
    Frames(12);
    EXPECT_EQ(box->transform().localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(anim->current(), "show");

    box->SetActive(false);
    box->SetActive(true);
    EXPECT_EQ(shown, 3) << "becoming active replays the entry animation";
    EXPECT_TRUE(anim->IsPlaying());

    anim->SetTrigger("wobble");
    anim->SetTrigger("wobble");
    EXPECT_EQ(anim->current(), "show") << "an unknown trigger is ignored";
    auto lines = engine::RecentLogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("no trigger 'wobble'") != std::string::npos; }),
              1)
        << "and logged once";
}
