/*
 * Derives a canvas's scale and size from the shared screen size, and lists canvases while they are
 * enabled.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

// With the default reference, a 2160 x 1920 screen and match 0.5 give lw 1, lh 0 and scale 2^0.5,
// about 1.41.
float Canvas::ScaleFor(Vec2 screen) const {
    if (renderMode == CanvasRenderMode::WorldSpace) return 1.0f;
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    return std::pow(2.0f, lw + (lh - lw) * matchWidthOrHeight);
}

Vec2 Canvas::size() const {
    if (renderMode == CanvasRenderMode::WorldSpace) return referenceResolution;
    float s = ScaleFor(screen_);
    return {screen_.x / s, screen_.y / s};
}

Canvas::~Canvas() { std::erase(active_, this); }

void Canvas::OnEnable() {
    if (std::find(active_.begin(), active_.end(), this) == active_.end()) active_.push_back(this);
}

void Canvas::OnDisable() { std::erase(active_, this); }

}  // namespace engine
