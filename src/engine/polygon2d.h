#pragma once
// Plane polygon helpers shared by the wall colliders, the navigation-mesh builder and
// the painter:
// signed area, convexity and ear-clipping triangulation of a simple polygon.

#include <array>
#include <vector>

#include "engine/math.h"

namespace engine {

/// Twice the signed area of the triangle oab: positive when o, a, b turn counter-clockwise.
inline float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

/// The signed area: positive for counter-clockwise points.
float PolygonSignedArea(const std::vector<Vec2>& points);

/// True for a convex polygon (either winding); collinear corners are allowed.
bool IsConvexPolygon(const std::vector<Vec2>& points);

/// Drops points that repeat their predecessor (closer than `weld`), including a last
/// point that closes the ring onto the first one.
std::vector<Vec2> WeldPolygon(const std::vector<Vec2>& points, float weld = 1e-4f);

/// Splits a simple polygon (no self-crossing, either winding) into triangles by ear
/// clipping. Each triangle is three indices into `points`, counter-clockwise. Returns
/// false (and leaves `out` empty) when the polygon has fewer than three corners, no area,
/// or crosses itself so that no ear can be found.
bool TriangulatePolygon(const std::vector<Vec2>& points, std::vector<std::array<int, 3>>& out);

}  // namespace engine
