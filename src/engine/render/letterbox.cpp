/*
 * Fits the wanted aspect into an output and maps window positions into that area, turning the y
 * axis over.
 */
#include "engine/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect LetterboxArea(Vec2 output, Vec2 aspect) {
    if (output.x <= 0 || output.y <= 0 || aspect.x <= 0 || aspect.y <= 0) return {0, 0, 0, 0};
    // The tighter side decides: 1920 by 1080 with aspect 1080:1920 gives scale 0.5625, so w = 608,
    // h = 1080, x = 656.
    float scale = std::min(output.x / aspect.x, output.y / aspect.y);
    // Whole pixels, so the picture is not blurred at its edges.
    float w = std::max(1.0f, std::floor(aspect.x * scale + 0.5f));
    float h = std::max(1.0f, std::floor(aspect.y * scale + 0.5f));
    w = std::min(w, output.x), h = std::min(h, output.y);
    return {std::floor((output.x - w) * 0.5f), std::floor((output.y - h) * 0.5f), w, h};
}

Vec2 WindowToScreen(Vec2 windowPixel, Rect area, float windowToOutput) {
    Vec2 p = windowPixel * windowToOutput;
    return {p.x - area.x, area.y + area.h - p.y};
}

}  // namespace engine
