// Kept pictures on the SDL back end: a picture copied looks as the painting it stands
// for (see-through parts included), it is painted once for each scale, mirroring and
// tint, turned drawing is kept per step of the circle and skewed drawing is painted
// directly, old pictures give their memory back, and the tiles of a large picture meet
// without seams. Pictures are copied as textures through SDL, or straight into the
// target's pixels when the painter is given them; the pictures must look the same.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/render/picture_cache.h"
#include "engine/render/sdl_painter.h"
#include "engine/render/sprite_registry.h"

namespace {

using namespace engine;

constexpr Color kBackground{0.5f, 0.5f, 0.5f, 1.0f};

int ChannelDifference(Uint32 a, Uint32 b, int shift) {
    return std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
}

/// The largest difference of the colour channels (not alpha) of two pixels.
int ColourDifference(Uint32 a, Uint32 b) {
    return std::max({ChannelDifference(a, b, 0), ChannelDifference(a, b, 8), ChannelDifference(a, b, 16)});
}

/// How kept pictures reach the target.
enum class Copies { AsTextures, IntoPixels };
constexpr Copies kBothWays[] = {Copies::AsTextures, Copies::IntoPixels};
const char* NameOf(Copies c) { return c == Copies::AsTextures ? "as textures" : "into the pixels"; }

/// A target surface with its software renderer and painter.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;

    Target(int w, int h, bool keepPictures, Copies copies = Copies::AsTextures) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        SdlPainter::TargetPixels pixels;
        if (copies == Copies::IntoPixels) pixels = [s = surface] { return s; };
        if (renderer) painter = std::make_unique<SdlPainter>(renderer, keepPictures, std::move(pixels));
    }
    ~Target() {
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    bool ok() const { return painter != nullptr; }
    PictureCache& pictures() { return *painter->pictures(); }
    /// One frame: the background, then `draw`, carried out.
    template <class Draw>
    void Frame(Draw draw) {
        painter->Clear(kBackground);
        draw(*painter);
        SDL_RenderFlush(renderer);
    }
    Uint32 Pixel(int x, int y) const {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
    }
    /// The largest difference of a channel between two targets of one size.
    int MaxDifference(const Target& other) const {
        int worst = 0;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                const Uint32 a = Pixel(x, y), b = other.Pixel(x, y);
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(worst, ChannelDifference(a, b, shift));
            }
        return worst;
    }
};

/// A small figure: an opaque disc, a half see-through box over it and one beside it.
void PaintFigure(Painter& p) {
    p.FillCircle({0.0f, 0.0f}, 8.0f, Color{0.9f, 0.1f, 0.1f, 1.0f});
    p.FillRect({2.0f, -3.0f, 10.0f, 6.0f}, Color{0.1f, 0.2f, 0.9f, 0.5f});
    p.FillRect({-14.0f, -12.0f, 5.0f, 5.0f}, Color{0.1f, 0.9f, 0.2f, 0.4f});
}
constexpr Rect kFigureBounds{-16.0f, -14.0f, 32.0f, 28.0f};
constexpr uint64_t kFigureKey = 77;

/// Scale 2, y up, the origin on a pixel corner.
const Affine2 kPlaced{2.0f, 0.0f, 0.0f, -2.0f, 60.0f, 50.0f};

void DrawFigure(Painter& p, const Affine2& at = kPlaced, Color tint = Color::White()) {
    p.Save();
    p.SetTransform(at);
    p.MultiplyTint(tint);
    p.DrawCached(kFigureKey, kFigureBounds, PaintFigure);
    p.Restore();
}

TEST(PictureCache, AKeptPictureLooksAsThePaintingItStandsFor) {
    for (Copies copies : kBothWays) {
        SCOPED_TRACE(NameOf(copies));
        Target cached(120, 100, true, copies), direct(120, 100, false);
        ASSERT_TRUE(cached.ok() && direct.ok());
        EXPECT_EQ(cached.painter->drawsDirectly(), copies == Copies::IntoPixels);
        direct.Frame([](Painter& p) { DrawFigure(p); });
        // Painted directly on its first showing, kept on the second, copied on the third.
        for (int frame = 0; frame < 3; ++frame) cached.Frame([](Painter& p) { DrawFigure(p); });
        EXPECT_EQ(cached.pictures().stats().recorded, 1);
        EXPECT_EQ(cached.painter->counts().pictures, 1);
        EXPECT_EQ(cached.painter->counts().triangles, 0);  // nothing painted shape by shape
        EXPECT_LE(cached.MaxDifference(direct), 3);
        // The see-through box beside the disc blends with the background as painted: a
        // picture that kept its colours multiplied by their coverage would show it darker.
        const Uint32 beside = cached.Pixel(60 - 23, 50 + 19);
        EXPECT_LE(ColourDifference(beside, direct.Pixel(60 - 23, 50 + 19)), 3);
        EXPECT_GT(ColourDifference(beside, cached.Pixel(2, 2)), 20);  // the box is there at all
    }
}

