/*
 * Finds where a view's centre may lie by shrinking the polygon's convex hull, then picks the
 * allowed point nearest to the wanted one. ConfineViewCentre builds the hull, moves each edge
 * inwards by the view's reach and clips a large rectangle by the results. What remains is a convex
 * region of valid centres. Axes on which the view cannot fit are centred, and a view that fits
 * both extents but not the shape is scaled down until a region exists. The hull must be
 * counter-clockwise, since the inward normals depend on it.
 */
#include "engine/camera/view_confiner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/polygon2d.h"

namespace engine {
namespace {

// Slack for rounding, so a view exactly as large as the polygon still counts as fitting.
constexpr float kEps = 1e-5f;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

/// Keeps the part of the convex polygon `poly` where n . p >= offset.
std::vector<Vec2> ClipHalfPlane(const std::vector<Vec2>& poly, Vec2 n, float offset) {
    std::vector<Vec2> out;
    const size_t count = poly.size();
    for (size_t i = 0; i < count; ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % count];
        float da = Dot(n, a) - offset, db = Dot(n, b) - offset;
        if (da >= 0) out.push_back(a);
        // The edge crosses the line, so the crossing point is added. The signs differ, so da - db
        // is not zero: da = 3 and db = -1 give t = 0.75.
        if ((da >= 0) != (db >= 0)) {
            float t = da / (da - db);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

/// The centres allowed for a view of half size `h` inside the convex `hull`.
std::vector<Vec2> AllowedRegion(const std::vector<Vec2>& hull, Rect bounds, Vec2 h) {
    // The starting rectangle must reach beyond the hull on every side, so that only the hull's
    // edges shape the result.
    float pad = bounds.w + bounds.h + 1.0f;
    std::vector<Vec2> region = {{bounds.x - pad, bounds.y - pad},
                                {bounds.x + bounds.w + pad, bounds.y - pad},
                                {bounds.x + bounds.w + pad, bounds.y + bounds.h + pad},
                                {bounds.x - pad, bounds.y + bounds.h + pad}};
    const size_t count = hull.size();
    for (size_t i = 0; i < count && !region.empty(); ++i) {
        Vec2 a = hull[i], b = hull[(i + 1) % count];
        Vec2 d = (b - a).Normalized();
        Vec2 inward{-d.y, d.x};  // hull is counter-clockwise
        // The view's corner that reaches furthest against this edge must stay inside.
        float reach = h.x * std::fabs(inward.x) + h.y * std::fabs(inward.y);
        // For a bottom edge from (0, 0) to (10, 0) and a half size of (2, 1), the normal is (0, 1)
        // and the reach 1, which leaves centres with y >= 1.
        region = ClipHalfPlane(region, inward, Dot(inward, a) + reach);
    }
    return region;
}

bool Empty(const std::vector<Vec2>& region) {
    if (region.size() < 3) return region.empty();
    return false;
}

Vec2 ClosestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.SqrMagnitude();
    // An edge of no length gives t = 0, hence its first point, instead of a division by zero.
    float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

// Expects a region with at least one point. Inside means not to the right of any edge; a two-point
// region has no inside and goes straight to the edge search.
Vec2 ClosestInConvex(const std::vector<Vec2>& region, Vec2 p) {
    if (region.size() == 1) return region[0];
    bool inside = region.size() >= 3;
    for (size_t i = 0; i < region.size() && inside; ++i)
        if (Cross(region[i], region[(i + 1) % region.size()], p) < -kEps) inside = false;
    if (inside) return p;
    Vec2 best = region[0];
    float bestD = std::numeric_limits<float>::max();
    for (size_t i = 0; i < region.size(); ++i) {
        Vec2 q = ClosestOnSegment(p, region[i], region[(i + 1) % region.size()]);
        float d = (q - p).SqrMagnitude();
        if (d < bestD) bestD = d, best = q;
    }
    return best;
}

/// The range of the convex region on the line where coordinate `axis` equals `value`.
bool SpanOnLine(const std::vector<Vec2>& region, int axis, float value, float& lo, float& hi) {
    // Starts inverted, so lo <= hi at the end holds only if some edge met the line.
    lo = std::numeric_limits<float>::max();
    hi = std::numeric_limits<float>::lowest();
    for (size_t i = 0; i < region.size(); ++i) {
        Vec2 a = region[i], b = region[(i + 1) % region.size()];
        float ca = axis == 0 ? a.x : a.y, cb = axis == 0 ? b.x : b.y;
        float oa = axis == 0 ? a.y : a.x, ob = axis == 0 ? b.y : b.x;
        // Skips edges wholly on one side; an end exactly on the line gives 0 and is kept.
        if ((ca - value) * (cb - value) > 0) continue;
        float t = std::fabs(cb - ca) > 1e-9f ? (value - ca) / (cb - ca) : 0.0f;
        float o = oa + (ob - oa) * std::clamp(t, 0.0f, 1.0f);
        lo = std::min(lo, o), hi = std::max(hi, o);
        // An edge lying along the line contributes both of its ends, not just the first.
        if (std::fabs(cb - ca) <= 1e-9f) lo = std::min(lo, std::min(oa, ob)), hi = std::max(hi, std::max(oa, ob));
    }
    return lo <= hi;
}

}  // namespace

std::vector<Vec2> ConvexHull(std::span<const Vec2> points) {
    std::vector<Vec2> p(points.begin(), points.end());
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Removes neighbours only, so it relies on the sort above.
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    std::vector<Vec2> hull(2 * p.size());
    size_t k = 0;
    // Builds the lower chain from left to right, dropping points that make no left turn, collinear
    // ones included.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The upper chain comes back from right to left; t keeps it from popping points of the
    // finished lower chain.
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The upper chain ends on the starting point again, so that last copy is dropped.
    hull.resize(k - 1);
    return hull;
}

Vec2 ConfineViewCentre(std::span<const Vec2> polygon, Vec2 halfExtents, Vec2 desired) {
    std::vector<Vec2> hull = ConvexHull(polygon);
    // Also the case for points all on one line, whose hull is just its two ends.
    if (hull.size() < 3) return desired;
    float x0 = hull[0].x, x1 = hull[0].x, y0 = hull[0].y, y1 = hull[0].y;
    for (Vec2 p : hull) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    Rect bounds{x0, y0, x1 - x0, y1 - y0};
    Vec2 middle{x0 + bounds.w * 0.5f, y0 + bounds.h * 0.5f};
    bool fitX = 2.0f * halfExtents.x <= bounds.w + kEps;
    bool fitY = 2.0f * halfExtents.y <= bounds.h + kEps;
    if (!fitX && !fitY) return middle;

    // An axis that does not fit gets half size 0, so it cannot empty the region; it is centred
    // further down.
    Vec2 h{fitX ? halfExtents.x : 0.0f, fitY ? halfExtents.y : 0.0f};
    std::vector<Vec2> region = AllowedRegion(hull, bounds, h);
    if (Empty(region)) {
        // The view fits the polygon's extent on both axes but not its shape (a narrow
        // slanted outline): take the largest view that fits and stay as near to it.
        float lo = 0.0f, hi = 1.0f;
        // Bisects the scale: lo moves up only to sizes that fit, and 20 halvings narrow it to
        // about a millionth.
        for (int i = 0; i < 20; ++i) {
            float mid = (lo + hi) * 0.5f;
            if (Empty(AllowedRegion(hull, bounds, h * mid))) hi = mid;
            else lo = mid;
        }
        region = AllowedRegion(hull, bounds, h * lo);
        if (Empty(region)) return middle;
    }

    if (!fitX || !fitY) {
        // Centred on the axis that does not fit; confined along the other.
        int fixedAxis = fitX ? 1 : 0;
        float value = fixedAxis == 0 ? middle.x : middle.y;
        float lo, hi;
        if (SpanOnLine(region, fixedAxis, value, lo, hi)) {
            // With a polygon from x = 0 to 10 and a view 12 wide, x stays at 5 and only y follows
            // the request.
            float free = std::clamp(fixedAxis == 0 ? desired.y : desired.x, lo, hi);
            return fixedAxis == 0 ? Vec2{value, free} : Vec2{free, value};
        }
        // The centre line misses the region, so the nearest allowed point to the wanted spot on
        // that line is taken.
        Vec2 target = fixedAxis == 0 ? Vec2{middle.x, desired.y} : Vec2{desired.x, middle.y};
        return ClosestInConvex(region, target);
    }
    return ClosestInConvex(region, desired);
}

}  // namespace engine
