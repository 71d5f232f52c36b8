#include "engine/render/trail_renderer.h"

#include <algorithm>
#include <vector>

#include "engine/render/painter.h"
#include "engine/world.h"

namespace engine {
namespace {

/// The strip is drawn with points at least this far apart on the target: a trail
/// samples its path every few world hundredths, far finer than the eye needs, and every
/// segment is two triangles to fill.
constexpr float kDrawnSegmentPixels = 6.0f;

std::vector<TrailRenderer*>& LiveTrails() {
    static std::vector<TrailRenderer*> trails;
    // Objects are dropped without their hooks when the world resets.
    static const bool hooked = (World::Get().AddResetHook([] { trails.clear(); }), true);
    (void)hooked;
    return trails;
}

void Forget(TrailRenderer* t) {
    auto& v = LiveTrails();
    v.erase(std::remove(v.begin(), v.end(), t), v.end());
}

}  // namespace

void TrailRenderer::OnEnable() {
    points_.clear();
    LiveTrails().push_back(this);
}

void TrailRenderer::OnDisable() {
    points_.clear();
    Forget(this);
}

void TrailRenderer::OnDestroy() { Forget(this); }

void TrailRenderer::SampleAll(double now) {
    for (TrailRenderer* t : LiveTrails()) t->Sample(now);
}

void TrailRenderer::ResetAll() { LiveTrails().clear(); }

void TrailRenderer::Sample(double now) {
    now_ = now;
    if (time <= 0.0f || !enabled) {
        points_.clear();
        return;
    }
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
    if (!emitting) return;
    Vec2 p = transform().position().xy();
    if (points_.empty() || (points_.back().position - p).Magnitude() >= minVertexDistance) points_.push_back({p, now});
    else points_.back().time = now;  // the head stays fresh while the object rests
}

void TrailRenderer::Draw(Painter& painter) {
    if (time <= 0.0f || points_.empty()) return;
    // The strip runs from the oldest point to the object's current position.
    std::vector<Vec2> pts;
    std::vector<double> ages;
    pts.reserve(points_.size() + 1);
    const Affine2& toTarget = painter.transform();
    const float minStep2 = kDrawnSegmentPixels * kDrawnSegmentPixels;
    auto farFromLast = [&](Vec2 p) { return toTarget.ApplyVector(p - pts.back()).SqrMagnitude() >= minStep2; };
    for (const Point& p : points_) {
        // The oldest point stays (the tail ends where it did); the others are thinned out.
        if (!pts.empty() && !farFromLast(p.position)) continue;
        pts.push_back(p.position), ages.push_back(now_ - p.time);
    }
    // The head is the object's position: it replaces a kept point too near it.
    Vec2 head = transform().position().xy();
    if (pts.size() > 1 && !farFromLast(head)) pts.pop_back(), ages.pop_back();
    if ((pts.back() - head).SqrMagnitude() > 1e-10f) pts.push_back(head), ages.push_back(0.0);
    if (pts.size() < 2) return;
    std::vector<PaintVertex> v;
    v.reserve(pts.size() * 2);
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 dir = i + 1 < pts.size() ? pts[i + 1] - pts[i] : pts[i] - pts[i - 1];
        dir = dir.Normalized();
        Vec2 normal{-dir.y, dir.x};
        float t = std::clamp(static_cast<float>(ages[i] / time), 0.0f, 1.0f);  // 0 at the head
        float half = (startWidth + (endWidth - startWidth) * t) * 0.5f;
        Color c = Color::Lerp(startColor, endColor, t);
        v.push_back({pts[i] + normal * half, c});
        v.push_back({pts[i] - normal * half, c});
    }
    std::vector<int> idx;
    for (int s = 0; s + 1 < static_cast<int>(pts.size()); ++s) {
        int a = 2 * s, b = a + 2;
        idx.insert(idx.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    painter.FillTriangles(v, idx);
}

}  // namespace engine