TEST(PictureCache, ACopyKeepsToTheClipAndToTheOrderOfDrawing) {
    for (Copies copies : kBothWays) {
        SCOPED_TRACE(NameOf(copies));
        Target cached(120, 100, true, copies), direct(120, 100, false);
        ASSERT_TRUE(cached.ok() && direct.ok());
        // A box drawn before the figure lies under it, one drawn after lies over it, and
        // the figure is cut at the clip's edge, left of the disc's centre.
        auto draw = [](Painter& p) {
            p.FillRect({40.0f, 40.0f, 40.0f, 6.0f}, Color{0.1f, 0.8f, 0.1f, 1.0f});
            p.PushClip({0.0f, 0.0f, 56.0f, 100.0f});
            DrawFigure(p);
            p.PopClip();
            p.FillRect({40.0f, 56.0f, 40.0f, 4.0f}, Color{0.9f, 0.9f, 0.1f, 0.6f});
        };
        direct.Frame(draw);
        for (int frame = 0; frame < 3; ++frame) cached.Frame(draw);
        ASSERT_EQ(cached.painter->counts().pictures, 1);
        EXPECT_LE(cached.MaxDifference(direct), 3);
        EXPECT_GT((cached.Pixel(50, 42) >> 16) & 0xff, 200u);  // the disc over the green box
        EXPECT_GT((cached.Pixel(60, 42) >> 8) & 0xff, 180u);   // the green box past the clip
        EXPECT_LE(ColourDifference(cached.Pixel(57, 50), cached.Pixel(110, 90)), 3);  // the background
    }
}

TEST(PictureCache, APictureHoldsNothingOfThePicturesPaintedBeforeIt) {
    for (Copies copies : kBothWays) {
        SCOPED_TRACE(NameOf(copies));
        Target cached(120, 100, true, copies), direct(120, 100, false);
        ASSERT_TRUE(cached.ok() && direct.ok());
        // A large red picture, a small one after it, then a large one that paints only a
        // dot: nothing red may show around the dot.
        auto draw = [](Painter& p) {
            p.Save();
            p.SetTransform({1.0f, 0.0f, 0.0f, -1.0f, 60.0f, 50.0f});
            p.DrawCached(1, {-40.0f, -40.0f, 80.0f, 80.0f}, [](Painter& q) {
                q.FillRect({-40.0f, -40.0f, 80.0f, 80.0f}, Color{0.9f, 0.1f, 0.1f, 1.0f});
            }, PictureKeep::AtOnce);
            p.DrawCached(2, {-4.0f, -4.0f, 8.0f, 8.0f}, [](Painter& q) {
                q.FillCircle({0.0f, 0.0f}, 3.0f, Color{0.1f, 0.1f, 0.9f, 1.0f});
            }, PictureKeep::AtOnce);
            p.Restore();
        };
        auto dot = [](Painter& p) {
            p.Save();
            p.SetTransform({1.0f, 0.0f, 0.0f, -1.0f, 60.0f, 50.0f});
            p.DrawCached(3, {-40.0f, -40.0f, 80.0f, 80.0f}, [](Painter& q) {
                q.FillRect({30.0f, 30.0f, 6.0f, 6.0f}, Color{0.1f, 0.8f, 0.1f, 1.0f});
            }, PictureKeep::AtOnce);
            p.Restore();
        };
        cached.Frame(draw);
        cached.Frame(dot);
        direct.Frame(dot);
        ASSERT_EQ(cached.pictures().stats().recorded, 3);
        EXPECT_LE(cached.MaxDifference(direct), 3);
    }
}

TEST(PictureCache, APictureIsPaintedOnceForEachScaleMirrorAndTint) {
    Target target(160, 100, true);
    ASSERT_TRUE(target.ok());
    for (int frame = 0; frame < 2; ++frame) target.Frame([](Painter& p) { DrawFigure(p); });
    ASSERT_EQ(target.pictures().stats().recorded, 1);
    struct Case {
        const char* what;
        Affine2 at;
        Color tint;
        int64_t newPictures;
    };
    const Case cases[] = {
        {"moved by whole and part pixels", {2.0f, 0.0f, 0.0f, -2.0f, 100.3f, 40.6f}, Color::White(), 0},
        {"mirrored", {-2.0f, 0.0f, 0.0f, -2.0f, 60.0f, 50.0f}, Color::White(), 1},
        {"larger", {3.0f, 0.0f, 0.0f, -3.0f, 60.0f, 50.0f}, Color::White(), 1},
        {"tinted", kPlaced, Color{0.5f, 0.7f, 1.0f, 1.0f}, 1},
    };
    for (const Case& c : cases) {
        const int64_t before = target.pictures().stats().recorded;
        for (int frame = 0; frame < 3; ++frame) target.Frame([&](Painter& p) { DrawFigure(p, c.at, c.tint); });
        EXPECT_EQ(target.pictures().stats().recorded - before, c.newPictures) << c.what;
        EXPECT_EQ(target.painter->counts().pictures, 1) << c.what;
    }
    // The moved copy stands on the nearest whole pixel: the disc's centre is red there.
    target.Frame([](Painter& p) { DrawFigure(p, {2.0f, 0.0f, 0.0f, -2.0f, 100.3f, 40.6f}); });
    EXPECT_GT((target.Pixel(100, 41) >> 16) & 0xff, 200u);
}

