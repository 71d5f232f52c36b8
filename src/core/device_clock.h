#pragma once
// The device's own clock, in ticks. Everything that needs "now" on this device goes
// through here, so tests can set and move the time; the game clock adds the server
// offset on top (see PlayfabCtr and FScript::GetCurrentTime).

#include <cstdint>
#include <functional>

class DeviceClock {
public:
    /// Universal time of the device.
    static int64_t UtcNow();
    /// Local time of the device: universal time plus the time zone's offset.
    static int64_t LocalNow();

    /// Replaces the device clock: `utcNow` gives universal ticks, `zoneOffsetTicks` is the
    /// local time zone's offset from universal time.
    static void SetSource(std::function<int64_t()> utcNow, int64_t zoneOffsetTicks);
    /// Back to the system clock and the system's time zone.
    static void Reset();

private:
    static inline std::function<int64_t()> utcSource_;
    static inline int64_t zoneOffset_ = 0;
};
