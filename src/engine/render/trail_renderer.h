#pragma once
// A trail behind a moving object (arrows, bolts, orbs): the positions of the last
// `time` seconds of game time, drawn as a strip that narrows and fades to its end.

#include <deque>

#include "engine/render/sprite_renderer.h"

namespace engine {

class TrailRenderer : public WorldDrawable {
public:
    float time = 0.2f;  ///< seconds a point stays; 0 or less draws nothing
    float startWidth = 0.15f;  ///< world units at the object
    float endWidth = 0.0f;     ///< at the oldest point
    Color startColor = Color::White();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.05f;  ///< world units between recorded points
    bool emitting = true;             ///< false keeps the trail but adds no points

    /// Forgets every point (a reused projectile starts without a trail).
    void Clear() { points_.clear(); }
    size_t pointCount() const { return points_.size(); }

    /// The trail follows its object's activation; `enabled` (and `time`) only switch
    /// recording and drawing, so a trail switched on later still records.
    bool enabledSelf() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Draw(Painter& painter) override;

    /// Records the object's position and drops expired points.
    void Sample(double now);
    /// Samples every live trail (the render module does this once per frame).
    static void SampleAll(double now);
    static void ResetAll();

private:
    struct Point {
        Vec2 position;
        double time;
    };
    std::deque<Point> points_;
    double now_ = 0.0;
};

}  // namespace engine
