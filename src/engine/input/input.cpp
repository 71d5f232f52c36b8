/*
 * Turns SDL events and injected input into per-frame state for pointers, keys, scroll and
 * gamepads. Pump runs in the frame's input phase: it clears the one-frame flags, feeds waiting SDL
 * events through Handle, then applies the injections queued since the last pump. Both routes share
 * the same press, key and pad setters, so a query cannot tell real input from injected input. The
 * pump has to be installed before any of this happens, and StartSdl does that itself.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <unordered_set>

#include "engine/frame_loop.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace engine {

// One queued injection, kept as a flat record: each kind fills only its own fields and Apply reads
// just those. A scroll amount travels in position.
struct Input::Injected {
    enum class Kind : uint8_t { Sdl, Pointer, Key, Scroll, PadAdded, PadRemoved, PadButton, PadAxis };
    Kind kind = Kind::Sdl;
    SDL_Event event{};
    int id = 0;  ///< pointer or pad
    Vec2 position;
    bool down = false;
    SDL_Keycode key = SDLK_UNKNOWN;
    SDL_Scancode code = SDL_SCANCODE_UNKNOWN;
    int control = 0;  ///< pad button or axis
    float value = 0.0f;
};

// State of one pad. An entry with a controller owns that SDL handle, which RemoveGamepad closes.
// Pointers to entries are good only until a pad is added or removed, since the entries live in a
// vector.
struct Input::Gamepad {
    int id = 0;
    SDL_GameController* controller = nullptr;  ///< null for an injected pad
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> held{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> down{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> up{};
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};  ///< [-1, 1], as SDL reports them
};

// Ties an SDL finger, named by device and finger id, to the small pointer id the game sees, from
// touch down until release.
struct Input::Touch {
    SDL_TouchID touch = 0;
    SDL_FingerID finger = 0;
    int pointerId = 0;
};

namespace {

struct Listener {
    uint64_t id;
    Input::EventListener fn;
};

// Each key is tracked twice, by physical position (scan code) and by layout meaning (key code), so
// a query of either kind needs no layout lookup.
struct KeyState {
    std::bitset<SDL_NUM_SCANCODES> held, down, up;
    std::unordered_set<SDL_Keycode> heldKeys, downKeys, upKeys;
};

bool pumpInstalled = false;
uint64_t nextListenerId = 1;
std::vector<Listener> listeners;
Input::WindowToScreen windowToScreen;
KeyState keys;

// Keys whose scan code and key code agree on every layout SDL knows without a window
// (SDL's keymap is only filled once video starts).
SDL_Scancode FallbackScancode(SDL_Keycode key) {
    // Letters run in the same order in both enumerations: SDLK_c is 2 past SDLK_a and so maps to
    // SDL_SCANCODE_A + 2. Zero needs its own case below because it follows 9 among scan codes but
    // precedes 1 among key codes.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (key - SDLK_a));
    if (key >= SDLK_1 && key <= SDLK_9) return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (key - SDLK_1));
    switch (key) {
        case SDLK_0: return SDL_SCANCODE_0;
        case SDLK_RETURN: return SDL_SCANCODE_RETURN;
        case SDLK_ESCAPE: return SDL_SCANCODE_ESCAPE;
        case SDLK_BACKSPACE: return SDL_SCANCODE_BACKSPACE;
        case SDLK_TAB: return SDL_SCANCODE_TAB;
        case SDLK_SPACE: return SDL_SCANCODE_SPACE;
        default: break;
    }
    // SDL builds the key code of a key without a character, such as an arrow or F1, as its scan
    // code plus a mask bit; removing the bit gives the scan code back.
    if (key & SDLK_SCANCODE_MASK) return static_cast<SDL_Scancode>(key & ~SDLK_SCANCODE_MASK);
    return SDL_SCANCODE_UNKNOWN;
}

SDL_Keycode FallbackKeycode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return SDLK_a + (code - SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return SDLK_1 + (code - SDL_SCANCODE_1);
    switch (code) {
        case SDL_SCANCODE_0: return SDLK_0;
        case SDL_SCANCODE_RETURN: return SDLK_RETURN;
        case SDL_SCANCODE_ESCAPE: return SDLK_ESCAPE;
        case SDL_SCANCODE_BACKSPACE: return SDLK_BACKSPACE;
        case SDL_SCANCODE_TAB: return SDLK_TAB;
        case SDL_SCANCODE_SPACE: return SDLK_SPACE;
        default: return SDL_SCANCODE_TO_KEYCODE(code);
    }
}

float AxisValue(Sint16 raw) { return std::clamp(raw / 32767.0f, -1.0f, 1.0f); }

Vec2 ApplyDeadZone(Vec2 raw, float deadZone) {
    float length = raw.Magnitude();
    if (length <= deadZone || length <= 1e-6f) return {};
    float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return raw * (scaled / length);
}

}  // namespace

std::vector<Input::Injected>& Input::Queue() {
    static std::vector<Injected> queue;
    return queue;
}
std::vector<Input::Gamepad>& Input::Pads() {
    static std::vector<Gamepad> pads;
    return pads;
}
std::vector<Input::Touch>& Input::Touches() {
    static std::vector<Touch> touches;
    return touches;
}

// The flag makes repeated calls do nothing. A second registration would pump twice per frame, and
// the second pump would wipe the one-frame flags before game code saw them.
void Input::Install() {
    if (pumpInstalled) return;
    pumpInstalled = true;
    World::Get().AddSystem(FramePhase::Input, [] { Pump(); });
    World::Get().AddResetHook([] { Reset(); });
}

bool Input::StartSdl() {
    Install();
    // The window code starts video (which brings events along); without it only the
    // event queue starts, so a headless run never touches a display.
    Uint32 wanted = SDL_WasInit(SDL_INIT_VIDEO) ? 0u : SDL_INIT_EVENTS;
    if (wanted && SDL_InitSubSystem(wanted) != 0) {
        Log().error("input: SDL events could not start ({}); only injected input works", SDL_GetError());
        return false;
    }
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log().warn("input: gamepads are unavailable ({})", SDL_GetError());
    return true;
}

// Returns input to its starting state; Install registers it as a world reset hook. Event
// listeners, the window mapping and the installed pump are left in place.
void Input::Reset() {
    pointers_.clear();
    mousePosition_ = {};
    scrollDelta_ = {};
    stickDeadZone_ = kDefaultStickDeadZone;
    keys = KeyState{};
    Queue().clear();
    Touches().clear();
    // Real devices stay open with their state cleared; injected pads go away.
    auto& pads = Pads();
    std::erase_if(pads, [](const Gamepad& p) { return p.controller == nullptr; });
    for (Gamepad& p : pads) {
        p.held = {};
        p.down = {};
        p.up = {};
        p.axes = {};
    }
}

// ---- the pump -------------------------------------------------------------------------

void Input::BeginFrame() {
    // Released pointers live until here so that a whole frame can see the release; they go before
    // new events arrive.
    std::erase_if(pointers_, [](const Pointer& p) { return p.releasedThisFrame; });
    for (Pointer& p : pointers_) {
        p.pressedThisFrame = false;
        p.delta = {};
    }
    scrollDelta_ = {};
    keys.down.reset();
    keys.up.reset();
    keys.downKeys.clear();
    keys.upKeys.clear();
    for (Gamepad& p : Pads()) {
        p.down = {};
        p.up = {};
    }
}

void Input::Pump() {
    // Clearing must come first, because the events below set the one-frame flags for this frame.
    // Injections follow the SDL events, so for the same key or axis the injected value wins.
    BeginFrame();
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) Handle(event);
    }
    // Injections made while applying the queue wait for the next frame.
    std::vector<Injected> queued;
    queued.swap(Queue());
    for (const Injected& i : queued) Apply(i);
}

void Input::Handle(const SDL_Event& e) {
    {
        // A listener may add or remove listeners.
        std::vector<Listener> copy = listeners;
        // Listeners run before the event changes any state here, so one that queries Input still
        // sees the situation before it.
        for (const Listener& l : copy) l.fn(e);
    }
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            FrameLoop::RequestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            ReleaseAll();
            break;
        case SDL_WINDOWEVENT:
            // Fingers and buttons held when the window loses focus never report their release.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touches
            mousePosition_ = WindowToScreenPoint({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            // Without a button held there is no live pointer entry, so plain hovering only updates
            // mousePosition_.
            if (FindPointer(kMouseId)) Move(kMouseId, mousePosition_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mousePosition_ = WindowToScreenPoint({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            if (e.type == SDL_MOUSEBUTTONDOWN) Press(kMouseId, mousePosition_);
            else Release(kMouseId, mousePosition_);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel (natural scrolling) reports the opposite sign, and negating it gives
            // one convention. Amounts add up, since several wheel events may arrive in one frame.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            scrollDelta_ += Vec2{e.wheel.preciseX, e.wheel.preciseY} * flip;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse arrives as the mouse
            Vec2 at = FingerToScreen(e.tfinger);
            // Only a touch down may claim an id. Motion or release of an unknown finger, for
            // instance one forgotten by ReleaseAll, yields -1 and is ignored.
            int id = TouchPointerId(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) Press(id, at);
            else if (e.type == SDL_FINGERMOTION) Move(id, at);
            else {
                Release(id, at);
                std::erase_if(Touches(), [id](const Touch& t) { return t.pointerId == id; });
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            SetKey(e.key.keysym.sym, e.key.keysym.scancode, e.type == SDL_KEYDOWN);
            break;
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) {
                Log().warn("input: a gamepad could not be opened ({})", SDL_GetError());
                break;
            }
            // In an added event "which" is a device index, while removal, button and axis events
            // carry the instance id, so pads are stored under the instance id.
            int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (FindGamepad(id)) {
                // SDL counts opens of the same controller, so this close only undoes the open
                // above and the stored handle stays usable.
                SDL_GameControllerClose(c);  // already open (reported twice at start-up)
                break;
            }
            AddGamepad(id, c);
            const char* name = SDL_GameControllerName(c);
            Log().info("input: gamepad {} connected ({})", id, name ? name : "unnamed");
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            if (FindGamepad(e.cdevice.which)) {
                Log().info("input: gamepad {} disconnected", e.cdevice.which);
                RemoveGamepad(e.cdevice.which);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            SetPadButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            SetPadAxis(e.caxis.which, e.caxis.axis, AxisValue(e.caxis.value));
            break;
        default:
            break;
    }
}

void Input::Apply(const Injected& i) {
    switch (i.kind) {
        case Injected::Kind::Sdl: Handle(i.event); break;
        case Injected::Kind::Pointer: {
            if (i.id == kMouseId) mousePosition_ = i.position;
            const Pointer* p = FindPointer(i.id);
            // An injection states only a position and whether the pointer is down, so the action
            // follows from the current state: down presses, or moves if already held; up releases,
            // or does nothing if not held.
            bool held = p && p->held();
            if (i.down && !held) Press(i.id, i.position);
            else if (i.down) Move(i.id, i.position);
            else if (held) Release(i.id, i.position);
            break;
        }
        case Injected::Kind::Key: SetKey(i.key, i.code, i.down); break;
        case Injected::Kind::Scroll: scrollDelta_ += i.position; break;
        case Injected::Kind::PadAdded:
            if (!FindGamepad(i.id)) AddGamepad(i.id, nullptr);
            break;
        case Injected::Kind::PadRemoved: RemoveGamepad(i.id); break;
        case Injected::Kind::PadButton: SetPadButton(i.id, i.control, i.down); break;
        case Injected::Kind::PadAxis: SetPadAxis(i.id, i.control, std::clamp(i.value, -1.0f, 1.0f)); break;
    }
}

// ---- pointers -------------------------------------------------------------------------

void Input::Press(int id, Vec2 position) {
    // A pointer released earlier in this frame keeps its entry for the frame; the new
    // press is a new entry after it.
    Pointer p;
    p.id = id;
    p.position = position;
    p.pressPosition = position;
    p.pressedThisFrame = true;
    pointers_.push_back(p);
}

void Input::Move(int id, Vec2 position) {
    for (Pointer& p : pointers_) {
        if (p.id != id || !p.held()) continue;
        // The delta accumulates: moving from 10 to 14 and then to 15 within one frame gives 4 + 1
        // = 5, the net change over the frame.
        p.delta += position - p.position;
        p.position = position;
    }
}

void Input::Release(int id, Vec2 position) {
    for (Pointer& p : pointers_) {
        if (p.id != id || !p.held()) continue;
        p.delta += position - p.position;
        p.position = position;
        // The entry is only marked, not erased, so a press and release within one frame still
        // shows both flags.
        p.releasedThisFrame = true;
    }
}

// Ends each press where it last was. Forgetting the fingers as well makes their later motion and
// release events count as unknown.
void Input::ReleaseAll() {
    for (Pointer& p : pointers_) p.releasedThisFrame = true;
    Touches().clear();
}

const Pointer* Input::FindPointer(int id) {
    // The live entry wins over one released earlier in the same frame.
    const Pointer* found = nullptr;
    for (const Pointer& p : pointers_) {
        if (p.id != id) continue;
        if (p.held()) return &p;
        found = &p;
    }
    return found;
}

// The primary pointer is the oldest entry, as presses are appended. With two fingers down, lifting
// the first makes the second primary from the next frame on.
const Pointer* Input::primaryPointer() { return pointers_.empty() ? nullptr : &pointers_.front(); }

bool Input::PointerDown() {
    const Pointer* p = primaryPointer();
    return p && p->pressedThisFrame;
}

bool Input::PointerHeld() {
    const Pointer* p = primaryPointer();
    return p && p->held();
}

bool Input::PointerUp() {
    const Pointer* p = primaryPointer();
    return p && p->releasedThisFrame;
}

Vec2 Input::PointerPosition() {
    const Pointer* p = primaryPointer();
    return p ? p->position : mousePosition_;
}

Vec2 Input::FingerToScreen(const SDL_TouchFingerEvent& f) {
    // Fingers report fractions of the window; without a window the game area is the window.
    Vec2 size = Canvas::screenSize();
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_Window* w = SDL_GetWindowFromID(f.windowID)) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(w, &ww, &wh);
            if (ww > 0 && wh > 0) size = {static_cast<float>(ww), static_cast<float>(wh)};
        }
    }
    return WindowToScreenPoint({f.x * size.x, f.y * size.y});
}

int Input::TouchPointerId(SDL_TouchID touch, SDL_FingerID finger, bool create) {
    auto& touches = Touches();
    for (const Touch& t : touches)
        if (t.touch == touch && t.finger == finger) return t.pointerId;
    if (!create) return -1;
    // The lowest id no finger holds, so ids stay small and a lone finger is always 0.
    int id = 0;
    // Ids held by a pointer without a finger entry, such as an injected one, are skipped as well.
    // With fingers 0 and 1 down, lifting 0 lets the next finger take 0 again.
    while (std::any_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.pointerId == id; }) ||
           (FindPointer(id) && FindPointer(id)->held()))
        ++id;
    touches.push_back({touch, finger, id});
    return id;
}

void Input::SetWindowToScreen(WindowToScreen mapping) { windowToScreen = std::move(mapping); }

Vec2 Input::WindowToScreenPoint(Vec2 window) {
    if (windowToScreen) return windowToScreen(window);
    // Window y grows downwards and screen y upwards: on a screen 720 high, window y 20 becomes
    // 700.
    return {window.x, Canvas::screenSize().y - window.y};
}

// ---- keyboard -------------------------------------------------------------------------

void Input::SetKey(SDL_Keycode key, SDL_Scancode code, bool down) {
    if (code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES) {
        // Edges are recorded only on a real change, so a repeated down makes no second press. A
        // tap within one frame sets both down and up and ends not held, so neither edge is lost.
        if (down && !keys.held[code]) keys.down[code] = true;
        if (!down && keys.held[code]) keys.up[code] = true;
        keys.held[code] = down;
    }
    if (key != SDLK_UNKNOWN) {
        bool held = keys.heldKeys.count(key) != 0;
        if (down && !held) keys.downKeys.insert(key);
        if (!down && held) keys.upKeys.insert(key);
        if (down) keys.heldKeys.insert(key);
        else keys.heldKeys.erase(key);
    }
}

bool Input::GetKey(SDL_Keycode key) { return keys.heldKeys.count(key) != 0; }
bool Input::GetKeyDown(SDL_Keycode key) { return keys.downKeys.count(key) != 0; }
bool Input::GetKeyUp(SDL_Keycode key) { return keys.upKeys.count(key) != 0; }
bool Input::GetKey(SDL_Scancode c) { return c > 0 && c < SDL_NUM_SCANCODES && keys.held[c]; }
bool Input::GetKeyDown(SDL_Scancode c) { return c > 0 && c < SDL_NUM_SCANCODES && keys.down[c]; }
bool Input::GetKeyUp(SDL_Scancode c) { return c > 0 && c < SDL_NUM_SCANCODES && keys.up[c]; }

// ---- gamepads -------------------------------------------------------------------------

Input::Gamepad* Input::FindGamepad(int pad) {
    for (Gamepad& p : Pads())
        if (p.id == pad) return &p;
    return nullptr;
}

void Input::AddGamepad(int pad, SDL_GameController* controller) {
    Gamepad p;
    p.id = pad;
    p.controller = controller;
    Pads().push_back(p);
}

void Input::RemoveGamepad(int pad) {
    auto& pads = Pads();
    for (auto it = pads.begin(); it != pads.end(); ++it) {
        if (it->id != pad) continue;
        if (it->controller) SDL_GameControllerClose(it->controller);
        pads.erase(it);
        return;
    }
}

void Input::SetPadButton(int pad, int button, bool down) {
    Gamepad* p = FindGamepad(pad);
    // Input for an unknown pad is dropped. The bounds test guards the fixed arrays, as injected
    // control numbers come straight from the caller.
    if (!p || button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
    auto b = static_cast<size_t>(button);
    if (down && !p->held[b]) p->down[b] = true;
    if (!down && p->held[b]) p->up[b] = true;
    p->held[b] = down;
}

void Input::SetPadAxis(int pad, int axis, float value) {
    Gamepad* p = FindGamepad(pad);
    if (!p || axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
    p->axes[static_cast<size_t>(axis)] = value;
}

std::vector<int> Input::gamepads() {
    std::vector<int> ids;
    for (const Gamepad& p : Pads()) ids.push_back(p.id);
    return ids;
}

template <class F>
bool Input::AnyPad(int pad, F&& test) {
    for (const Gamepad& p : Pads())
        if ((pad == kAnyGamepad || p.id == pad) && test(p)) return true;
    return false;
}

bool Input::GamepadButton(SDL_GameControllerButton b, int pad) {
    if (b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) return false;
    return AnyPad(pad, [b](const Gamepad& p) { return p.held[static_cast<size_t>(b)]; });
}
bool Input::GamepadButtonDown(SDL_GameControllerButton b, int pad) {
    if (b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) return false;
    return AnyPad(pad, [b](const Gamepad& p) { return p.down[static_cast<size_t>(b)]; });
}
bool Input::GamepadButtonUp(SDL_GameControllerButton b, int pad) {
    if (b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) return false;
    return AnyPad(pad, [b](const Gamepad& p) { return p.up[static_cast<size_t>(b)]; });
}

Vec2 Input::GamepadStickValue(GamepadStick stick, int pad) {
    size_t ax = stick == GamepadStick::Left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX;
    size_t ay = stick == GamepadStick::Left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY;
    Vec2 best;
    for (const Gamepad& p : Pads()) {
        if (pad != kAnyGamepad && p.id != pad) continue;
        // SDL's stick y grows downwards, so it is negated to make up positive, like screen
        // positions. The dead zone is applied on each read, so changing it acts at once.
        Vec2 v = ApplyDeadZone({p.axes[ax], -p.axes[ay]}, stickDeadZone_);
        // With several pads the strongest stick wins rather than a sum, so an idle pad cannot
        // weaken or bend the one in use.
        if (v.SqrMagnitude() > best.SqrMagnitude()) best = v;
    }
    return best;
}

// The 0.95 ceiling keeps the divisor in ApplyDeadZone, 1 - deadZone, at about 0.05 or more; a zone
// of 1 would make it zero.
void Input::SetStickDeadZone(float fraction) { stickDeadZone_ = std::clamp(fraction, 0.0f, 0.95f); }

// ---- listeners and injection ------------------------------------------------------------

uint64_t Input::AddEventListener(EventListener listener) {
    uint64_t id = nextListenerId++;
    listeners.push_back({id, std::move(listener)});
    return id;
}

void Input::RemoveEventListener(uint64_t id) {
    std::erase_if(listeners, [id](const Listener& l) { return l.id == id; });
}

void Input::InjectEvent(const SDL_Event& event) {
    Injected i;
    i.kind = Injected::Kind::Sdl;
    i.event = event;
    Queue().push_back(i);
}

void Input::InjectPointer(int id, Vec2 screen, bool down) {
    Injected i;
    i.kind = Injected::Kind::Pointer;
    i.id = id;
    i.position = screen;
    i.down = down;
    Queue().push_back(i);
}

void Input::InjectKey(SDL_Keycode key, bool down) {
    Injected i;
    i.kind = Injected::Kind::Key;
    i.key = key;
    // SDL's keymap is used once video runs, since it knows the user's layout; the fallback covers
    // a headless run and keys the map lacks.
    i.code = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetScancodeFromKey(key) : SDL_SCANCODE_UNKNOWN;
    if (i.code == SDL_SCANCODE_UNKNOWN) i.code = FallbackScancode(key);
    i.down = down;
    Queue().push_back(i);
}

void Input::InjectKey(SDL_Scancode code, bool down) {
    Injected i;
    i.kind = Injected::Kind::Key;
    i.code = code;
    i.key = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetKeyFromScancode(code) : SDLK_UNKNOWN;
    if (i.key == SDLK_UNKNOWN) i.key = FallbackKeycode(code);
    i.down = down;
    Queue().push_back(i);
}

void Input::InjectScroll(Vec2 notches) {
    Injected i;
    i.kind = Injected::Kind::Scroll;
    i.position = notches;
    Queue().push_back(i);
}

void Input::InjectGamepadAdded(int pad) {
    Injected i;
    i.kind = Injected::Kind::PadAdded;
    i.id = pad;
    Queue().push_back(i);
}

void Input::InjectGamepadRemoved(int pad) {
    Injected i;
    i.kind = Injected::Kind::PadRemoved;
    i.id = pad;
    Queue().push_back(i);
}

void Input::InjectGamepadButton(int pad, SDL_GameControllerButton button, bool down) {
    Injected i;
    i.kind = Injected::Kind::PadButton;
    i.id = pad;
    i.control = button;
    i.down = down;
    Queue().push_back(i);
}

void Input::InjectGamepadAxis(int pad, SDL_GameControllerAxis axis, float value) {
    Injected i;
    i.kind = Injected::Kind::PadAxis;
    i.id = pad;
    i.control = axis;
    // Stored as given; Apply clamps it to [-1, 1]. The value follows SDL's convention, so a
    // negative one on a stick's y axis reads as up in GamepadStickValue.
    i.value = value;
    Queue().push_back(i);
}

}  // namespace engine
