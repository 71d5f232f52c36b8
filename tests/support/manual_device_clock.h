#pragma once
// A device clock for tests: installs itself in place of the system clock and stands
// still until moved.

#include <cmath>
#include <cstdint>

#include "core/device_clock.h"
#include "core/game_ticks.h"

namespace testing_support {

class ManualDeviceClock {
public:
    /// Installs itself at `utcTicks`, in a time zone `zoneOffsetTicks` off universal time.
    explicit ManualDeviceClock(int64_t utcTicks, int64_t zoneOffsetTicks = 0) : now_(utcTicks) {
        DeviceClock::SetSource([this] { return now_; }, zoneOffsetTicks);
    }
    ~ManualDeviceClock() { DeviceClock::Reset(); }
    ManualDeviceClock(const ManualDeviceClock&) = delete;
    ManualDeviceClock& operator=(const ManualDeviceClock&) = delete;

    void Set(int64_t utcTicks) { now_ = utcTicks; }
    void Advance(int64_t ticks) { now_ += ticks; }
    void AdvanceSeconds(double seconds) {
        now_ += static_cast<int64_t>(std::llround(seconds * game_ticks::kPerSecond));
    }
    int64_t now() const { return now_; }

private:
    int64_t now_;
};

}  // namespace testing_support
