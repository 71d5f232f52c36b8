#pragma once
// Draws a frame in two passes.
//
//   1. The world, through the main camera: sprites, figures, trails, particles and
//      world-space canvases, by sorting order (ties keep scene order, drawables before
//      world canvases). This is the battlefield, always under the interface.
//   2. The interface: the screen-space canvases by sorting order (ascending: later is on
//      top), and interleaved with them by the same sorting order every world drawable
//      and world-space canvas that has `overInterface` set. Such an item is still drawn
//      through the main camera, clipped to the game's screen, but in the interface's
//      order: a currency piece of order 500 flies over a screen canvas of order 400 and
//      under one of order 600, and a floating number of order 5500 shows over a popup
//      of 5110. At equal orders the screen canvas is drawn first, so the item is on top.
//      A world-space canvas takes the flag of its root canvas: a nested canvas goes
//      with the tree it belongs to, in its own slot of the pass its root is drawn in.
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
    int worldDrawables = 0;  ///< in either pass
    int worldCanvases = 0;   ///< in either pass
    int screenCanvases = 0;
    int overInterface = 0;   ///< world drawables and canvases drawn in the interface pass
    int64_t frame = -1;      ///< Time::frameCount() of the frame
};

/// One slot of a pass: exactly one of the three pointers is set.
struct DrawItem {
    int order = 0;
    WorldDrawable* drawable = nullptr;  ///< a world drawable
    Canvas* worldCanvas = nullptr;      ///< a world-space canvas (its own slot of its tree)
    Canvas* screenCanvas = nullptr;     ///< a screen-space canvas (its own slot of its tree)
    bool world() const { return screenCanvas == nullptr; }
};

/// The two passes of a frame, each in draw order.
struct DrawPlan {
    std::vector<DrawItem> worldPass;
    std::vector<DrawItem> interfacePass;
};

class Renderer {
public:
    /// Hooks the module into the frame once: trails, camera follow and world anchors in
    /// the late phase, drawing in the draw phase. Safe to call again.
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

    /// What the next frame draws, pass by pass.
    static DrawPlan PlanFrame();
    /// The world drawables of the world pass in the order they are drawn this frame,
    /// the live screen-space canvases in theirs (the pointer's order), and the whole
    /// interface pass (for tests).
    static std::vector<WorldDrawable*> WorldDrawOrder();
    static std::vector<Canvas*> ScreenCanvasOrder();
    static std::vector<DrawItem> InterfaceDrawOrder() { return PlanFrame().interfacePass; }

private:
    static inline RenderTarget* target_ = nullptr;
    static inline bool installed_ = false;
    static inline FrameDrawStats stats_{};
};

}  // namespace engine
