#pragma once
// Player input: the one SDL event pump of the program, run at the start of every frame
// (FramePhase::Input). It keeps the state of the pointers (mouse and fingers), the
// keyboard and the gamepads, and hands every SDL event to the listeners of other
// modules (the window code handles resizes, F11, F12 and quitting through it).
//
// Pointer positions are logical screen pixels: origin at the lower-left corner of the
// game area, y up, the same space Canvas::screenSize() measures. Window pixels reach
// that space through a settable mapping (the renderer installs its letterbox).
//
// Tests and tools inject input without SDL (InjectPointer, InjectKey, ...). Injected
// input is queued and applied by the next pump, after the events SDL delivered, so it
// behaves exactly like input that arrived between two frames.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

/// A finger on the screen or the mouse's left button, from the frame it goes down up to
/// and including the frame it is released.
struct Pointer {
    int id = 0;                    ///< Input::kMouseId, or 0, 1, 2... for fingers
    Vec2 position;                 ///< logical screen pixels, lower-left origin, y up
    Vec2 pressPosition;            ///< where it went down
    Vec2 delta;                    ///< movement during this frame
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;

    bool held() const { return !releasedThisFrame; }
};

enum class GamepadStick : uint8_t { Left, Right };

class Input {
public:
    static constexpr int kMouseId = -1;
    static constexpr int kAnyGamepad = -1;
    static constexpr float kDefaultStickDeadZone = 0.2f;

    /// Registers the pump in FramePhase::Input (once per run; it survives World::Reset).
    static void Install();
    /// Opens SDL's event queue and game controllers. When video is not initialised
    /// only the event and controller subsystems start, so a headless run pumps safely.
    /// Returns false, with a log line, when SDL refuses; the game then runs on injected
    /// input only.
    static bool StartSdl();
    /// Reads this frame's input. The Input phase calls it; tools may call it directly.
    static void Pump();
    /// Forgets every pointer, key, injected gamepad and queued injection, and restores
    /// the default dead zone. Listeners and the window mapping stay, as the window that
    /// installed them does.
    static void Reset();

    // ---- listeners ----------------------------------------------------------------
    using EventListener = std::function<void(const SDL_Event&)>;
    /// Every SDL event (delivered or injected) reaches the listeners, in the order they
    /// were added, before input state is updated from it. Returns an id for removal.
    static uint64_t AddEventListener(EventListener listener);
    static void RemoveEventListener(uint64_t id);

    // ---- window to screen -----------------------------------------------------------
    using WindowToScreen = std::function<Vec2(Vec2 windowPixels)>;
    /// Maps window pixels (top-left origin, y down) to logical screen pixels. An empty
    /// function restores the default: y flipped by Canvas::screenSize().
    static void SetWindowToScreen(WindowToScreen mapping);
    static Vec2 WindowToScreenPoint(Vec2 windowPixels);

    // ---- pointers -----------------------------------------------------------------
    /// Pointers down this frame or released this frame, oldest press first.
    static const std::vector<Pointer>& pointers() { return pointers_; }
    static const Pointer* FindPointer(int id);
    /// The oldest pointer that is down (or released this frame), or nullptr.
    static const Pointer* primaryPointer();
    /// The primary pointer went down / is down / went up in this frame.
    static bool PointerDown();
    static bool PointerHeld();
    static bool PointerUp();
    /// The primary pointer's position, or the mouse's last position when none is down.
    static Vec2 PointerPosition();
    static Vec2 mousePosition() { return mousePosition_; }
    /// Mouse wheel movement this frame in notches (y > 0: away from the player).
    static Vec2 scrollDelta() { return scrollDelta_; }

    // ---- keyboard -------------------------------------------------------------------
    /// Held / went down this frame / went up this frame, by key code (layout) ...
    static bool GetKey(SDL_Keycode key);
    static bool GetKeyDown(SDL_Keycode key);
    static bool GetKeyUp(SDL_Keycode key);
    /// ... or by scan code (physical position: WASD stays WASD on every layout).
    static bool GetKey(SDL_Scancode code);
    static bool GetKeyDown(SDL_Scancode code);
    static bool GetKeyUp(SDL_Scancode code);

    // ---- gamepads -------------------------------------------------------------------
    /// Ids of the connected gamepads, in the order they were added.
    static std::vector<int> gamepads();
    static bool GamepadButton(SDL_GameControllerButton button, int pad = kAnyGamepad);
    static bool GamepadButtonDown(SDL_GameControllerButton button, int pad = kAnyGamepad);
    static bool GamepadButtonUp(SDL_GameControllerButton button, int pad = kAnyGamepad);
    /// A stick in [-1, 1]^2 (length at most 1), y up, after the radial dead zone: inside
    /// it the stick reads 0, outside it the value rises smoothly from 0 to 1. With
    /// kAnyGamepad, the stick pushed furthest of all pads.
    static Vec2 GamepadStickValue(GamepadStick stick, int pad = kAnyGamepad);
    /// Fraction of a stick's travel that reads as rest, in [0, 0.95].
    static void SetStickDeadZone(float fraction);
    static float stickDeadZone() { return stickDeadZone_; }

    // ---- injection (tests and tools) -------------------------------------------------
    /// As if SDL had delivered the event: listeners see it, state follows it.
    static void InjectEvent(const SDL_Event& event);
    /// Pointer `id` at a logical screen position: down while not held presses it,
    /// down while held moves it, up releases it there.
    static void InjectPointer(int id, Vec2 screen, bool down);
    static void InjectKey(SDL_Keycode key, bool down);
    static void InjectKey(SDL_Scancode code, bool down);
    static void InjectScroll(Vec2 notches);
    /// A gamepad with this id appears / disappears (no device behind it).
    static void InjectGamepadAdded(int pad);
    static void InjectGamepadRemoved(int pad);
    static void InjectGamepadButton(int pad, SDL_GameControllerButton button, bool down);
    /// An axis value in [-1, 1]; sticks read y down, as SDL reports them.
    static void InjectGamepadAxis(int pad, SDL_GameControllerAxis axis, float value);

private:
    struct Injected;
    struct Gamepad;
    struct Touch;

    static void BeginFrame();
    static void Handle(const SDL_Event& event);
    static void Apply(const Injected& injected);
    static void Press(int id, Vec2 position);
    static void Move(int id, Vec2 position);
    static void Release(int id, Vec2 position);
    static void ReleaseAll();
    static void SetKey(SDL_Keycode key, SDL_Scancode code, bool down);
    static Gamepad* FindGamepad(int pad);
    static void AddGamepad(int pad, SDL_GameController* controller);
    static void RemoveGamepad(int pad);
    static void SetPadButton(int pad, int button, bool down);
    static void SetPadAxis(int pad, int axis, float value);
    static Vec2 FingerToScreen(const SDL_TouchFingerEvent& finger);
    static int TouchPointerId(SDL_TouchID touch, SDL_FingerID finger, bool create);
    static std::vector<Injected>& Queue();
    static std::vector<Gamepad>& Pads();
    static std::vector<Touch>& Touches();
    template <class F>
    static bool AnyPad(int pad, F&& test);

    static inline std::vector<Pointer> pointers_;
    static inline Vec2 mousePosition_{};
    static inline Vec2 scrollDelta_{};
    static inline float stickDeadZone_ = kDefaultStickDeadZone;
};

}  // namespace engine
