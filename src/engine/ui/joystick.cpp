/*
 * Turns touch, keys and gamepad into one steering vector. Pointer events claim the stick through
 * pointerId_ and leave their result in pointerValue_, while keys and gamepad are read afresh
 * whenever Value is called. LateUpdate draws the handle from Value, so the knob also moves for
 * input that never touched the screen. Release, lock and disable all end in ResetToRest.
 */
#include "engine/ui/joystick.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"

namespace engine {

namespace {

Vec2 ClampLength(Vec2 v, float max) {
    // Shortens without turning: {3, 4} with max 1 has length 5 and becomes {0.6, 0.8}.
    float m = v.Magnitude();
    return m > max && m > 0.0f ? v * (max / m) : v;
}

/// One axis from a pair of opposite digital inputs.
float Digital(bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

}  // namespace

void Joystick::Awake() { EventSystem::Install(); }

void Joystick::Start() { RememberRest(); }

void Joystick::RememberRest() {
    // The first call wins. Start and OnPointerDown both call this before a press moves the base;
    // recording again later could take a displaced base for its rest position.
    if (restKnown_ || !base) return;
    baseRest_ = base->anchoredPosition;
    restKnown_ = true;
}

Vec2 Joystick::KeyboardValue() const {
    if (!keyboardEnabled) return {};
    bool left = Input::GetKey(SDL_SCANCODE_A) || Input::GetKey(SDL_SCANCODE_LEFT);
    bool right = Input::GetKey(SDL_SCANCODE_D) || Input::GetKey(SDL_SCANCODE_RIGHT);
    bool down = Input::GetKey(SDL_SCANCODE_S) || Input::GetKey(SDL_SCANCODE_DOWN);
    bool up = Input::GetKey(SDL_SCANCODE_W) || Input::GetKey(SDL_SCANCODE_UP);
    // Diagonals are as fast as straight lines.
    return Vec2{Digital(left, right), Digital(down, up)}.Normalized();
}

Vec2 Joystick::GamepadValue() const {
    if (!gamepadEnabled) return {};
    Vec2 stick = Input::GamepadStickValue(GamepadStick::Left);
    Vec2 pad = Vec2{Digital(Input::GamepadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                            Input::GamepadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)),
                    Digital(Input::GamepadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                            Input::GamepadButton(SDL_CONTROLLER_BUTTON_DPAD_UP))}
                   .Normalized();
    // Squared lengths compare like lengths. A d-pad press has length 1, so it beats a stick pushed
    // to 0.6.
    return pad.SqrMagnitude() > stick.SqrMagnitude() ? pad : stick;
}

Vec2 Joystick::Value() const {
    if (locked_ || !isActiveAndEnabled()) return {};
    // The touch wins ties, then the gamepad, then the keys.
    Vec2 best = pointerValue_;
    // A held touch can lose: dragged halfway it scores 0.25, and a pressed key scores 1.
    Vec2 pad = GamepadValue();
    if (pad.SqrMagnitude() > best.SqrMagnitude()) best = pad;
    Vec2 keys = KeyboardValue();
    if (keys.SqrMagnitude() > best.SqrMagnitude()) best = keys;
    return best;
}

void Joystick::ResetToRest() {
    pointerId_ = kNoPointer;
    pointerValue_ = {};
    // Without restKnown_, a reset before the first Start or press would move the base to the zero
    // default of baseRest_.
    if (base && restKnown_ && mode == JoystickMode::Floating) base->anchoredPosition = baseRest_;
    PlaceHandle({});
}

void Joystick::SetLock(bool isLock) {
    locked_ = isLock;
    if (isLock) ResetToRest();
}

void Joystick::OnDisable() { ResetToRest(); }

void Joystick::LateUpdate() { PlaceHandle(Value()); }

float Joystick::Radius() const {
    if (!base) return 0.0f;
    Vec2 s = base->size();
    // Half the shorter side, so a 200 by 160 base gives 80.
    return std::max(0.0f, std::min(s.x, s.y) * 0.5f);
}

void Joystick::PlaceHandle(Vec2 value) {
    if (handle) handle->anchoredPosition = value * (Radius() * handleRange);
}

void Joystick::OnPointerDown(PointerEventData& e) {
    if (locked_ || pointerId_ != kNoPointer) return;  // a second finger does not steal it
    RememberRest();
    pointerId_ = e.pointerId;
    if (base && mode == JoystickMode::Floating && base->gameObject().parent()) {
        // Centre the base under the press, in the units of the base's parent.
        GameObject& parent = *base->gameObject().parent();
        std::optional<Vec2> at = UiTree::ScreenToLayout(parent, e.pressPosition);
        if (at) {
            Rect r = base->CanvasRect();
            Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
            // Shifting by the difference works whatever the anchors are: centre {100, 100} and
            // press {130, 90} add {30, -10}.
            base->anchoredPosition += *at - centre;
        }
    }
    // In fixed mode an off-centre press steers from here on, before any drag.
    FollowPointer(e.pressPosition);
    onPointerDown.Invoke();
}

void Joystick::OnInitializePotentialDrag(PointerEventData& e) {
    // The stick follows the finger from its first pixel of movement.
    e.useDragThreshold = false;
}

void Joystick::OnDrag(PointerEventData& e) {
    if (locked_ || e.pointerId != pointerId_) return;
    FollowPointer(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e) {
    // After a lock or disable pointerId_ is kNoPointer, so the late release of the dropped finger
    // changes nothing.
    if (e.pointerId != pointerId_) return;
    ResetToRest();
}

void Joystick::FollowPointer(Vec2 screen) {
    if (!base || !base->gameObject().parent()) return;
    std::optional<Vec2> at = UiTree::ScreenToLayout(*base->gameObject().parent(), screen);
    float radius = Radius();
    // A zero radius would divide by zero below; the last pointerValue_ is kept instead.
    if (!at || radius <= 0.0f) return;
    Rect r = base->CanvasRect();
    Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    Vec2 value = ClampLength((*at - centre) / radius, 1.0f);
    // With radius 100 and deadZone 0.2, a 10 unit offset reads 0.1 and becomes zero. Values past
    // the dead zone are not rescaled, so output starts at 0.2.
    pointerValue_ = value.Magnitude() < deadZone ? Vec2{} : value;
    PlaceHandle(pointerValue_);
}

}  // namespace engine
