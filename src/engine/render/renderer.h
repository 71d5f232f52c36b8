#pragma once
// Draws a frame: the world through the main camera (sprites, figures, trails and
// world-space canvases, by sorting order; ties keep scene order), then the
// screen-space canvases by sorting order (ascending: later is on top).
//
// The renderer paints into a RenderTarget: the window, an off-screen picture, or the
// null back end. Without a target the draw phase does nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class Canvas;
class Painter;
class WorldDrawable;

class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    virtual Painter& painter() = 0;
    /// Where the game's screen lies in the target, in target pixels (y down).
    virtual Rect gameArea() = 0;
    /// Called before a frame is drawn (clears the target).
    virtual void BeginFrame() {}
    /// Called after a frame is drawn.
    virtual void EndFrame() {}
    /// Writes what was last drawn to a PNG file. False, with the reason in `error`,
    /// when it cannot (a target that keeps no picture never can).
    virtual bool SavePicture(const std::string& path, std::string& error) {
        (void)path;
        error = "this renderer keeps no picture";
        return false;
    }
};

/// What the last frame drew.
struct FrameDrawStats {
    int worldDrawables = 0;
    int worldCanvases = 0;
    int screenCanvases = 0;
    int64_t frame = -1;  ///< Time::frameCount() of the frame
};

class Renderer {
public:
    /// Hooks the module into the frame once: trails and camera follow in the late
    /// phase, drawing in the draw phase. Safe to call again.
    static void Install();
    /// The target the draw phase paints into (not owned; nullptr: none).
    static void SetTarget(RenderTarget* target);
    static RenderTarget* target() { return target_; }

    /// Draws the scene into `painter` with the game's screen at `area` (target pixels).
    static void DrawScene(Painter& painter, Rect area);
    /// Draws the scene as it stands into the target and writes the picture to `path`
    /// (a screenshot between frames). False, with the reason in `error`, when there is
    /// no target or it keeps no picture.
    static bool CapturePicture(const std::string& path, std::string& error);
    static const FrameDrawStats& lastFrame() { return stats_; }

    /// The live world drawables in the order they are drawn this frame, and the live
    /// screen-space canvases in theirs (for tests and the pointer order).
    static std::vector<WorldDrawable*> WorldDrawOrder();
    static std::vector<Canvas*> ScreenCanvasOrder();

private:
    static inline RenderTarget* target_ = nullptr;
    static inline bool installed_ = false;
    static inline FrameDrawStats stats_{};
};

}  // namespace engine
