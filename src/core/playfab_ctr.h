#pragma once
// The backend client. This header holds the game clock's state, which the client
// keeps because the server's time corrects the device's: the offset to the server,
// and the frozen value shown while the app is away or the server time is awaited.

#include <cstdint>
#include <functional>

#include "core/game_ticks.h"
#include "engine/game_object.h"

class PlayfabCtr : public engine::Behaviour {
public:
    // ---- game clock (read through FScript::GetCurrentTime) ----
    /// Server time minus the device's universal time.
    static inline game_ticks::TimeSpan localTimeOffet{0};
    /// The frozen clock value, in ticks.
    static inline int64_t timeFake = 0;
    /// True while the clock is frozen.
    static inline bool isFakeTime = false;

    /// false: unfreeze, and `timeFake` takes the current time. true: freeze at the value
    /// `timeFake` holds, the moment of the last unfreeze (the start of the run before any).
    static void SetFakeTime(bool ch);
    /// Freezes the clock and asks the backend for its time; when it answers, the offset
    /// is measured, the clock unfreezes and `callBack` runs. No answer: it stays frozen.
    static void CheckLocalTimeOffset(std::function<void()> callBack);

    /// The backend's server-time call: asks, and later hands the server's universal time
    /// (ticks) to the answer. Registered by the backend client when it starts; without one
    /// the clock runs on device time alone.
    using ServerTimeAnswer = std::function<void(int64_t serverUtcTicks)>;
    static inline std::function<void(ServerTimeAnswer)> requestServerTime;

    /// The clock back to its start: unfrozen, no offset, no server-time call.
    static void ResetClock();
};
