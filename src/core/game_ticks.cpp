/*
 * Converts calendar dates and system clock points to ticks, and ticks to a compact text. Dates
 * pass through a count of whole days from 1970-01-01, negative before it, to which the time of day
 * is added.
 */
#include "core/game_ticks.h"

#include <cstdio>

namespace game_ticks {
namespace {

// Days from 1970-01-01 to a civil date, and back (Howard Hinnant's algorithms).
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day is the last day of its year: 2024-02-29 belongs
    // to year 2023 here and gets day-of-year 365.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // falls in era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int64_t y;
    unsigned m, d;
};

constexpr Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

}  // namespace

// The time fields are added without a range check, so hour 24 gives midnight of the next day.
int64_t FromCivil(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return kUnixEpoch + days * kPerDay + hour * kPerHour + minute * kPerMinute + second * kPerSecond;
}

int64_t FromSystemClock(std::chrono::system_clock::time_point t) {
    return kUnixEpoch + std::chrono::duration_cast<TimeSpan>(t.time_since_epoch()).count();
}

const char* FormatCompact(int64_t ticks, char (&out)[32]) {
    int64_t sinceEpoch = ticks - kUnixEpoch;
    int64_t days = sinceEpoch / kPerDay;
    int64_t rest = sinceEpoch % kPerDay;
    // Before 1970 the remainder is negative. One tick before the epoch gives day 0 and rest -1,
    // which becomes day -1 and the last tick of that day, 23:59:59 on 1969-12-31.
    if (rest < 0) {
        rest += kPerDay;
        --days;
    }
    const Civil c = CivilFromDays(days);
    const int64_t secs = rest / kPerSecond;
    std::snprintf(out, sizeof out, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(c.y % 10000), c.m, c.d,
                  static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60));
    return out;
}

}  // namespace game_ticks
