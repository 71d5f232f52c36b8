/*
 * SetValue moves the fill at once and stamps the time; Draw then shrinks the trail a little on
 * each call until it meets the value, so the drain advances only while the bar is being drawn.
 */
#include "battle/chars/char_health_bar.h"

#include <algorithm>

#include "engine/render/painter.h"
#include "engine/time.h"

namespace {
constexpr float kTrailHoldSeconds = 0.25f;  // the trail waits a moment before it drains
constexpr float kTrailPerSecond = 1.5f;     // share of the bar drained per second
}  // namespace

void CharHealthBar::SetValue(float value, bool animate) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    if (!animate || value_ > trail_) trail_ = value_;
    // Restarted by each call, so hits less than 0.25 s apart keep putting the drain off.
    trailFrom_ = engine::Time::time();
}

void CharHealthBar::Draw(engine::Painter& painter) {
    const float since = static_cast<float>(engine::Time::time() - trailFrom_);
    // A fall from 1.0 to 0.4 holds for 0.25 s, then drains the 0.6 in 0.4 s.
    if (trail_ > value_ && since > kTrailHoldSeconds)
        trail_ = std::max(value_, trail_ - kTrailPerSecond * engine::Time::unscaledDeltaTime());

    painter.Save();
    engine::ApplyObjectTransform(painter, transform());
    const float w = size.x, h = size.y, pad = 0.012f;
    const engine::Rect frame{-w / 2, -h / 2, w, h};
    painter.FillRect(frame, engine::Color{0.08f, 0.07f, 0.08f, 0.85f});
    const float inner = w - 2 * pad;
    if (trail_ > value_)
        painter.FillRect({-w / 2 + pad, -h / 2 + pad, inner * trail_, h - 2 * pad}, engine::Color{1, 0.95f, 0.8f, 0.9f});
    if (value_ > 0)
        painter.FillRect({-w / 2 + pad, -h / 2 + pad, inner * value_, h - 2 * pad}, fill);
    painter.Restore();
}
