/*
 * Gives the current time in ticks from the system clock or, once SetSource has installed one, from
 * a replacement. The stored zone offset counts only while a replacement is set; otherwise the
 * system's zone is asked.
 */
#include "core/device_clock.h"

#include <chrono>
#include <ctime>

#include "core/game_ticks.h"

namespace {

/// The system time zone's offset from universal time at `utc` (daylight saving included).
int64_t SystemZoneOffset(int64_t utc) {
    std::time_t t = static_cast<std::time_t>((utc - game_ticks::kUnixEpoch) / game_ticks::kPerSecond);
    std::tm local{};
    // A time that cannot be converted is treated as having no offset, so local time equals
    // universal time.
    if (!localtime_r(&t, &local)) return 0;
    // tm_gmtoff is in seconds east of universal time: 7200 at UTC+2 becomes two hours of ticks.
    return static_cast<int64_t>(local.tm_gmtoff) * game_ticks::kPerSecond;
}

}  // namespace

int64_t DeviceClock::UtcNow() {
    if (utcSource_) return utcSource_();
    return game_ticks::FromSystemClock(std::chrono::system_clock::now());
}

int64_t DeviceClock::LocalNow() {
    const int64_t utc = UtcNow();
    return utc + (utcSource_ ? zoneOffset_ : SystemZoneOffset(utc));
}

void DeviceClock::SetSource(std::function<int64_t()> utcNow, int64_t zoneOffsetTicks) {
    utcSource_ = std::move(utcNow);
    zoneOffset_ = zoneOffsetTicks;
}

void DeviceClock::Reset() {
    utcSource_ = nullptr;
    zoneOffset_ = 0;
}
