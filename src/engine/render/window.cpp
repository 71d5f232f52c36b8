#include "engine/render/window.h"

#include "engine/frame_loop.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/letterbox.h"
#include "engine/render/screenshot.h"
#include "engine/render/sdl_painter.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

constexpr Color kLetterboxColor{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: no display could be used (") + SDL_GetError() +
                "). Run with --headless, or start the game where a display is available.";
        return nullptr;
    }
    // Without a display SDL falls back to a driver that draws nowhere; a player who
    // asked for a window must hear about it instead of watching nothing happen.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string driverName = driver ? driver : "";
    if (!options.offscreen && !SDL_getenv("SDL_VIDEODRIVER") && (driverName == "offscreen" || driverName == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "cannot open a window: no display was found. Run with --headless (add --screenshot FILE for a "
                "picture), or start the game where a display is available.";
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    int w = options.width > 0 ? options.width : 540, h = options.height > 0 ? options.height : 960;
    std::unique_ptr<Window> win(new Window());
    win->offscreen_ = options.offscreen;
    win->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!win->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError() +
                ". Run with --headless, or start the game where a display is available.";
        return nullptr;
    }
    bool software = options.software || options.offscreen;
    // A software renderer draws into the window's own pixels; SDL would otherwise hand
    // them to the screen through an OpenGL texture, which on a machine without a
    // graphics card is drawn in software too and costs more than the whole frame.
    // Only the window's pixels are concerned: an accelerated renderer does not use them.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    Uint32 rflags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (!software && options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    win->renderer_ = SDL_CreateRenderer(win->window_, -1, rflags);
    if (!win->renderer_ && !software) {
        Log().warn("no accelerated renderer ({}); drawing in software", SDL_GetError());
        win->renderer_ = SDL_CreateRenderer(win->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!win->renderer_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    // The software renderer draws into the window's surface, which the painter may then
    // draw into too (kept pictures and rectangles, far cheaper than through SDL).
    SDL_RendererInfo drawer{};
    SdlPainter::TargetPixels pixels;
    if (SDL_GetRendererInfo(win->renderer_, &drawer) == 0 && (drawer.flags & SDL_RENDERER_SOFTWARE) != 0)
        pixels = [w = win->window_] { return SDL_GetWindowSurface(w); };
    win->painter_ = std::make_unique<SdlPainter>(win->renderer_, true, std::move(pixels));
    win->UpdateScreenSize();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(win->renderer_, &info);
    Log().info("window {}x{} on the {} video driver, {} renderer", w, h, SDL_GetCurrentVideoDriver(),
               info.name ? info.name : "unknown");

    Window* self = win.get();
    win->listenerId_ = Input::AddEventListener([self](const SDL_Event& e) { self->HandleEvent(e); });
    // Pointer positions in the letterboxed game area, as the interface expects them.
    Input::SetWindowToScreen([self](Vec2 windowPixels) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(self->window_, &ww, &wh);
        Vec2 out = self->outputSize();
        float k = ww > 0 ? out.x / static_cast<float>(ww) : 1.0f;
        return WindowToScreen(windowPixels, LetterboxArea(out), k);
    });
    Renderer::Install();
    return win;
}

Window::~Window() {
    if (Renderer::target() == this) Renderer::SetTarget(nullptr);
    if (listenerId_) Input::RemoveEventListener(listenerId_);
    Input::SetWindowToScreen({});
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

Painter& Window::painter() { return *painter_; }

Vec2 Window::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Rect Window::gameArea() { return LetterboxArea(outputSize()); }

void Window::UpdateScreenSize() {
    Rect area = gameArea();
    if (area.w > 0 && area.h > 0) Canvas::SetScreenSize({area.w, area.h});
}

void Window::BeginFrame() {
    UpdateScreenSize();
    // The frame fills the game's screen; only the bars beside it need clearing.
    const Rect area = gameArea();
    const Vec2 out = outputSize();
    const bool letterboxed = area.x > 0.0f || area.y > 0.0f || area.w < out.x || area.h < out.y;
    if (letterboxed) painter_->Clear(kLetterboxColor);
    else painter_->NewFrame();
}

void Window::EndFrame() {
    if (!pendingShot_.empty()) {
        std::string path = std::move(pendingShot_);
        pendingShot_.clear();
        SaveScreenshot(path);
    }
    if (!frameShot_.empty() && !screenshotWritten_ &&
        (Time::frameCount() >= frameShotAt_ || FrameLoop::quitRequested())) {
        screenshotWritten_ = SaveScreenshot(frameShot_);
        if (!screenshotWritten_) frameShot_.clear();  // reported once; do not retry every frame
    }
}

void Window::Present() { SDL_RenderPresent(renderer_); }
void Window::FinishDrawing() { SDL_RenderFlush(renderer_); }

bool Window::SaveScreenshot(const std::string& path) {
    std::string error;
    if (SavePicture(path, error)) return true;
    Log().error("screenshot not saved: {}", error);
    return false;
}

bool Window::SavePicture(const std::string& path, std::string& error) {
    if (!SaveRendererPng(renderer_, path, &error)) return false;
    Vec2 size = outputSize();
    Log().info("screenshot saved to {} ({}x{})", path, static_cast<int>(size.x), static_cast<int>(size.y));
    return true;
}

void Window::RequestScreenshot(std::string path) { pendingShot_ = std::move(path); }

void Window::ScreenshotAtFrame(std::string path, int64_t frame) {
    frameShot_ = std::move(path);
    frameShotAt_ = frame;
    screenshotWritten_ = false;
}

void Window::ToggleFullscreen() {
    if (offscreen_) return;
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log().warn("fullscreen could not be switched: {}", SDL_GetError());
    // Without a window manager nothing gives the window its size back: do it here, so
    // the picture is not left drawn for the size of the screen.
    if (full && windowedW_ > 0 && windowedH_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
    UpdateScreenSize();
}

void Window::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            FrameLoop::RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
                UpdateScreenSize();
            else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                FrameLoop::RequestQuit();
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_F11) ToggleFullscreen();
            else if (event.key.keysym.sym == SDLK_F12) RequestScreenshot(TimestampedScreenshotName());
            break;
        default:
            break;
    }
}

}  // namespace engine
