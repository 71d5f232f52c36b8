// The SDL window through SDL's offscreen driver: real pixels, headless.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/camera/camera.h"
#include "engine/frame_loop.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/engine/test_world.h"

namespace {

using namespace engine;

// Checks what a headless window draws by running frames, saving a PNG, loading it back and
// comparing single pixels with positions worked out by hand. The fixture opens a 400 x 400 window
// and makes it the renderer's target, and each test builds its scene from game objects before it
// steps frames. Most sample points rest on one layout: a 225 x 400 game area starting at x = 87.5,
// with 40 pixels to a world unit when orthographicSize is 5. Other tests inject SDL events and
// look at the state or the files left after the next frame.
struct Rgb {
    int r, g, b;
};

// Converts the whole surface on every call, so the bytes can be read as R, G, B, A whatever format
// the PNG loaded as. Rows are stepped by pitch because a row may be padded beyond w * 4 bytes. The
// caller still owns s, and x and y must lie inside it.
Rgb PixelAt(SDL_Surface* s, int x, int y) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    auto* row = static_cast<Uint8*>(rgb->pixels) + y * rgb->pitch;
    Rgb out{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    SDL_FreeSurface(rgb);
    return out;
}

class WindowTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        WindowOptions options;
        options.offscreen = true;
        options.width = 400;
        options.height = 400;  // square: the portrait game area gets bars left and right
        std::string error;
        window_ = Window::Open(options, error);
        // A fatal failure here makes gtest skip the test body but still run TearDown, which
        // therefore has to cope with an empty window_.
        ASSERT_TRUE(window_) << error;
        Renderer::SetTarget(window_.get());
        path_ = (std::filesystem::temp_directory_path() / ("wavehold_shot_" + std::to_string(::getpid()) + ".png")).string();
    }
    // The renderer was given a plain pointer, so it is cleared before window_ destroys the window.
    // The canvas size is static and a drawn frame changes it to 225 x 400, so it is put back for
    // later tests.
    void TearDown() override {
        Renderer::SetTarget(nullptr);
        window_.reset();
        // Every test in this process uses the same path, so a leftover picture would break the
        // check that no file exists yet.
        std::remove(path_.c_str());
        Canvas::SetScreenSize({1080, 1920});
        TestWorld::TearDown();
    }
    std::unique_ptr<Window> window_;
    std::string path_;
};

TEST_F(WindowTest, ScreenshotIsAPngOfTheWindowWithTheGameLetterboxed) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color{0, 0, 1, 1};
    auto* sprite = GameObject::Create("Block")->AddComponent<SpriteRenderer>();
    sprite->sprite = "ui/rect";
    sprite->color = Color{1, 0, 0, 1};
    sprite->size = {1, 1};
    // An interface bar along the bottom of the screen, and a text on it.
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* barObject = GameObject::Create("Bar", canvas);
    auto* rt = barObject->AddComponent<RectTransform>();
    // The anchors span the full width, so a sizeDelta of 0 in x means as wide as the canvas, while
    // 300 in y is the height itself: 300 * 225 / 1080 = 62.5 pixels, or rows 337.5 to 400.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {0, 300};
    barObject->AddComponent<Image>()->color = Color{0, 1, 0, 1};
    auto* labelObject = GameObject::Create("Label", barObject);
    labelObject->AddComponent<RectTransform>()->Stretch();
    auto* label = labelObject->AddComponent<Text>();
    label->text = "WAVE 9";
    label->fontSize = 200;
    label->color = Color::White();

    Frames(2);
    EXPECT_EQ(Canvas::screenSize(), (Vec2{225, 400}));  // the letterboxed area
    ASSERT_TRUE(window_->SaveScreenshot(path_));

    SDL_Surface* shot = IMG_Load(path_.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 400);
    EXPECT_EQ(shot->h, 400);
    Rgb bar = PixelAt(shot, 5, 200);
    EXPECT_EQ(bar.r + bar.g + bar.b, 0) << "letterbox bar";
    Rgb sky = PixelAt(shot, 200, 100);
    EXPECT_TRUE(sky.b > 200 && sky.r < 50) << "camera background";
    // The 1 x 1 block covers 40 x 40 pixels round the centre, 180 to 220 both ways, so the sky
    // sample at row 100 lies well clear of it.
    Rgb block = PixelAt(shot, 200, 200);
    EXPECT_TRUE(block.r > 200 && block.g < 50 && block.b < 50) << "sprite at the view centre";
    Rgb ground = PixelAt(shot, 100, 396);
    EXPECT_TRUE(ground.g > 200 && ground.r < 50) << "interface bar";
    // Some pixels of the label are white on the green bar.
    int white = 0;
    for (int x = 90; x < 310; ++x)
        for (int y = 345; y < 395; ++y) {
            Rgb p = PixelAt(shot, x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
            // Leaves only the inner loop; once the count has passed 20, each later column reads
            // one pixel, which spares many surface conversions.
            if (white > 20) break;
        }
    EXPECT_GT(white, 20) << "text drawn";
    SDL_FreeSurface(shot);
}

