/*
 * Measures, cleans and triangulates polygons given as rings of points whose last point joins the
 * first. The sign of Cross drives most of it: it tells a left turn from a right one, and so convex
 * corners from reflex ones. Triangulation first takes the winding from the signed area, then cuts
 * ears off a shrinking ring of indices. Its triangles index the list passed in, so a caller that
 * welds first must look them up in the welded list.
 */
#include "engine/polygon2d.h"

#include <cmath>
#include <algorithm>
#include <numeric>

namespace engine {
namespace {

/// Strictly inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // A point on the left of, or on, all three edges is inside; this holds only for
    // counter-clockwise corners.
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

float PolygonSignedArea(const std::vector<Vec2>& points) {
    const size_t n = points.size();
    if (n < 3) return 0.0f;
    // Shoelace sum, kept in double so that large products cancel with less loss. The unit square's
    // edges add 0, 1, 1 and 0, giving 2 and an area of 1.
    double twice = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(twice * 0.5);
}

bool IsConvexPolygon(const std::vector<Vec2>& points) {
    const size_t n = points.size();
    if (n < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        float c = Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]);
        // Nearly straight corners have no reliable sign, so they do not vote. If every corner is
        // straight, `sign` stays 0 and the result is false.
        if (std::fabs(c) < 1e-7f) continue;
        int s = c > 0.0f ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return sign != 0;
}

std::vector<Vec2> WeldPolygon(const std::vector<Vec2>& points, float weld) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    const float w2 = weld * weld;
    // Distance is measured from the last point kept, not the last one read. With a weld of 1 and
    // points at x = 0, 0.6 and 1.2, the second is dropped and the third stays.
    for (Vec2 p : points)
        if (out.empty() || (p - out.back()).SqrMagnitude() > w2) out.push_back(p);
    while (out.size() > 1 && (out.front() - out.back()).SqrMagnitude() <= w2) out.pop_back();
    return out;
}

bool TriangulatePolygon(const std::vector<Vec2>& points, std::vector<std::array<int, 3>>& out) {
    out.clear();
    const int n = static_cast<int>(points.size());
    const float area = PolygonSignedArea(points);
    if (n < 3 || std::fabs(area) < 1e-9f) return false;

    // Work on a counter-clockwise ring of indices.
    std::vector<int> ring(static_cast<size_t>(n));
    std::iota(ring.begin(), ring.end(), 0);
    // After this a positive Cross marks a convex corner, whichever way the input wound. Only the
    // order of the indices changes, not their values.
    if (area < 0.0f) std::reverse(ring.begin(), ring.end());

    auto at = [&](int i) { return points[static_cast<size_t>(ring[static_cast<size_t>(i)])]; };
    int guard = 0;
    size_t i = 0;
    while (ring.size() > 3) {
        const int m = static_cast<int>(ring.size());
        // `guard` counts corners refused in a row and returns to 0 whenever one is removed, so the
        // loop always ends.
        if (guard > m) {  // a full lap without an ear: the outline crosses itself
            out.clear();
            return false;
        }
        const int ip = (static_cast<int>(i) + m - 1) % m;
        const int in = (static_cast<int>(i) + 1) % m;
        const Vec2 a = at(ip), b = at(static_cast<int>(i)), c = at(in);
        const float turn = Cross(a, b, c);
        bool ear = turn > 0.0f;
        if (ear) {
            for (int k = 0; k < m && ear; ++k) {
                if (k == ip || k == static_cast<int>(i) || k == in) continue;
                Vec2 p = at(k);
                // Points shared with the ear's corners (a ring touching itself) do not block it.
                if (p == a || p == b || p == c) continue;
                // Another corner inside or on the edge of the candidate means that cutting here
                // could cover ground outside the outline.
                if (InTriangle(p, a, b, c)) ear = false;
            }
        } else if (std::fabs(turn) < 1e-9f) {
            // A straight corner adds nothing: drop it without a triangle.
            ring.erase(ring.begin() + static_cast<long>(i));
            guard = 0;
            if (i >= ring.size()) i = 0;
            continue;
        }
        if (ear) {
            // The ring holds indices into `points`, so they are stored as they are. Erasing leaves
            // `i` on the following corner, or past the end, where it wraps to 0.
            out.push_back({ring[static_cast<size_t>(ip)], ring[i], ring[static_cast<size_t>(in)]});
            ring.erase(ring.begin() + static_cast<long>(i));
            guard = 0;
            if (i >= ring.size()) i = 0;
        } else {
            ++guard;
            i = (i + 1) % ring.size();
        }
    }
    // The last three corners may lie on one line, in which case they add no triangle. A square
    // gives one ear and this one, two in all.
    if (Cross(at(0), at(1), at(2)) > 0.0f) out.push_back({ring[0], ring[1], ring[2]});
    return !out.empty();
}

}  // namespace engine
