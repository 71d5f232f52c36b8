/*
 * Turns shapes, sprites, pictures and text given in local units into triangles and text lines in
 * target pixels, and passes them to a back end through the Submit methods. Fills, strokes and
 * pictures end in Emit, which applies transform, tint and alpha, cuts by the convex clip and
 * counts. Text takes another path: FitText lays it out and caches the result, then DrawText places
 * and submits the lines. The transform, alpha and tint in force and the two clip stacks are shared
 * by the drawing calls. Save and Restore cover only the former, so clips need their own matching
 * pops.
 */
#include "engine/render/painter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "engine/log.h"
#include "engine/polygon2d.h"
#include "engine/render/sprite_registry.h"
#include "engine/ui/text_case.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr Color kPlaceholderMagenta{1.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kPlaceholderDark{0.15f, 0.0f, 0.15f, 1.0f};

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// Room kept around a still sprite's picture on each side, as a share of its shorter side.
constexpr float kSpriteRoom = 0.125f;

/// A colour on 8 bits a channel, for picture keys.
struct Color8 {
    uint8_t r, g, b, a;
};
// Clamping before rounding keeps the result within a byte: 0.5 becomes 128, and 1.7 becomes 255.
// Tints that round to the same four bytes give the same picture key.
Color8 To8(Color c) {
    auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

/// The outline of a rounded rectangle, counter-clockwise from the lower-right corner arc.
std::vector<Vec2> RoundedOutline(Rect r, float radius, int segmentsPerCorner) {
    // More than half the shorter side would make opposite arcs overlap. With no radius the outline
    // is just the four corners, without the repeated points that arcs of zero size would add.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    std::vector<Vec2> pts;
    if (radius <= 1e-4f || segmentsPerCorner < 1) {
        pts = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
        return pts;
    }
    const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius},
                             {r.x + radius, r.y + radius}};
    const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // Each arc includes both of its ends, hence the extra point per corner. The straight sides
    // need no points of their own: they join the end of one arc to the start of the next.
    pts.reserve(4 * (segmentsPerCorner + 1));
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= segmentsPerCorner; ++i) {
            float a = (starts[c] + 90.0f * i / segmentsPerCorner) * kDegToRad;
            pts.push_back({centres[c].x + std::cos(a) * radius, centres[c].y + std::sin(a) * radius});
        }
    return pts;
}

/// Triangle indices of a simple polygon; an outline that crosses itself falls back to a
/// fan, which draws something rather than nothing.
std::vector<int> Triangulate(std::span<const Vec2> pts) {
    std::vector<int> out;
    std::vector<Vec2> ring(pts.begin(), pts.end());
    std::vector<std::array<int, 3>> tris;
    if (TriangulatePolygon(ring, tris)) {
        out.reserve(tris.size() * 3);
        for (const auto& t : tris) out.insert(out.end(), {t[0], t[1], t[2]});
        return out;
    }
    // Five points give the triangles 0 1 2, 0 2 3 and 0 3 4.
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) out.insert(out.end(), {0, i, i + 1});
    return out;
}

/// Byte length of the UTF-8 sequence that starts with `lead`.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

}  // namespace

Painter::Painter() = default;
Painter::~Painter() = default;

// Clips are not part of what is saved; they have stacks of their own.
void Painter::Save() { saved_.push_back(state_); }

void Painter::Restore() {
    // A Restore without a matching Save leaves the state as it is.
    if (saved_.empty()) return;
    state_ = saved_.back();
    saved_.pop_back();
}

// This and the next three calls multiply the new step in on the right of the current transform.
// The order of the factors matters: swapping them would change the space in which the step works.
void Painter::Translate(Vec2 by) { state_.transform = state_.transform * Affine2::Translation(by); }
void Painter::Rotate(float degrees) { state_.transform = state_.transform * Affine2::Rotation(degrees); }
void Painter::Scale(Vec2 by) { state_.transform = state_.transform * Affine2::Scaling(by); }
void Painter::Concat(const Affine2& m) { state_.transform = state_.transform * m; }
// The clamp means a nested group can only lower the alpha: 0.5 inside 0.5 draws at 0.25.
void Painter::MultiplyAlpha(float factor) { state_.alpha *= std::clamp(factor, 0.0f, 1.0f); }
void Painter::MultiplyTint(Color tint) { state_.tint = Multiply(state_.tint, tint); }