TEST_F(WindowTest, PictureSpritesAreDrawnUprightAndMissingOnesAsAPlaceholder) {
    // A 4 x 4 picture: red on top, blue below.
    std::string picture = path_ + ".sprite.png";
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint8*>(art->pixels);
    const Uint8 red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) std::copy(y < 2 ? red : blue, (y < 2 ? red : blue) + 4, px + y * art->pitch + x * 4);
    ASSERT_EQ(IMG_SavePNG(art, picture.c_str()), 0);
    SDL_FreeSurface(art);
    SpriteRegistry::Register("test/banner", {});  // replaced below: the last registration wins
    SpriteRegistry::RegisterImage("test/banner", picture);
    SpriteRegistry::RegisterImage("test/lost", "/no/such/picture.png");

    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 5;
    auto* banner = GameObject::Create("Banner")->AddComponent<SpriteRenderer>();
    banner->sprite = "test/banner";
    banner->size = {2, 4};
    auto* lost = GameObject::Create("Lost")->AddComponent<SpriteRenderer>();
    lost->sprite = "test/lost";
    lost->transform().SetPosition({0, -4, 0});
    lost->size = {1, 1};
    Frames(1);
    ASSERT_TRUE(window_->SaveScreenshot(path_));
    // Deleted only after the frame is drawn and saved, so the test does not depend on when the
    // sprite's file is read.
    std::remove(picture.c_str());

    SDL_Surface* shot = IMG_Load(path_.c_str());
    ASSERT_NE(shot, nullptr);
    // The 2 x 4 banner covers rows 120 to 280, so rows 160 and 240 are the middles of its upper
    // and lower halves, far from the blend where the colours meet.
    Rgb top = PixelAt(shot, 200, 160), bottom = PixelAt(shot, 200, 240);
    EXPECT_TRUE(top.r > 200 && top.b < 60) << top.r << "," << top.g << "," << top.b;
    EXPECT_TRUE(bottom.b > 200 && bottom.r < 60) << bottom.r << "," << bottom.g << "," << bottom.b;
    // Four units below the centre is row 200 + 4 * 40 = 360, and the square spans x = 180 to 220.
    Rgb placeholder = PixelAt(shot, 185, 360);
    EXPECT_TRUE(placeholder.r > 200 && placeholder.b > 200 && placeholder.g < 60) << "magenta";
    SDL_FreeSurface(shot);
    EXPECT_EQ(window_->painter().counts().placeholders, 1);
}