TEST(PictureCache, TurnedDrawingIsKeptForTheNearestStepOfTheCircle) {
    for (Copies copies : kBothWays) {
        SCOPED_TRACE(NameOf(copies));
        constexpr float kStep = 360.0f / SdlPainter::kRotationSteps;
        Target target(120, 100, true, copies), direct(120, 100, false);
        ASSERT_TRUE(target.ok() && direct.ok());
        // Turns a little either side of one step share its picture.
        const float turns[] = {5 * kStep, 5 * kStep + 0.3f * kStep, 5 * kStep - 0.4f * kStep};
        for (float turn : turns)
            for (int frame = 0; frame < 2; ++frame)
                target.Frame([&](Painter& p) { DrawFigure(p, kPlaced * Affine2::Rotation(turn)); });
        EXPECT_EQ(target.pictures().stats().recorded, 1);
        EXPECT_EQ(target.painter->counts().pictures, 1);
        EXPECT_EQ(target.painter->counts().triangles, 0);
        // It looks as the figure painted at that step.
        direct.Frame([&](Painter& p) { DrawFigure(p, kPlaced * Affine2::Rotation(5 * kStep)); });
        EXPECT_LE(target.MaxDifference(direct), 3);
        // The next step, and a full turn more or less, name pictures of their own or the same.
        for (int frame = 0; frame < 2; ++frame) target.Frame([&](Painter& p) { DrawFigure(p, kPlaced * Affine2::Rotation(6 * kStep)); });
        EXPECT_EQ(target.pictures().stats().recorded, 2);
        for (int frame = 0; frame < 2; ++frame)
            target.Frame([&](Painter& p) { DrawFigure(p, kPlaced * Affine2::Rotation(5 * kStep - 360.0f)); });
        EXPECT_EQ(target.pictures().stats().recorded, 2);
    }
}

TEST(PictureCache, SkewedDrawingIsPaintedDirectly) {
    Target target(120, 100, true);
    ASSERT_TRUE(target.ok());
    const Affine2 skewed = kPlaced * Affine2{1.0f, 0.0f, 0.6f, 1.0f, 0.0f, 0.0f};
    for (int frame = 0; frame < 3; ++frame) target.Frame([&](Painter& p) { DrawFigure(p, skewed); });
    EXPECT_EQ(target.pictures().stats().recorded, 0);
    EXPECT_GT(target.painter->counts().triangles, 0);
    EXPECT_GT((target.Pixel(60, 50) >> 16) & 0xff, 200u);  // the disc is drawn all the same
}

TEST(PictureCache, OldPicturesGiveTheirMemoryBackOnceTheBudgetIsFull) {
    Target target(120, 100, true);
    ASSERT_TRUE(target.ok());
    // Room for about three figures.
    for (int frame = 0; frame < 2; ++frame) target.Frame([](Painter& p) { DrawFigure(p); });
    const size_t one = target.pictures().stats().bytes;
    ASSERT_GT(one, 0u);
    target.pictures().SetBudget(one * 3);
    for (int tint = 0; tint < 10; ++tint)
        for (int frame = 0; frame < 2; ++frame)
            target.Frame([&](Painter& p) { DrawFigure(p, kPlaced, Color{1.0f, 1.0f - 0.05f * tint, 1.0f, 1.0f}); });
    target.Frame([](Painter&) {});  // the frame's end drops what is over the budget
    EXPECT_LE(target.pictures().stats().bytes, one * 3);
    EXPECT_GT(target.pictures().stats().evicted, 0);
    // The one drawn last is still kept; the first one has to be painted again.
    const int64_t before = target.pictures().stats().recorded;
    target.Frame([&](Painter& p) { DrawFigure(p, kPlaced, Color{1.0f, 1.0f - 0.05f * 9, 1.0f, 1.0f}); });
    EXPECT_EQ(target.pictures().stats().recorded, before);
    for (int frame = 0; frame < 2; ++frame) target.Frame([](Painter& p) { DrawFigure(p); });
    EXPECT_EQ(target.pictures().stats().recorded, before + 1);
}