// The clip is the upright box around the four mapped corners, in target pixels. Under a rotation
// it is larger than the rectangle itself: 10 by 10 turned by 45 degrees clips to about 14.1 by
// 14.1.
void Painter::PushClip(Rect local) {
    const Affine2& m = state_.transform;
    Vec2 c[4] = {m.Apply({local.x, local.y}), m.Apply({local.x + local.w, local.y}),
                 m.Apply({local.x + local.w, local.y + local.h}), m.Apply({local.x, local.y + local.h})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Each entry is already cut by the one below it, so the top of the stack alone is the whole
    // rectangle clip and popping needs no recomputation.
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        x0 = std::max(x0, o.x), y0 = std::max(y0, o.y);
        x1 = std::min(x1, o.x + o.w), y1 = std::min(y1, o.y + o.h);
    }
    // Rectangles that do not meet would give a negative size; it becomes zero, which Emit takes as
    // nothing to draw.
    clips_.push_back(Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
    ++counts_.clips;
    SubmitClip(&clips_.back());
}

void Painter::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    // Popping counts as a clip change too, because the back end is told again which clip is in
    // force.
    ++counts_.clips;
    SubmitClip(clip());
}

namespace {

// Only the sign matters to PushConvexClip: it tells which way round the polygon is wound. The
// modulo closes the ring from the last point to the first.
float SignedArea(const std::vector<Vec2>& poly) {
    float area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

/// Cuts a convex polygon of vertices by every edge of the counter-clockwise `clip`,
/// blending the colours at the cuts.
void ClipConvex(std::vector<PaintVertex>& poly, const std::vector<Vec2>& clip) {
    std::vector<PaintVertex> out;
    // One pass per clip edge, each working on what the pass before left over. The loop ends early
    // once nothing is left.
    for (size_t e = 0; e < clip.size() && !poly.empty(); ++e) {
        Vec2 a = clip[e], b = clip[(e + 1) % clip.size()];
        auto side = [&](Vec2 p) { return Cross(a, b, p); };
        out.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const PaintVertex& p = poly[i];
            const PaintVertex& q = poly[(i + 1) % poly.size()];
            float sp = side(p.position), sq = side(q.position);
            // Points exactly on the edge count as inside, so a polygon that shares an edge with
            // the clip keeps it.
            if (sp >= 0) out.push_back(p);
            if ((sp >= 0) != (sq >= 0)) {
                // One of the two values is negative and the other is not, so the divisor cannot be
                // zero. With sp = 3 and sq = -1 the cut lies at t = 0.75 of the way from p to q.
                float t = sp / (sp - sq);
                out.push_back({p.position + (q.position - p.position) * t, Color::Lerp(p.color, q.color, t),
                               p.uv + (q.uv - p.uv) * t});
            }
        }
        poly.swap(out);
    }
}

}  // namespace

// The polygon is mapped to pixels when it is pushed, so later changes of the transform do not move
// the clip.
void Painter::PushConvexClip(std::span<const Vec2> polygon) {
    std::vector<Vec2> pixels;
    pixels.reserve(polygon.size());
    for (Vec2 p : polygon) pixels.push_back(state_.transform.Apply(p));
    // ClipConvex takes the positive side of each edge as the inside. A mirroring transform or a
    // caller's opposite winding would turn that round, so the order is corrected here.
    if (SignedArea(pixels) < 0) std::reverse(pixels.begin(), pixels.end());
    if (!convexClips_.empty() && pixels.size() >= 3) {
        // Intersect with the clip in force.
        std::vector<PaintVertex> poly;
        for (Vec2 p : pixels) poly.push_back({p, Color::White()});
        ClipConvex(poly, convexClips_.back());
        pixels.clear();
        for (const PaintVertex& v : poly) pixels.push_back(v.position);
    }
    if (pixels.size() < 3) pixels.clear();  // nothing can be drawn inside
    convexClips_.push_back(std::move(pixels));
}

void Painter::PopConvexClip() {
    if (!convexClips_.empty()) convexClips_.pop_back();
}

// Segments for a full circle grow with the square root of the radius in pixels, between 12 and 96,
// and a partial sweep takes its share, at least 2. A radius of 100 pixels gives 40 for the circle
// and 10 for a quarter.
int Painter::SegmentsFor(float radius, float sweepDegrees) const {
    float px = radius * state_.transform.MeanScale();
    float full = std::clamp(std::sqrt(std::max(px, 0.0f)) * 4.0f, 12.0f, 96.0f);
    return std::max(2, static_cast<int>(std::ceil(full * std::fabs(sweepDegrees) / 360.0f)));
}

void Painter::FillTriangles(std::span<const PaintVertex> vertices, std::span<const int> indices) {
    Emit(vertices, indices, nullptr);
}