TEST_F(WindowTest, RoundedPanelsFillEvenlyWithoutSeams) {
    // Panels drawn in bands must meet without a gap (opaque) or a doubly blended row
    // (translucent): every pixel down the middle of a panel, from its top corners to its
    // bottom ones, has the panel's colour, wherever between two pixel rows its bands
    // happen to start.
    GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = Color::Black();
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    const Color colours[] = {{1, 1, 1, 1}, {1, 1, 1, 0.5f}};
    constexpr int kOffsets = 4;       // a quarter of a pixel apart
    constexpr float kScale = 225.0f / 1080.0f;  // the canvas on a 225 x 400 area from x = 87.5
    // Shared by the building loop and the checking loop, so both use the same rectangles. A step
    // of 1.2 units in k is 1.2 * 225 / 1080 = 0.25 pixel. With i = 1, k = 3 the right edge is at
    // 1060, still inside the 1080 units.
    auto panel = [](int i, int k) {
        return Rect{20.0f + 540.0f * i + 130.0f * k, 333.3f + 1.2f * k, 110.0f, 1111.1f + 1.2f * k};
    };
    for (int i = 0; i < 2; ++i) {
        for (int k = 0; k < kOffsets; ++k) {
            Rect r = panel(i, k);
            auto* o = GameObject::Create("Panel", canvas);
            auto* rt = o->AddComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = {0, 0};
            rt->pivot = {0, 0};
            rt->anchoredPosition = {r.x, r.y};
            rt->sizeDelta = {r.w, r.h};
            auto* img = o->AddComponent<Image>();
            img->sprite = "ui/rounded";
            img->color = colours[i];
        }
    }
    Frames(1);
    ASSERT_TRUE(window_->SaveScreenshot(path_));
    SDL_Surface* shot = IMG_Load(path_.c_str());
    ASSERT_NE(shot, nullptr);
    for (int i = 0; i < 2; ++i) {
        for (int k = 0; k < kOffsets; ++k) {
            Rect r = panel(i, k);
            int x = static_cast<int>(87.5f + (r.x + r.w / 2) * kScale);
            // Canvas y grows upwards and picture rows downwards, hence 400 minus the edge.
            // Rounding inwards and one row more keep partly covered edge rows out: for i = 0, k =
            // 0 the edges at 99.08 and 330.56 give rows 101 to 328.
            int top = static_cast<int>(std::ceil(400.0f - (r.y + r.h) * kScale)) + 1;
            int bottom = static_cast<int>(std::floor(400.0f - r.y * kScale)) - 1;
            Rgb first = PixelAt(shot, x, top);
            int odd = 0;
            for (int y = top; y < bottom; ++y) {
                Rgb p = PixelAt(shot, x, y);
                if (std::abs(p.r - first.r) > 2 || std::abs(p.g - first.g) > 2) ++odd;
            }
            EXPECT_EQ(odd, 0) << "panel " << i << " offset " << k;
            // An undrawn panel would also be an even column, so the colour itself is checked:
            // half-transparent white over black is about 128.
            EXPECT_NEAR(first.r, i == 0 ? 255 : 128, 3) << "panel " << i << " offset " << k;
        }
    }
    SDL_FreeSurface(shot);
}

TEST_F(WindowTest, ScreenshotAtAFrameIsWrittenAtThatFrame) {
    window_->ScreenshotAtFrame(path_, 5);
    Frames(4);
    EXPECT_FALSE(window_->screenshotWritten());
    EXPECT_FALSE(std::filesystem::exists(path_));
    Frames(1);
    EXPECT_TRUE(window_->screenshotWritten());
    EXPECT_TRUE(std::filesystem::exists(path_));
}

TEST_F(WindowTest, AnUnwritableScreenshotPathFailsWithoutCrashing) {
    EXPECT_FALSE(window_->SaveScreenshot("/nonexistent-folder/for/sure/shot.png"));
}

TEST_F(WindowTest, HandlesResizeF12AndQuitAndMapsThePointerIntoTheGameArea) {
    Input::Install();
    // A wider window: the game area narrows to keep its shape, and pointers map into it.
    SDL_SetWindowSize(window_->sdlWindow(), 800, 400);
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 800;
    resize.window.data2 = 400;
    Input::InjectEvent(resize);
    Frames(1);
    // The height still limits the area, 400 * 1080 / 1920 = 225, so the extra width goes to the
    // side bars.
    EXPECT_EQ(Canvas::screenSize(), (Vec2{225, 400}));
    // The area now starts at x = (800 - 225) / 2 = 287.5. Window y grows downwards, so y = 400 is
    // the bottom edge, which maps to screen y = 0.
    Vec2 lowerLeft = Input::WindowToScreenPoint({287.5f, 400});
    EXPECT_NEAR(lowerLeft.x, 0.0f, 1.0f);
    EXPECT_NEAR(lowerLeft.y, 0.0f, 1.0f);

    // F12 writes a timestamped picture into the current folder.
    auto folder = std::filesystem::temp_directory_path() / ("wavehold_f12_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F12;
    key.key.keysym.scancode = SDL_SCANCODE_F12;
    Input::InjectEvent(key);
    Frames(1);
    key.type = SDL_KEYUP;
    Input::InjectEvent(key);
    Frames(1);
    // Restored before the checks and before remove_all, so the process is not left standing in a
    // deleted folder.
    std::filesystem::current_path(previous);
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        EXPECT_EQ(name.rfind("wavehold-", 0), 0u) << name;
        EXPECT_EQ(entry.path().extension(), ".png");
        ++pictures;
    }
    // Two frames ran, for the press and the release, yet one press must give one picture.
    EXPECT_EQ(pictures, 1);
    std::filesystem::remove_all(folder);

    // Closing the window ends the run.
    EXPECT_FALSE(FrameLoop::quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Input::InjectEvent(quit);
    Frames(1);
    EXPECT_TRUE(FrameLoop::quitRequested());
}

}  // namespace