TEST(PictureCache, TheTilesOfALargePictureMeetWithoutSeams) {
    for (Copies copies : kBothWays) {
        SCOPED_TRACE(NameOf(copies));
        constexpr int kSide = 300;
        Target cached(kSide, kSide, true, copies), direct(kSide, kSide, false);
        ASSERT_TRUE(cached.ok() && direct.ok());
        // A ground larger than the view: a gradient, a see-through disc across tile edges.
        auto ground = [](Painter& p) {
            p.FillGradientRect({-200.0f, -200.0f, 400.0f, 400.0f}, Color{0.2f, 0.5f, 0.2f, 1.0f},
                               Color{0.6f, 0.8f, 0.3f, 1.0f}, GradientDirection::Vertical);
            p.FillCircle({0.0f, 0.0f}, 70.0f, Color{0.0f, 0.0f, 0.0f, 0.3f});
        };
        auto draw = [&](Painter& p) {
            p.Save();
            p.SetTransform({1.0f, 0.0f, 0.0f, -1.0f, 150.0f, 150.0f});
            p.DrawCachedTiles(5, {-200.0f, -200.0f, 400.0f, 400.0f}, ground);
            p.Restore();
        };
        direct.Frame(draw);
        cached.Frame(draw);
        // Only the tiles in view: 150 pixels either side of the origin span four tiles a way.
        EXPECT_EQ(cached.pictures().stats().recorded, 16);
        // Painted tile by tile, an edge through the very middle of a pixel may fall on
        // either side of it; anywhere else the pictures agree, along the tiles' edges too.
        int rim = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                if (ColourDifference(cached.Pixel(x, y), direct.Pixel(x, y)) <= 2) continue;
                const float fromCentre = std::hypot(x + 0.5f - 150.0f, y + 0.5f - 150.0f);
                ASSERT_LT(std::fabs(fromCentre - 70.0f), 1.5f) << "at " << x << ", " << y;
                ++rim;
            }
        EXPECT_LT(rim, 20);
        cached.Frame(draw);
        EXPECT_EQ(cached.pictures().stats().recorded, 16);
    }
}

TEST(PictureCache, StillSpritesAreCopiedLiveOnesPaintedEveryTimeAndANewRegistrationShowsAtOnce) {
    Target target(120, 100, true, Copies::IntoPixels);
    ASSERT_TRUE(target.ok());
    int stillPaints = 0, livePaints = 0;
    Color stillColour{0.9f, 0.2f, 0.1f, 1.0f};
    auto still = [&](Painter& p, Rect r, Color tint) {
        ++stillPaints;
        p.FillRoundedRect(r, 6.0f, Color{stillColour.r * tint.r, stillColour.g * tint.g, stillColour.b * tint.b, 1.0f});
    };
    SpriteRegistry::Register("test/still", still);
    SpriteRegistry::Register("test/live", [&](Painter& p, Rect r, Color) {
        ++livePaints;
        p.FillRoundedRect(r, 6.0f, Color{0.1f, 0.2f, 0.9f, 1.0f});
    }, SpriteArt::Live);
    auto draw = [](Painter& p) {
        p.DrawSprite("test/still", {10.0f, 10.0f, 40.0f, 30.0f});
        p.DrawSprite("test/live", {60.0f, 10.0f, 40.0f, 30.0f});
        p.DrawSprite("ui/rect", {10.0f, 60.0f, 40.0f, 30.0f}, Color{0.2f, 0.8f, 0.2f, 1.0f});
    };
    for (int frame = 0; frame < 4; ++frame) target.Frame(draw);
    EXPECT_EQ(stillPaints, 1);  // kept at its first showing
    EXPECT_EQ(livePaints, 4);
    EXPECT_EQ(target.painter->counts().pictures, 1);  // the plain rectangle is filled
    EXPECT_GT((target.Pixel(30, 25) >> 16) & 0xff, 200u);
    EXPECT_GT((target.Pixel(80, 25) & 0xff), 200u);
    EXPECT_GT((target.Pixel(30, 75) >> 8) & 0xff, 180u);
    // The same name with other art shows the new art on its next frame.
    stillColour = Color{0.1f, 0.9f, 0.9f, 1.0f};
    SpriteRegistry::Register("test/still", still);
    target.Frame(draw);
    EXPECT_LT((target.Pixel(30, 25) >> 16) & 0xff, 60u);
    EXPECT_GT((target.Pixel(30, 25) >> 8) & 0xff, 200u);
    SpriteRegistry::Reset();
}

}  // namespace