// The answer is false only when the back end refuses a picture. A draw that is skipped, being
// transparent or clipped away, answers true, so that DrawImageFile does not put a placeholder in
// its place.
bool Painter::Emit(std::span<const PaintVertex> vertices, std::span<const int> indices, const std::string* image) {
    if (vertices.size() < 3) return true;
    if (state_.alpha <= 0.0f) return true;
    if (clips_.size() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return true;
    // The buffer is a member to reuse its storage. The spans passed on point into it or into
    // `clipped_`, so they hold only until the next Emit.
    scratch_.resize(vertices.size());
    const Affine2& m = state_.transform;
    Color tint = state_.tint;
    tint.a *= state_.alpha;
    for (size_t i = 0; i < vertices.size(); ++i) {
        scratch_[i].position = m.Apply(vertices[i].position);
        scratch_[i].color = Multiply(vertices[i].color, tint);
        scratch_[i].uv = vertices[i].uv;
    }
    auto submit = [&](std::span<const PaintVertex> v, std::span<const int> idx) {
        // Adds one per submission, however many triangles it holds. Draws dropped before this
        // point are not counted.
        ++counts_.triangles;
        counts_.vertices += static_cast<int>(v.size());
        if (!image) {
            SubmitTriangles(v, idx);
            return true;
        }
        return SubmitImageTriangles(*image, v, idx);
    };
    if (!convexClips_.empty()) {
        const auto& clipPoly = convexClips_.back();
        if (clipPoly.empty()) return true;
        clipped_.clear();
        std::vector<PaintVertex> tri;
        auto cut = [&](const PaintVertex& a, const PaintVertex& b, const PaintVertex& c) {
            tri.assign({a, b, c});
            // Triangles may arrive wound either way and are brought to one winding before the cut.
            // Whole vertices are swapped, so colours and texture coordinates stay with their
            // points.
            if (Cross(a.position, b.position, c.position) < 0) std::swap(tri[1], tri[2]);
            ClipConvex(tri, clipPoly);
            // What is left of a triangle is still convex, so a fan covers it: five corners become
            // three triangles, written out as nine vertices.
            for (size_t i = 1; i + 1 < tri.size(); ++i) clipped_.insert(clipped_.end(), {tri[0], tri[i], tri[i + 1]});
        };
        // An empty index list means that every three vertices in a row form a triangle. The cut
        // result is submitted in that same form.
        if (indices.empty())
            for (size_t i = 0; i + 2 < scratch_.size(); i += 3) cut(scratch_[i], scratch_[i + 1], scratch_[i + 2]);
        else
            for (size_t i = 0; i + 2 < indices.size(); i += 3) cut(scratch_[indices[i]], scratch_[indices[i + 1]], scratch_[indices[i + 2]]);
        if (clipped_.empty()) return true;
        return submit(clipped_, {});
    }
    return submit(scratch_, indices);
}

void Painter::FillRect(Rect r, Color color) {
    PaintVertex v[4] = {{{r.x, r.y}, color}, {{r.x + r.w, r.y}, color},
                        {{r.x + r.w, r.y + r.h}, color}, {{r.x, r.y + r.h}, color}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    FillTriangles(v, kQuad);
}

void Painter::FillGradientRect(Rect r, Color from, Color to, GradientDirection direction) {
    bool vertical = direction == GradientDirection::Vertical;
    // A vertical gradient has `from` along r.y and `to` along r.y + r.h; otherwise it runs from
    // r.x to r.x + r.w. The third corner is the far one in both directions and so always gets
    // `to`.
    PaintVertex v[4] = {{{r.x, r.y}, from},
                        {{r.x + r.w, r.y}, vertical ? from : to},
                        {{r.x + r.w, r.y + r.h}, to},
                        {{r.x, r.y + r.h}, vertical ? to : from}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    FillTriangles(v, kQuad);
}

void Painter::FillRoundedRect(Rect r, float radius, Color color) {
    FillRoundedGradientRect(r, radius, color, color, GradientDirection::Vertical);
}

void Painter::FillRoundedGradientRect(Rect r, float radius, Color from, Color to, GradientDirection direction) {
    // Besides skipping empty rectangles, this keeps the divisions by r.w and r.h in `colourAt`
    // sound.
    if (r.w <= 0 || r.h <= 0) return;
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    if (radius <= 1e-4f) {
        FillGradientRect(r, from, to, direction);
        return;
    }
    // The right-hand contour from the bottom to the top; the left one mirrors it.
    const int n = SegmentsFor(radius, 90.0f);
    std::vector<Vec2> right;
    right.reserve(2 * (n + 1));
    const float cx = r.x + r.w - radius;
    for (int i = 0; i <= n; ++i) {
        // The lower arc ends at 0 degrees, where the upper one starts. The step between them is
        // the straight side, which FillMirroredStrip can send as a plain rectangle.
        float a = (-90.0f + 90.0f * i / n) * kDegToRad;
        right.push_back({cx + std::cos(a) * radius, r.y + radius + std::sin(a) * radius});
    }
    for (int i = 0; i <= n; ++i) {
        float a = (90.0f * i / n) * kDegToRad;
        right.push_back({cx + std::cos(a) * radius, r.y + r.h - radius + std::sin(a) * radius});
    }
    auto colourAt = [&](Vec2 p) {
        float t = direction == GradientDirection::Vertical ? (p.y - r.y) / r.h : (p.x - r.x) / r.w;
        return Color::Lerp(from, to, std::clamp(t, 0.0f, 1.0f));
    };
    FillMirroredStrip(right, r.x + r.w * 0.5f, colourAt);
}

// `right` must run in the direction of growing y, since a plain band is recognised by its positive
// height. Each point gives two vertices: the mirrored one at index 2i and the point itself at 2i +
// 1.
void Painter::FillMirroredStrip(const std::vector<Vec2>& right, float axisX, const std::function<Color(Vec2)>& colourAt) {
    // Bands between successive heights, each a quad from the left contour to the right:
    // small triangles that a software rasteriser fills without wasted work.
    // A band with straight vertical sides and one opaque colour is a plain rectangle,
    // which a back end can fill much faster than triangles; it goes on its own.
    std::vector<PaintVertex> v;
    v.reserve(right.size() * 2);
    for (Vec2 p : right) {
        // With the axis at 50, a point at x = 80 is mirrored to 20.
        Vec2 left{2.0f * axisX - p.x, p.y};
        v.push_back({left, colourAt(left)});
        v.push_back({p, colourAt(p)});
    }
    std::vector<int> idx;
    idx.reserve((right.size() - 1) * 6);
    std::vector<int> plainBands;
    for (int i = 0; i + 1 < static_cast<int>(right.size()); ++i) {
        // `a` and `a + 1` are the left and right ends of the lower edge of the band, `b` and `b +
        // 1` those of the upper edge.
        int a = 2 * i, b = a + 2;
        bool straight = std::fabs(v[a + 1].position.x - v[b + 1].position.x) < 1e-6f;
        bool oneColour = v[a].color == v[a + 1].color && v[a].color == v[b].color && v[a].color == v[b + 1].color;
        // Only opaque: where a rectangle and a triangle meet, a translucent colour could
        // show the shared row of pixels twice.
        bool opaque = v[a].color.a * state_.tint.a * state_.alpha >= 1.0f;
        if (straight && oneColour && opaque && v[b].position.y - v[a].position.y > 1e-6f) {
            plainBands.push_back(a);
            continue;
        }
        idx.insert(idx.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    for (int a : plainBands) {
        // Index a + 3 is b + 1, the corner diagonally opposite to `a`.
        Vec2 lo = v[a].position, hi = v[a + 3].position;
        FillRect({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, v[a].color);
    }
    if (!idx.empty()) FillTriangles(v, idx);
}

void Painter::StrokeRect(Rect r, float width, Color color) { StrokeRoundedRect(r, 0.0f, width, color); }

void Painter::StrokeRoundedRect(Rect r, float radius, float width, Color color) {
    // The stroke is centred on this outline, so half of its width lies outside `r`.
    auto outline = RoundedOutline(r, radius, SegmentsFor(radius, 90.0f));
    StrokePolygon(outline, width, color, true);
}

void Painter::FillEllipse(Vec2 center, Vec2 radii, Color color) {
    // An even count keeps the widest points (at 0 degrees) on the outline.
    const int half = std::max(4, (SegmentsFor(std::max(radii.x, radii.y)) / 2 + 1) & ~1);
    std::vector<Vec2> right;
    right.reserve(half + 1);
    for (int i = 0; i <= half; ++i) {
        float a = (-90.0f + 180.0f * i / half) * kDegToRad;
        right.push_back({center.x + std::cos(a) * radii.x, center.y + std::sin(a) * radii.y});
    }
    FillMirroredStrip(right, center.x, [color](Vec2) { return color; });
}

void Painter::FillRadialGradient(Vec2 center, float radius, Color inner, Color outer) {
    const int n = SegmentsFor(radius);
    std::vector<PaintVertex> v;
    v.reserve(n + 1);
    v.push_back({center, inner});
    std::vector<int> idx;
    idx.reserve(n * 3);
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * kPi * i / n;
        v.push_back({{center.x + std::cos(a) * radius, center.y + std::sin(a) * radius}, outer});
        // Vertex 0 is the centre and the rim starts at 1. The modulo closes the circle: with n =
        // 12 the last triangle is 0, 12, 1. The blend from `inner` to `outer` is left to the back
        // end's interpolation of vertex colours.
        idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
    }
    FillTriangles(v, idx);
}

void Painter::StrokeEllipse(Vec2 center, Vec2 radii, float width, Color color) {
    const int n = SegmentsFor(std::max(radii.x, radii.y));
    // The first point is not repeated at the end; the closed stroke joins the last one back to it.
    std::vector<Vec2> pts(n);
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * kPi * i / n;
        pts[i] = {center.x + std::cos(a) * radii.x, center.y + std::sin(a) * radii.y};
    }
    StrokePolygon(pts, width, color, true);
}

void Painter::FillPie(Vec2 center, float radius, float startDegrees, float sweepDegrees, Color color) {
    if (std::fabs(sweepDegrees) < 1e-3f || radius <= 0) return;
    // Limiting the sweep to one turn keeps a translucent pie from covering itself twice.
    sweepDegrees = std::clamp(sweepDegrees, -360.0f, 360.0f);
    const int n = SegmentsFor(radius, sweepDegrees);
    std::vector<PaintVertex> v;
    v.reserve(n + 2);
    v.push_back({center, color});
    std::vector<int> idx;
    for (int i = 0; i <= n; ++i) {
        float a = (startDegrees + sweepDegrees * i / n) * kDegToRad;
        v.push_back({{center.x + std::cos(a) * radius, center.y + std::sin(a) * radius}, color});
        // Rim point i sits at index i + 1 because the centre comes first, so each step joins the
        // centre to the previous and the current rim point.
        if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
    FillTriangles(v, idx);
}

void Painter::FillArc(Vec2 center, float innerRadius, float outerRadius, float startDegrees, float sweepDegrees,
                      Color color) {
    if (std::fabs(sweepDegrees) < 1e-3f || outerRadius <= innerRadius) return;
    sweepDegrees = std::clamp(sweepDegrees, -360.0f, 360.0f);
    const int n = SegmentsFor(outerRadius, sweepDegrees);
    std::vector<PaintVertex> v;
    v.reserve(2 * (n + 1));
    std::vector<int> idx;
    for (int i = 0; i <= n; ++i) {
        float a = (startDegrees + sweepDegrees * i / n) * kDegToRad;
        Vec2 dir{std::cos(a), std::sin(a)};
        v.push_back({center + dir * innerRadius, color});
        v.push_back({center + dir * outerRadius, color});
        if (i > 0) {
            // Inner points have even indices and outer ones odd. `b` is the inner point of the
            // previous step, b + 2 that of the current one.
            int b = 2 * (i - 1);
            idx.insert(idx.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
    }
    FillTriangles(v, idx);
}

void Painter::FillPolygon(std::span<const Vec2> points, Color color) {
    if (points.size() < 3) return;
    std::vector<PaintVertex> v;
    v.reserve(points.size());
    for (Vec2 p : points) v.push_back({p, color});
    // The indices refer to positions in `points`, so `v` has to keep the same order.
    auto idx = Triangulate(points);
    FillTriangles(v, idx);
}

void Painter::StrokePolygon(std::span<const Vec2> points, float width, Color color, bool closed) {
    const int n = static_cast<int>(points.size());
    if (n < 2 || width <= 0) return;
    const float half = width * 0.5f;
    // The normal is the direction turned by a quarter: (1, 0) gives (0, 1). Every corner uses the
    // same turn, so the two sides of the stroke do not change places along the line.
    auto normalOf = [](Vec2 a, Vec2 b) {
        Vec2 d = (b - a).Normalized();
        return Vec2{-d.y, d.x};
    };
    // One pair of points per corner, offset along the mitred normal (limited so that
    // sharp corners do not spike).
    std::vector<PaintVertex> v;
    v.reserve(2 * (n + 1));
    for (int i = 0; i < n; ++i) {
        // The ends of an open line have a neighbour on one side only and use that segment's normal
        // unchanged, which gives a square end without a cap.
        bool hasPrev = closed || i > 0, hasNext = closed || i < n - 1;
        Vec2 p = points[i];
        Vec2 nPrev = hasPrev ? normalOf(points[(i + n - 1) % n], p) : Vec2{};
        Vec2 nNext = hasNext ? normalOf(p, points[(i + 1) % n]) : Vec2{};
        Vec2 normal = !hasPrev ? nNext : !hasNext ? nPrev : (nPrev + nNext).Normalized();
        // Where the line turns straight back the two normals cancel out and have no mean
        // direction, so the normal of one segment stands in.
        if (normal.SqrMagnitude() < 1e-8f) normal = hasNext ? nNext : nPrev;
        float cosHalf = hasPrev && hasNext ? normal.x * nNext.x + normal.y * nNext.y : 1.0f;
        // At a corner the offset grows so that both segments keep their width: a right angle has a
        // cosine of about 0.707, which makes it 1.41 times `half`. The bound of 0.5 limits it to
        // twice `half`.
        float miter = half / std::max(cosHalf, 0.5f);
        v.push_back({p + normal * miter, color});
        v.push_back({p - normal * miter, color});
    }
    std::vector<int> idx;
    const int segments = closed ? n : n - 1;
    idx.reserve(segments * 6);
    for (int s = 0; s < segments; ++s) {
        // The modulo matters for a closed outline, whose last segment returns to the first pair of
        // points.
        int a = 2 * s, b = 2 * ((s + 1) % n);
        idx.insert(idx.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    FillTriangles(v, idx);
}

void Painter::Line(Vec2 a, Vec2 b, float width, Color color) {
    Vec2 pts[2] = {a, b};
    StrokePolygon(pts, width, color, false);
}

void Painter::PlaceholderSprite(Rect r) {
    ++counts_.placeholders;
    FillRect(r, kPlaceholderMagenta);
    // The lower bound keeps the width above zero, since StrokePolygon draws nothing at zero width.
    float w = std::max(std::min(r.w, r.h) * 0.08f, 1e-3f);
    StrokeRect(r, w, kPlaceholderDark);
    Line({r.x, r.y}, {r.x + r.w, r.y + r.h}, w, kPlaceholderDark);
    Line({r.x, r.y + r.h}, {r.x + r.w, r.y}, w, kPlaceholderDark);
}

void Painter::DrawSprite(std::string_view name, Rect r, Color tint) {
    ++counts_.sprites;
    if (const Sprite* sprite = SpriteRegistry::FindSprite(name)) {
        if (sprite->art != SpriteArt::Still) {
            sprite->paint(*this, r, tint);
            return;
        }
        // A still sprite paints the same for the same size and tint wherever it stands:
        // it may be kept as a picture, its corner on the nearest pixel. It is kept at its
        // first showing, so that a screen standing still looks the same in every frame.
        // The picture has room around the rectangle for art that reaches past it.
        const Color8 c = To8(tint);
        // The key holds the look, the exact bits of the size and the tint on 8 bits a channel. The
        // position is left out, so equal sprites in different places share a picture, while the
        // slightest difference in size makes a new one.
        uint64_t key = HashMix(sprite->look, std::bit_cast<uint32_t>(r.w));
        key = HashMix(key, std::bit_cast<uint32_t>(r.h));
        key = HashMix(key, (uint64_t{c.r} << 24) | (uint64_t{c.g} << 16) | (uint64_t{c.b} << 8) | c.a);
        const Rect local{0.0f, 0.0f, r.w, r.h};
        const float mx = std::min(std::fabs(r.w), std::fabs(r.h)) * kSpriteRoom, my = mx;
        // An 80 by 40 sprite gets 5 units on each side, so the room is {-5, -5, 90, 50}. The
        // minimum and the absolute values serve rectangles of negative size: with w = -80 the room
        // starts at x = -85 and is still 90 wide.
        const Rect room{std::min(0.0f, r.w) - mx, std::min(0.0f, r.h) - my, std::fabs(r.w) + 2 * mx, std::fabs(r.h) + 2 * my};
        Save();
        // The sprite is painted at the origin and moved by the transform; painted at `r` directly,
        // the picture would hold its first position.
        Translate({r.x, r.y});
        DrawCached(key, room, [&](Painter& p) { sprite->paint(p, local, tint); }, PictureKeep::AtOnce);
        Restore();
        return;
    }
    std::string key(name);
    LogOnce("sprite:" + key, "unknown sprite \"" + key + "\"; drawing a magenta placeholder");
    PlaceholderSprite(r);
}

void Painter::DrawImageFile(const std::string& path, Rect r, Color tint) {
    ++counts_.images;
    // The second texture coordinate is 1 along r.y and 0 along r.y + r.h, because picture rows run
    // downwards while local y runs up.
    PaintVertex v[4] = {{{r.x, r.y}, tint, {0, 1}}, {{r.x + r.w, r.y}, tint, {1, 1}},
                        {{r.x + r.w, r.y + r.h}, tint, {1, 0}}, {{r.x, r.y + r.h}, tint, {0, 0}}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (Emit(v, kQuad, &path)) return;
    LogOnce("image:" + path, "cannot load the picture \"" + path + "\"; drawing a magenta placeholder");
    PlaceholderSprite(r);
}

// No picture is kept here: `paint` runs on every call, in the current state. The drawing must
// therefore not rely on `paint` being skipped or called only once.
void Painter::DrawCached(uint64_t key, Rect bounds, const PicturePaint& paint, PictureKeep keep) {
    (void)key;
    (void)bounds;
    (void)keep;
    paint(*this);
}

void Painter::DrawCachedTiles(uint64_t key, Rect bounds, const PicturePaint& paint) {
    (void)key;
    (void)bounds;
    paint(*this);
}

float Painter::MeasureText(std::string_view line, float size, bool bold, std::string_view font) {
    float scale = state_.transform.MeanScale();
    if (scale < 1e-6f || line.empty()) return 0.0f;
    // The width is measured at the size in pixels and divided back to local units: size 20 at
    // scale 2 is measured at 40, and 100 pixels are returned as 50. Glyph sizes may be rounded to
    // whole pixels, so measuring at the local size could give another width.
    return MeasureTextPixels(std::string(line), size * scale, bold, font) / scale;
}

// Lines are broken at the style's full size; the shrinking that FitText may apply plays no part
// here.
std::vector<std::string> Painter::LayoutLines(std::string_view text, float boxWidth, const TextStyle& style) {
    return LayoutAt(text, boxWidth, style, style.size, nullptr);
}

std::vector<std::string> Painter::LayoutAt(std::string_view text, float boxWidth, const TextStyle& style, float size,
                                           bool* cutWord) {
    if (cutWord) *cutWord = false;
    std::string all = style.upperCase ? UpperCase(text) : std::string(text);
    std::vector<std::string> lines;
    size_t start = 0;
    // Each round takes one paragraph up to a line break. An empty text gives one empty line, and a
    // text that ends in a line break gives an empty last line.
    while (true) {
        size_t nl = all.find('\n', start);
        std::string para = all.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Drops the carriage return of a CR LF line ending, which would otherwise be measured and
        // drawn.
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (!style.wrap || boxWidth <= 0 || MeasureText(para, size, style.bold, style.font) <= boxWidth) {
            lines.push_back(para);
        } else {
            // Greedy: as many words as fit; a word wider than the box is cut between
            // characters.
            std::string current;
            size_t i = 0;
            while (i < para.size()) {
                size_t sp = para.find(' ', i);
                std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                i = sp == std::string::npos ? para.size() : sp + 1;
                // Splitting at single spaces turns a doubled space into an empty word, which
                // restores that space inside a line. At the start of a line an empty word leaves
                // `current` empty, so leading spaces vanish from a paragraph that is wrapped.
                std::string candidate = current.empty() ? word : current + " " + word;
                if (MeasureText(candidate, size, style.bold, style.font) <= boxWidth) {
                    current = std::move(candidate);
                    continue;
                }
                if (!current.empty()) lines.push_back(current), current.clear();
                while (!word.empty() && MeasureText(word, size, style.bold, style.font) > boxWidth) {
                    size_t cut = 0;
                    while (cut < word.size()) {
                        size_t next = cut + Utf8Length(static_cast<unsigned char>(word[cut]));
                        // The first character is taken even if it is wider than the box. Without
                        // `cut > 0` nothing would be removed from `word` and the loop around this
                        // one would never end.
                        if (cut > 0 && MeasureText(word.substr(0, next), size, style.bold, style.font) > boxWidth) break;
                        // A sequence cut short at the end of the text claims more bytes than there
                        // are, hence the minimum.
                        cut = std::min(next, word.size());
                    }
                    // FitText treats a cut word as an overflow, so a text that may shrink tries a
                    // smaller size first.
                    if (cutWord) *cutWord = true;
                    lines.push_back(word.substr(0, cut));
                    word.erase(0, cut);
                }
                // The rest of a cut word opens the next line, and following words may still join
                // it.
                current = word;
            }
            if (!current.empty()) lines.push_back(current);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

namespace {

/// Below this many laid-out texts the fit cache keeps growing; then it starts over.
constexpr size_t kMaxFitCache = 2048;
/// Each try of a text that does not fit is this much smaller than the one before.
constexpr float kShrinkStep = 0.92f;

// The first line takes the bare size and only the later ones the spacing: three lines of size 20
// with spacing 1.2 are 20 + 48 = 68 high.
float TextHeight(size_t lines, float size, float spacing) {
    return lines == 0 ? 0.0f : size + size * spacing * static_cast<float>(lines - 1);
}

}  // namespace

const TextFit& Painter::FitText(std::string_view text, Rect box, const TextStyle& style) {
    const float scale = state_.transform.MeanScale();
    std::string key;
    key.reserve(text.size() + style.font.size() + 64);
    // The separator keeps the text and the font name from running together into the key of another
    // pair.
    key.append(text).append(1, '\x1f').append(style.font);
    char numbers[160];
    // All that changes the layout has to be in the key, the scale included, because widths are
    // measured in pixels. %g writes six significant digits, so values that agree that far share
    // one layout.
    const int n = std::snprintf(numbers, sizeof numbers, "|%g|%g|%g|%g|%g|%g|%d%d%d%d", box.w, box.h, style.size,
                                style.lineSpacing, style.minFitScale, scale, style.bold, style.upperCase,
                                style.wrap, style.shrinkToFit);
    key.append(numbers, static_cast<size_t>(std::max(0, n)));
    if (auto it = fitCache_.find(key); it != fitCache_.end()) return it->second;
    // The references returned point into this cache, so a result must be used before the next
    // FitText, which may empty it.
    if (fitCache_.size() >= kMaxFitCache) fitCache_.clear();

    TextFit fit;
    fit.size = style.size;
    bool cut = false;
    fit.lines = LayoutAt(text, box.w, style, fit.size, &cut);
    // Is the text whole and inside its box at `size`? A box with no width or height
    // sets no bound on that side.
    auto overflows = [&](const std::vector<std::string>& lines, float size, bool cutWord) {
        if (cutWord) return true;
        const float slack = 0.5f / std::max(scale, 1e-6f);  // half a pixel of rounding
        if (box.h > 0 && TextHeight(lines.size(), size, style.lineSpacing) > box.h + slack) return true;
        // Wrapped lines need no check of their width: LayoutAt has kept them to the box, and a
        // word too wide for it is reported through `cutWord`.
        if (box.w > 0 && !style.wrap)
            for (const std::string& l : lines)
                if (MeasureText(l, size, style.bold, style.font) > box.w + slack) return true;
        return false;
    };
    bool over = overflows(fit.lines, fit.size, cut);
    if (over && style.shrinkToFit) {
        const float smallest = style.size * std::clamp(style.minFitScale, 0.05f, 1.0f);
        // The text is laid out anew for each size because its line breaks move. From size 100 with
        // a smallest scale of 0.9 the tries are 92 and then 90, where the maximum stops it. If
        // that does not fit either, the layout at the smallest size is kept.
        while (over && fit.size > smallest) {
            fit.size = std::max(smallest, fit.size * kShrinkStep);
            fit.lines = LayoutAt(text, box.w, style, fit.size, &cut);
            over = overflows(fit.lines, fit.size, cut);
        }
    }
    fit.fits = !over;
    // Reached only when a layout is not in the cache. Texts that agree in their first 80 bytes
    // share one log line.
    if (over)
        LogOnce("text-overflow:" + std::string(text.substr(0, 80)),
                "the text \"" + std::string(text.substr(0, 80)) + "\" does not fit its box" +
                    (style.shrinkToFit ? " even at " + std::to_string(static_cast<int>(std::lround(style.minFitScale * 100))) +
                                             "% of its size"
                                       : std::string()));
    return fitCache_.emplace(std::move(key), std::move(fit)).first->second;
}

void Painter::DrawText(std::string_view text, Rect box, const TextStyle& style) {
    if (text.empty() || state_.alpha <= 0.0f) return;
    const Affine2& m = state_.transform;
    float scale = m.MeanScale();
    if (scale < 1e-6f) return;
    const TextFit& fit = FitText(text, box, style);
    const std::vector<std::string>& lines = fit.lines;
    // The box in target pixels (y down there).
    Vec2 c0 = m.Apply({box.x, box.y}), c1 = m.Apply({box.x + box.w, box.y + box.h});
    // The transform may turn the y axis over, so which corner is the top is known only after
    // mapping.
    float left = std::min(c0.x, c1.x), right = std::max(c0.x, c1.x);
    float top = std::min(c0.y, c1.y), bottom = std::max(c0.y, c1.y);
    float px = fit.size * scale;
    float advance = px * style.lineSpacing;
    // This is the formula of TextHeight in pixels, so the block is placed with the same height
    // that FitText tested.
    float total = px + advance * static_cast<float>(lines.size() - 1);
    int a = static_cast<int>(style.align);
    // The alignment values run row by row: 5 gives column 2 and row 1, right and middle.
    int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float y = row == 0 ? top : row == 1 ? (top + bottom - total) * 0.5f : bottom - total;
    Color color = Multiply(style.color, state_.tint);
    color.a *= state_.alpha;
    for (const std::string& line : lines) {
        if (!line.empty()) {
            // Each line is measured by itself, so centred and right-aligned lines start at
            // different x positions.
            float w = MeasureTextPixels(line, px, style.bold, style.font);
            float x = column == 0 ? left : column == 1 ? (left + right - w) * 0.5f : right - w;
            ++counts_.texts;
            SubmitText(line, {x, y}, px, color, style.bold, style.font);
        }
        // Outside the test above, so an empty line still takes up its height.
        y += advance;
    }
}

}  // namespace engine
