#pragma once
// Keeps a camera's view inside a 2D polygon (a stage's camera bounds).
//
// The view's centre is moved as little as possible so that the whole view lies inside
// the polygon. On an axis where the view is wider (or taller) than the polygon, the
// view is centred on the polygon's extent on that axis instead. The polygon is taken
// as its convex hull (stage bounds are convex outlines).

#include <span>
#include <vector>

#include "engine/math.h"

namespace engine {

/// The allowed centre nearest to `desired` for a view of half size `halfExtents`.
/// Fewer than three points confine nothing.
Vec2 ConfineViewCentre(std::span<const Vec2> polygon, Vec2 halfExtents, Vec2 desired);

/// The convex hull, counter-clockwise, without collinear points.
std::vector<Vec2> ConvexHull(std::span<const Vec2> points);

}  // namespace engine
