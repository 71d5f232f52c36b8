#pragma once
// Tweens: a property of a scene object eased from its value at the start to a target
// value over a duration, after an optional delay.
//
//   engine::Tween::Scale(box->transform(), 1.0f, 0.3f)
//       .SetEase(engine::Ease::OutBack)
//       .SetRealtime()                       // plays while the game is paused
//       .OnComplete([this] { opened_ = true; });
//
// Tweens advance once per frame (FramePhase::Tweens): game-time tweens by the scaled
// frame time, so they stand still at time scale 0, real-time tweens by the unscaled
// frame time. The start value is read when the delay is over. A tween whose target
// object is inactive does not advance (it goes on when the object is active again); a
// tween whose target object is destroyed, or that is killed, ends without its
// completion callback. At the end the property is set to the target value exactly,
// then the completion callback runs. A tween started from a callback during the pass
// begins on the next frame.
//
// A pooled object keeps, while it rests in its pool, the tweens it had when it was
// deactivated; code that hands it out again starts with Tween::Kill(object).
//
// A Tween value is a handle: copying it does not copy the tween, and a handle to an
// ended tween is harmless (its setters do nothing).

#include <cstdint>
#include <functional>

#include "engine/math.h"
#include "engine/tween/ease.h"

namespace engine {

class GameObject;
class Transform;
class Graphic;
class CanvasGroup;
class RectTransform;

class Tween {
public:
    Tween() = default;

    // ---- Starting ------------------------------------------------------------------
    /// World position.
    static Tween Move(Transform& target, Vec3 to, float seconds);
    static Tween MoveLocal(Transform& target, Vec3 to, float seconds);
    /// Anchored position of an interface element.
    static Tween MoveAnchored(RectTransform& target, Vec2 to, float seconds);
    static Tween Scale(Transform& target, Vec3 to, float seconds);
    static Tween Scale(Transform& target, float to, float seconds) { return Scale(target, Vec3{to, to, to}, seconds); }
    /// Local rotation about the view axis, in degrees.
    static Tween Rotate(Transform& target, float degrees, float seconds);
    /// Alpha of an image or a text (its colour's a).
    static Tween Fade(Graphic& target, float alpha, float seconds);
    static Tween Fade(CanvasGroup& target, float alpha, float seconds);
    static Tween ColorTo(Graphic& target, Color to, float seconds);
    /// A plain number: `onValue` gets the eased value every frame, `to` exactly at the end.
    /// With a host, the tween pauses while the host is inactive and dies with it.
    static Tween Float(GameObject* host, float from, float to, float seconds, std::function<void(float)> onValue);

    // ---- Settings (chainable) ----------------------------------------------------------
    Tween& SetDelay(float seconds);
    /// The curve; a tween eases out (Ease::OutQuad) unless told otherwise.
    Tween& SetEase(Ease ease);
    /// Real time runs while the game is paused (popups, advertisement waits).
    Tween& SetRealtime(bool realtime = true);
    /// Runs once, right after the property reached its target value.
    Tween& OnComplete(std::function<void()> fn);

    // ---- Control ---------------------------------------------------------------------------
    /// Not finished, not killed and its target still exists.
    bool IsActive() const;
    /// Ends the tween; with `complete`, it first jumps to the end and runs its callback.
    void Kill(bool complete = false);
    /// Ends every tween of this target object; returns how many.
    static int Kill(GameObject* target, bool complete = false);
    static void KillAll();
    /// Tweens not yet ended (for tests and benchmarks).
    static size_t ActiveCount();
    static bool IsTweening(const GameObject* target);

    /// Hooks tweens into the frame (once per run; called on first use as well).
    static void Install();
    /// Advances every tween (the frame hook passes the frame's scaled and real seconds).
    static void Update(float gameSeconds, float realSeconds);

    uint64_t id() const { return id_; }

    /// What a tween does to its property, for modules that tween their own components.
    struct Target {
        GameObject* object = nullptr;  ///< the tween pauses and dies with it; may be null
        /// Called when the delay is over: reads the start value and returns the setter,
        /// which gets the eased progress (1: set the target value exactly).
        std::function<std::function<void(float eased)>()> begin;
    };
    static Tween Custom(Target target, float seconds);

private:
    friend class TweenSequence;
    explicit Tween(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

/// Tweens one after another (Append) or side by side (Join), with pauses and calls
/// between them, played as one tween:
///
///   engine::TweenSequence()
///       .Append(engine::Tween::Scale(t, 1.0f, 0.2f).SetEase(engine::Ease::OutBack))
///       .Join(engine::Tween::Move(t, landing, 0.2f))
///       .AppendInterval(0.05f)
///       .Append(engine::Tween::Scale(t, 0.0f, 0.2f).SetEase(engine::Ease::InBack))
///       .OnComplete([o] { o->SetActive(false); });
///
/// A step's own delay is kept before it; the sequence's clock (game or real time) drives
/// every step. Steps are added while the sequence is built, in the frame it is made:
/// a tween that already runs, a sequence that already plays, or a tween of another
/// sequence cannot be added (logged, ignored). Killing the sequence kills its steps;
/// a step whose target dies or is killed is skipped.
class TweenSequence {
public:
    TweenSequence();

    /// Starts when every step appended so far has ended.
    TweenSequence& Append(Tween tween);
    /// Starts together with the last appended step.
    TweenSequence& Join(Tween tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> fn);

    TweenSequence& SetDelay(float seconds) { tween_.SetDelay(seconds); return *this; }
    TweenSequence& SetRealtime(bool realtime = true) { tween_.SetRealtime(realtime); return *this; }
    TweenSequence& OnComplete(std::function<void()> fn) { tween_.OnComplete(std::move(fn)); return *this; }

    /// Seconds from the sequence's start to its last step's end (its own delay aside).
    float duration() const;
    /// The sequence as a tween: IsActive, Kill.
    Tween& tween() { return tween_; }

private:
    bool Add(Tween tween, bool join);
    Tween tween_;
};

}  // namespace engine
