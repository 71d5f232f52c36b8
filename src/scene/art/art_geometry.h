#pragma once
// The measures the interface art is painted with: points and rectangles given as
// fractions of the rectangle a sprite is drawn in, so every picture scales with its box.

#include <algorithm>

#include "engine/math.h"

namespace scene::art {

constexpr float kPi = 3.14159265f;

/// The point at fractions (u, v) of `r` (0, 0 the lower-left corner).
inline engine::Vec2 At(engine::Rect r, float u, float v) { return {r.x + r.w * u, r.y + r.h * v}; }
/// The part of `r` from fractions (u, v), w wide and h high (fractions of `r` too).
inline engine::Rect Sub(engine::Rect r, float u, float v, float w, float h) {
    return {r.x + r.w * u, r.y + r.h * v, r.w * w, r.h * h};
}
inline engine::Vec2 Centre(engine::Rect r) { return At(r, 0.5f, 0.5f); }
/// Half the shorter side of `r`.
inline float Half(engine::Rect r) { return std::min(r.w, r.h) * 0.5f; }
inline float Short(engine::Rect r) { return std::min(r.w, r.h); }
/// The largest square centred in `r`.
inline engine::Rect Square(engine::Rect r) {
    const float s = Short(r);
    return {r.x + (r.w - s) / 2, r.y + (r.h - s) / 2, s, s};
}

}  // namespace scene::art
