// Drawing straight into a software target's pixels: a picture kept as runs leaves its
// see-through pixels out, copies its opaque runs and blends its rim as SDL blends, and
// stays inside the clip and the target; rectangles fill and blend as SDL fills them.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/render/pixel_runs.h"

namespace {

using namespace engine;

constexpr uint32_t kGround = 0xff405060u;

struct Surface {
    SDL_Surface* s;
    explicit Surface(int w, int h, uint32_t format = SDL_PIXELFORMAT_ARGB8888)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {
        SDL_FillRect(s, nullptr, kGround);
    }
    ~Surface() { SDL_FreeSurface(s); }
    uint32_t& At(int x, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x]; }
};

int WorstChannel(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return worst;
}

/// A premultiplied pixel of `rgb` at coverage `a`.
uint32_t Premultiplied(uint32_t rgb, uint32_t a) {
    auto c = [&](int shift) { return (((rgb >> shift) & 0xff) * a + 127) / 255; };
    return (a << 24) | (c(16) << 16) | (c(8) << 8) | c(0);
}

/// One row of 24: a see-through gap, a soft edge, a long opaque stretch with one soft
/// pixel inside it, a short opaque stretch, a soft tail.
std::vector<uint32_t> SampleRow() {
    std::vector<uint32_t> row(24, 0);
    row[2] = Premultiplied(0xff2020, 64);
    row[3] = Premultiplied(0xff2020, 200);
    for (int x = 4; x < 14; ++x) row[x] = 0xffff2020u;
    row[9] = Premultiplied(0x2020ff, 128);
    for (int x = 14; x < 17; ++x) row[x] = 0xff20ff20u;
    row[17] = Premultiplied(0x20ff20, 30);
    return row;
}

/// What SDL makes of the same picture (straight colours, blended) at (x, y).
void BlitThroughSdl(const std::vector<uint32_t>& row, int rows, SDL_Surface* target, int x, int y, const SDL_Rect& clip) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(row.size()), rows, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int r = 0; r < rows; ++r)
        for (size_t i = 0; i < row.size(); ++i) {
            const uint32_t p = row[i], a = p >> 24;
            auto straight = [&](int shift) { return a ? std::min<uint32_t>(255, (((p >> shift) & 0xff) * 255 + a / 2) / a) : 0; };
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(src->pixels) + r * src->pitch)[i] =
                (a << 24) | (straight(16) << 16) | (straight(8) << 8) | straight(0);
        }
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_SetClipRect(target, &clip);
    SDL_Rect to{x, y, src->w, src->h};
    SDL_BlitSurface(src, nullptr, target, &to);
    SDL_SetClipRect(target, nullptr);
    SDL_FreeSurface(src);
}

TEST(PixelRuns, SeeThroughPixelsAreLeftOutAndShortOpaqueStretchesBlendWithTheirRim) {
    const std::vector<uint32_t> row = SampleRow();
    const PixelRuns runs = PixelRuns::FromPremultiplied(row.data(), static_cast<int>(row.size() * 4), 24, 1);
    ASSERT_EQ(runs.rowStart.size(), 2u);
    struct Expected {
        int x, length;
        bool opaque;
    };
    // The soft pixel splits the long stretch into opaque runs too short to stand alone.
    const Expected expected[] = {{2, 16, false}};
    ASSERT_EQ(runs.runs.size(), std::size(expected));
    for (size_t i = 0; i < runs.runs.size(); ++i) {
        EXPECT_EQ(runs.runs[i].x, expected[i].x);
        EXPECT_EQ(runs.runs[i].length, expected[i].length);
        EXPECT_EQ(runs.runs[i].opaque, expected[i].opaque);
    }
    // A long opaque stretch is a run of its own, copied as it is.
    std::vector<uint32_t> wide(40, 0);
    for (int x = 5; x < 30; ++x) wide[x] = 0xff808080u;
    wide[4] = Premultiplied(0x808080, 100);
    const PixelRuns long_ = PixelRuns::FromPremultiplied(wide.data(), 160, 40, 1);
    ASSERT_EQ(long_.runs.size(), 2u);
    EXPECT_FALSE(long_.runs[0].opaque);
    EXPECT_EQ(long_.runs[0].length, 1);
    EXPECT_TRUE(long_.runs[1].opaque);
    EXPECT_EQ(long_.runs[1].x, 5);
    EXPECT_EQ(long_.runs[1].length, 25);
    EXPECT_EQ(long_.pixels.size(), 26u);  // only the pixels that show are kept
}

TEST(PixelRuns, ACopyLooksAsSdlsBlendInsideTheClipAndTheTarget) {
    std::vector<uint32_t> rows;
    const std::vector<uint32_t> one = SampleRow();
    for (int r = 0; r < 3; ++r) rows.insert(rows.end(), one.begin(), one.end());
    const PixelRuns runs = PixelRuns::FromPremultiplied(rows.data(), 24 * 4, 24, 3);
    struct Case {
        const char* what;
        int x, y;
        SDL_Rect clip;
    };
    const Case cases[] = {
        {"whole", 3, 2, {0, 0, 40, 10}},
        {"cut by the clip on both sides and below", 3, 2, {8, 0, 9, 3}},
        {"over the target's left and top edges", -6, -1, {-100, -100, 400, 400}},
        {"past the target's right and bottom edges", 30, 8, {0, 0, 1000, 1000}},
        {"outside the clip", 3, 2, {30, 0, 5, 10}},
    };
    for (const Case& c : cases) {
        Surface ours(40, 10), sdl(40, 10);
        BlitRuns(runs, ours.s, c.x, c.y, c.clip);
        BlitThroughSdl(one, 3, sdl.s, c.x, c.y, c.clip);
        int worst = 0, changed = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 40; ++x) {
                worst = std::max(worst, WorstChannel(ours.At(x, y), sdl.At(x, y)));
                changed += ours.At(x, y) != kGround;
            }
        EXPECT_LE(worst, 2) << c.what;
        if (std::string_view(c.what) == "outside the clip") {
            EXPECT_EQ(changed, 0);
        } else {
            EXPECT_GT(changed, 0) << c.what;
        }
    }
}

