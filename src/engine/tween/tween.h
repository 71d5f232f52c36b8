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
    explicit Tween(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

}  // namespace engine
