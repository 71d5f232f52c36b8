#pragma once
// The amount a counter of the interface shows, as a number: the game writes large amounts
// with a unit ("1.358K" is 1358, "2.5M" two and a half million).

#include <cmath>
#include <string>

namespace testing_support {

inline double ShownNumber(const std::string& shown) {
    std::size_t used = 0;
    double value = std::stod(shown, &used);
    const std::string unit = shown.substr(used);
    const char* units[] = {"K", "M", "B", "T"};
    double scale = 1;
    for (const char* u : units) {
        scale *= 1000;
        if (unit == u) return std::round(value * scale * 1000) / 1000;
    }
    return value;
}

}  // namespace testing_support
