/*
 * Turns a pulse into a strength and a duration and plays it on the game controllers, or on the
 * first haptic device when no controller took it. Each pulse is recorded first, so the history is
 * the same with or without hardware. The device is opened on first need, kept between pulses and
 * closed by Reset.
 */
#include "engine/device/haptics.h"

#include <SDL.h>

#include "engine/log.h"
#include "engine/world.h"

namespace engine {
namespace {

struct PulseShape {
    float strength;  ///< 0..1
    Uint32 ms;
};

PulseShape ShapeOf(HapticPulse p) {
    switch (p) {
        case HapticPulse::Light: return {0.25f, 25};
        case HapticPulse::Strong: return {1.0f, 60};
        case HapticPulse::Default: break;
    }
    return {0.7f, 400};
}

std::vector<HapticPulse>& History() {
    static std::vector<HapticPulse> h;
    return h;
}

// Returns a reference to the pointer, so that callers can store or clear the shared handle.
SDL_Haptic*& Device() {
    static SDL_Haptic* device = nullptr;
    return device;
}

bool& ResetHooked() {
    static bool hooked = false;
    return hooked;
}

/// Rumbles every game controller the input module opened; true when one did.
bool RumbleControllers(PulseShape s) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return false;
    bool any = false;
    // Scales to SDL's 16-bit range: 0.25 becomes 16383.
    const Uint16 level = static_cast<Uint16>(s.strength * 65535.0f);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Finds only controllers that are already open; for others it gives null and they are
        // skipped.
        SDL_GameController* gc = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (gc && SDL_GameControllerRumble(gc, level, level, s.ms) == 0) any = true;
    }
    return any;
}

/// The system's first haptic device. SDL's haptic part is started on first use, once
/// the program has started SDL's video (headless runs and tests leave SDL alone).
void RumbleHapticDevice(PulseShape s) {
    static bool tried = false;
    if (!SDL_WasInit(SDL_INIT_HAPTIC) && !tried && SDL_WasInit(SDL_INIT_VIDEO)) {
        // Set before the attempt, so a failed start is not repeated on every pulse.
        tried = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0)
            LogOnce("haptics:init", std::string("no haptic support: ") + SDL_GetError());
    }
    if (!SDL_WasInit(SDL_INIT_HAPTIC) || SDL_NumHaptics() <= 0) return;
    SDL_Haptic*& dev = Device();
    if (!dev) {
        dev = SDL_HapticOpen(0);
        if (!dev || SDL_HapticRumbleInit(dev) != 0) {
            LogOnce("haptics:open", std::string("the haptic device cannot rumble: ") + SDL_GetError());
            if (dev) SDL_HapticClose(dev);
            // Cleared after a failure, so the next pulse tries to open the device again.
            dev = nullptr;
            return;
        }
    }
    SDL_HapticRumblePlay(dev, s.strength, s.ms);
}

}  // namespace

void Haptics::Vibrate(HapticPulse pulse) {
    if (!ResetHooked()) {
        ResetHooked() = true;
        World::Get().AddResetHook([] { Haptics::Reset(); });
    }
    auto& h = History();
    // Drops the oldest entry when full, so the history never exceeds kHistory.
    if (h.size() >= kHistory) h.erase(h.begin());
    h.push_back(pulse);
    const PulseShape shape = ShapeOf(pulse);
    if (!RumbleControllers(shape)) RumbleHapticDevice(shape);
}

const std::vector<HapticPulse>& Haptics::history() { return History(); }

void Haptics::Reset() {
    History().clear();
    if (Device()) {
        SDL_HapticClose(Device());
        // Without this the next pulse would use a closed handle; null makes it reopen the device.
        Device() = nullptr;
    }
}

}  // namespace engine
