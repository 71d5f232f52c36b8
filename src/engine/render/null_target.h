#pragma once
// A render target on the null back end: frames are "drawn" and counted, nothing is
// shown. For tests, the simulator and headless runs that want the draw pass.

#include "engine/render/null_painter.h"
#include "engine/render/renderer.h"

namespace engine {

class NullRenderTarget : public RenderTarget {
public:
    explicit NullRenderTarget(Vec2 size = {1080.0f, 1920.0f}) : painter_(size) {}
    Painter& painter() override { return painter_; }
    NullPainter& nullPainter() { return painter_; }
    Rect gameArea() override { return {0, 0, painter_.targetSize().x, painter_.targetSize().y}; }
    /// Each frame starts with fresh counts and entries.
    void BeginFrame() override {
        painter_.ClearCounts();
        painter_.ClearEntries();
    }

private:
    NullPainter painter_;
};

}  // namespace engine
