#pragma once
// Game-clock time is counted in ticks: 100-nanosecond units since the start of year 1
// (the way the saved files count time). A span of ticks is a TimeSpan.

#include <chrono>
#include <cstdint>
#include <ratio>

namespace game_ticks {

/// A length of game-clock time, in ticks.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

constexpr int64_t kPerSecond = 10'000'000;
constexpr int64_t kPerMinute = 60 * kPerSecond;
constexpr int64_t kPerHour = 60 * kPerMinute;
constexpr int64_t kPerDay = 24 * kPerHour;
/// Ticks at 1970-01-01 00:00:00, the start of the system clock.
constexpr int64_t kUnixEpoch = 621'355'968'000'000'000;

/// Ticks of a calendar date and time of day (proleptic Gregorian calendar).
int64_t FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
/// Ticks of a point of the system clock.
int64_t FromSystemClock(std::chrono::system_clock::time_point t);
/// "YYYYMMDD-HHMMSS" of a tick count (for file names and log lines).
const char* FormatCompact(int64_t ticks, char (&out)[32]);

}  // namespace game_ticks
