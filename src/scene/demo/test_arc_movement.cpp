/*
 * Each frame advances a clock, turns it into a progress p along the straight line between the two
 * points, then adds a vertical and a sideways bow. Both bows are zero at the ends and fullest at p
 * = 0.5.
 */
#include "scene/demo/test_arc_movement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/time.h"

namespace {

constexpr float kBowDistance = 10.0f;  // the bows and the run time top out at this distance

}  // namespace

// A distance of 3 takes 0.8 seconds; 10 or more takes 1.5. The base keeps the result above zero
// for the division in Update.
float testArcMovement::DurationFor(float distance) { return std::min(distance / kBowDistance, 1.0f) + kFlightBase; }

void testArcMovement::Update() {
    if (!pointA || !pointB) return;
    const engine::Vec3 a = pointA->transform().position();
    const engine::Vec3 b = pointB->transform().position();
    const float duration = DurationFor(engine::Vec3::Distance(a, b));
    _elapsedTime += engine::Time::deltaTime();
    if (_elapsedTime >= duration) _elapsedTime = 0.0f;  // arrived: start over
    const float p = _elapsedTime / duration;
    engine::Vec3 at = a + (b - a) * std::clamp(p, 0.0f, 1.0f);
    // The horizontal gap scales the vertical bow: a gap of 3.4 with height 2 gives 0.68 at
    // mid-run, upwards only when a is higher than b.
    const float up = (1.0f - (2.0f * p - 1.0f) * (2.0f * p - 1.0f)) * std::min(std::fabs(a.x - b.x) / kBowDistance, 1.0f);
    at.y += (a.y > b.y ? up : -up) * height;
    const float side = std::sin(p * std::numbers::pi_v<float>) * std::min(std::fabs(a.y - b.y) / kBowDistance, 1.0f);
    at.x += (a.x < b.x ? side : -side) * width;
    transform().SetPosition(at);
}
