#pragma once
// The desktop window: the phone's portrait screen (1080:1920) letterboxed inside a
// resizable window, drawn by an SDL renderer. F11 toggles fullscreen, F12 writes a
// screenshot to the current folder, closing the window quits. With SDL's offscreen
// video driver the same window renders without a display (headless screenshots).

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace engine {

class SdlPainter;

struct WindowOptions {
    std::string title = "Wavehold";
    int width = 540;    ///< window pixels
    int height = 960;
    bool software = false;   ///< the software renderer (always used off screen)
    bool offscreen = false;  ///< no display: SDL's offscreen driver, never shown
    bool vsync = true;
};

class Window : public RenderTarget {
public:
    /// Opens the window and its renderer. On failure returns nullptr and puts a message
    /// a player can act on in `error`.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window() override;

    Painter& painter() override;
    Rect gameArea() override;
    void BeginFrame() override;
    /// Writes a requested screenshot of the frame just drawn.
    void EndFrame() override;
    /// Shows the frame just drawn.
    void Present();
    /// Carries out the drawing queued so far, without showing it (the renderer may hold
    /// its commands until the frame is shown; benchmarks time the drawing with this).
    void FinishDrawing();

    /// Handles window events: resize, F11, F12, quit (an input listener).
    void HandleEvent(const SDL_Event& event);
    void ToggleFullscreen();
    /// Writes the next drawn frame to `path` (F12 uses a timestamped name).
    void RequestScreenshot(std::string path);
    /// Writes the frame drawn at frame count `frame` (or the last frame before a quit)
    /// to `path`; the program's --screenshot with --frames.
    void ScreenshotAtFrame(std::string path, int64_t frame);
    /// Writes the current picture now. False, with a logged reason, on failure.
    bool SaveScreenshot(const std::string& path);
    bool SavePicture(const std::string& path, std::string& error) override;
    /// Whether a screenshot asked for by --screenshot has been written.
    bool screenshotWritten() const { return screenshotWritten_; }

    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    /// Output pixels of the renderer (window pixels times the display's scale).
    Vec2 outputSize() const;

private:
    Window() = default;
    void UpdateScreenSize();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
    uint64_t listenerId_ = 0;
    std::string pendingShot_;        ///< written at the end of the next drawn frame
    std::string frameShot_;          ///< --screenshot: written at `frameShotAt_`
    int64_t frameShotAt_ = -1;
    bool screenshotWritten_ = false;
    bool offscreen_ = false;
    int windowedW_ = 0, windowedH_ = 0;  ///< the window's own size, restored when fullscreen ends
};

}  // namespace engine
