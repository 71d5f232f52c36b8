#pragma once
// The on-screen joystick that steers the hero. Its object is the touch area (a
// RectTransform with a Graphic that catches rays, possibly fully transparent); `base`
// and `handle` are the two images. A press inside the area brings the base under the
// finger (floating mode) and the handle follows the drag, its offset clamped to the
// base's radius. WASD, the arrow keys, the d-pad and a gamepad's left stick steer too;
// of the sources, the one pushed furthest wins.
//
// A locked joystick sits at rest and ignores every source until it is unlocked (the
// tutorial locks it while it points at other buttons).

#include "engine/callback_list.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class RectTransform;

enum class JoystickMode : uint8_t {
    Fixed,     ///< the base stays where it is laid out
    Floating,  ///< the base moves under the press and returns to rest on release
};

class Joystick : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler,
                 public IDragHandler {
public:
    RectTransform* base = nullptr;    ///< the ring; its half width is the radius
    RectTransform* handle = nullptr;  ///< the knob, a child of the base
    JoystickMode mode = JoystickMode::Floating;
    /// How far the handle travels, as a fraction of the base radius.
    float handleRange = 1.0f;
    /// Drags shorter than this fraction of the radius read as rest.
    float deadZone = 0.0f;
    bool keyboardEnabled = true;
    bool gamepadEnabled = true;

    /// The player pressed the joystick (the first battle's tutorial waits for it).
    CallbackList<> onPointerDown;

    /// The winning input in [-1, 1] on each axis, length at most 1; zero while locked.
    Vec2 Value() const;
    float Horizontal() const { return Value().x; }
    float Vertical() const { return Value().y; }

    /// Back to rest: the drag in progress is dropped (a new press is needed) and the
    /// handle and base return to their places.
    void ResetToRest();
    /// Locking recentres the joystick and makes it ignore the player until unlocked.
    void SetLock(bool isLock);
    bool IsLocked() const { return locked_; }
    /// Whether a finger or the mouse is steering it now.
    bool IsDragging() const { return pointerId_ != kNoPointer; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    static constexpr int kNoPointer = -1000;

    Vec2 KeyboardValue() const;
    Vec2 GamepadValue() const;
    /// Radius of the base in the base parent's layout units.
    float Radius() const;
    void FollowPointer(Vec2 screen);
    void PlaceHandle(Vec2 value);
    void RememberRest();

    int pointerId_ = kNoPointer;
    Vec2 pointerValue_{};
    Vec2 baseRest_{};       ///< base anchoredPosition at rest
    bool restKnown_ = false;
    bool locked_ = false;
};

}  // namespace engine
