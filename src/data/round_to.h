#pragma once
// The game's one rounding rule for stats, costs and enemy growth.

#include <cmath>

/// Widens `x` to double, rounds to `decimals` places with ties to even and narrows back:
/// 2.25f gives 2.2, 12.5f with 0 places gives 12, and 2.35f (stored just below 2.35)
/// gives 2.3.
inline float roundTo(float x, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return static_cast<float>(std::nearbyint(static_cast<double>(x) * scale) / scale);
}

/// The single-precision power every curve uses.
inline float powf32(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}