TEST(PixelRuns, ASoftRunBlendsEveryPixelAlikeWhateverItsLengthAndPlace) {
    // Soft runs of every length up to a few times the widest step the blend takes at
    // once, at every alignment: each pixel must come out as the one-pixel blend gives it
    // (s + d * (255 - a) / 255, rounded, channel by channel), so a figure's rim does not
    // change with where it stands.
    auto expected = [](uint32_t s, uint32_t d) {
        const uint32_t inv = 255 - (s >> 24);
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            uint32_t x = ((d >> shift) & 0xff) * inv + 128;
            x = (x + (x >> 8)) >> 8;
            out |= (((s >> shift) & 0xff) + x) << shift;
        }
        return out;
    };
    constexpr int kWidth = 64;
    for (int length = 1; length <= 37; ++length)
        for (int at = 0; at < 3; ++at) {
            std::vector<uint32_t> row(static_cast<size_t>(length));
            for (int i = 0; i < length; ++i)
                row[static_cast<size_t>(i)] = Premultiplied(0x10203u * static_cast<uint32_t>(i * 37 + 11), 1 + (i * 53 + length) % 254);
            const PixelRuns runs = PixelRuns::FromPremultiplied(row.data(), length * 4, length, 1);
            ASSERT_EQ(runs.runs.size(), 1u);
            ASSERT_FALSE(runs.runs[0].opaque);
            Surface target(kWidth, 1);
            for (int x = 0; x < kWidth; ++x) target.At(x, 0) = 0xff000000u | (static_cast<uint32_t>(x) * 0x030507u);
            std::vector<uint32_t> before(kWidth);
            for (int x = 0; x < kWidth; ++x) before[static_cast<size_t>(x)] = target.At(x, 0);
            BlitRuns(runs, target.s, at, 0, {0, 0, kWidth, 1});
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = x >= at && x < at + length;
                const uint32_t want = inside ? expected(runs.pixels[static_cast<size_t>(x - at)], before[static_cast<size_t>(x)])
                                             : before[static_cast<size_t>(x)];
                ASSERT_EQ(target.At(x, 0), want) << "length " << length << " at " << at << " pixel " << x;
            }
        }
}

TEST(PixelRuns, RectanglesFillAndBlendAsSdlFillsThemInsideTheClip) {
    const SDL_Color colours[] = {{200, 40, 60, 255}, {20, 200, 90, 128}, {255, 255, 255, 10}, {9, 9, 9, 0}};
    for (uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const SDL_Color& c : colours) {
            Surface ours(30, 20, format), sdl(30, 20, format);
            ASSERT_TRUE(DirectDrawable(ours.s));
            const SDL_Rect clip{5, 0, 20, 12};
            FillPixels(ours.s, {-3, 4, 20, 30}, c, clip);
            SDL_SetSurfaceBlendMode(sdl.s, SDL_BLENDMODE_NONE);
            SDL_SetClipRect(sdl.s, &clip);
            SDL_Rect r{-3, 4, 20, 30};
            if (c.a == 255) {
                SDL_FillRect(sdl.s, &r, SDL_MapRGBA(sdl.s->format, c.r, c.g, c.b, c.a));
            } else {
                // SDL's own blended fill, through a software renderer on the surface.
                SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl.s);
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
                SDL_RenderSetClipRect(renderer, &clip);
                SDL_RenderFillRect(renderer, &r);
                SDL_RenderPresent(renderer);
                SDL_DestroyRenderer(renderer);
            }
            int worst = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 30; ++x) {
                    const uint32_t mask = format == SDL_PIXELFORMAT_RGB888 ? 0x00ffffffu : 0xffffffffu;
                    worst = std::max(worst, WorstChannel(ours.At(x, y) & mask, sdl.At(x, y) & mask));
                    const bool inside = x >= 5 && x < 17 && y >= 4 && y < 12;
                    if (!inside) {
                        EXPECT_EQ(ours.At(x, y), kGround) << "at " << x << ", " << y;
                    }
                }
            EXPECT_LE(worst, 1) << "alpha " << int{c.a};
        }
    }
}

TEST(PixelRuns, OnlyPlain32BitTargetsAreDrawnIntoDirectly) {
    Surface argb(4, 4), xrgb(4, 4, SDL_PIXELFORMAT_RGB888), abgr(4, 4, SDL_PIXELFORMAT_ABGR8888),
        rgb565(4, 4, SDL_PIXELFORMAT_RGB565);
    EXPECT_TRUE(DirectDrawable(argb.s));
    EXPECT_TRUE(DirectDrawable(xrgb.s));
    EXPECT_FALSE(DirectDrawable(abgr.s));
    EXPECT_FALSE(DirectDrawable(rgb565.s));
    EXPECT_FALSE(DirectDrawable(nullptr));
}

}  // namespace
