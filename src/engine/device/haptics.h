#pragma once
// Vibration of the device: a gamepad's rumble or the system's haptic device where SDL
// has one open, otherwise nothing. Every pulse is also kept in a short history, so tests
// and the log viewer can tell what the player would have felt.

#include <cstddef>
#include <vector>

namespace engine {

enum class HapticPulse {
    Default,  ///< the phone's ordinary vibration
    Light,    ///< a short light tap
    Strong,   ///< a short strong tap
};

class Haptics {
public:
    /// Plays one pulse on every rumbling device present (none: only recorded).
    static void Vibrate(HapticPulse pulse);
    /// The pulses asked for since the last reset, oldest first (at most kHistory).
    static const std::vector<HapticPulse>& history();
    static constexpr size_t kHistory = 64;
    /// Forgets the history and closes the haptic device (registered as a world reset).
    static void Reset();
};

}  // namespace engine
