/*
 * Turns a premultiplied picture into runs along its rows and draws those runs, or plain
 * rectangles, straight into the pixels of a 32-bit surface. FromPremultiplied does the costly
 * sorting of pixels once, so BlitRuns just walks the runs of the visible rows, copying opaque ones
 * and blending the rest through OverRow. FillPixels shares the same clipping and blending. Neither
 * drawing function checks the surface's format, so DirectDrawable has to hold for a target before
 * it is passed to them.
 */
#include "engine/render/pixel_runs.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

/// An opaque stretch shorter than this stays inside the blended run around it: a run
/// costs more to start than a few pixels cost to blend.
constexpr int kMinOpaqueRun = 8;

/// `s` (premultiplied) over `d`: every byte becomes s + d * (255 - alpha of s) / 255,
/// rounded, two bytes at a time. A target with alpha gets the alpha of both.
inline uint32_t Over(uint32_t s, uint32_t d) {
    const uint32_t inv = 255 - (s >> 24);
    // Two channels share one multiplication, each with 16 bits of room. Adding 128 and then the
    // sum's own high byte divides by 255 with rounding: for d = 200 and inv = 127, 25400 + 128 =
    // 25528, plus 99 is 25627, and its high byte is 100 (25400 / 255 = 99.6).
    uint32_t rb = (d & 0x00ff00ffu) * inv + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t ag = ((d >> 8) & 0x00ff00ffu) * inv + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    // No byte carries into the next as long as each channel of s is at most its alpha, since the
    // part of d that is added is at most 255 - alpha.
    return s + (rb | ag);
}

/// Blends `n` premultiplied pixels of `src` over `dst`, as Over does one by one.
void OverRow(const uint32_t* src, uint32_t* dst, int n) {
    int k = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each byte widened to 16 bits: the same sums as Over.
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255), half = _mm_set1_epi16(0x80);
    for (; k + 4 <= n; k += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + k));
        __m128i inv = _mm_sub_epi32(full, _mm_srli_epi32(s, 24));
        // Each pixel's factor now fills both 16-bit halves of its lane; unpacking the lane with
        // itself below gives one factor for each of the four channels.
        inv = _mm_or_si128(inv, _mm_slli_epi32(inv, 16));
        auto blend = [&](__m128i wide, __m128i by) {
            // The largest sum, 255 * 255 + 128 + 254 = 65407, still fits in 16 unsigned bits, so
            // the low half of the product is enough.
            __m128i x = _mm_add_epi16(_mm_mullo_epi16(wide, by), half);
            return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
        };
        const __m128i lo = blend(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(inv, inv));
        const __m128i hi = blend(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(inv, inv));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), _mm_add_epi8(s, _mm_packus_epi16(lo, hi)));
    }
#endif
    // The last zero to three pixels, or the whole row without SSE2.
    for (; k < n; ++k) dst[k] = Over(src[k], dst[k]);
}

/// A colour channel no brighter than its alpha, so that blending cannot carry over.
inline uint32_t ClampToAlpha(uint32_t p) {
    // With alpha 100 and red 101 over a red of 255, Over would add 101 + 155 = 256 and spill into
    // the alpha byte; red cut to 100 gives 255.
    const uint32_t a = p >> 24;
    const uint32_t r = std::min((p >> 16) & 0xffu, a), g = std::min((p >> 8) & 0xffu, a), b = std::min(p & 0xffu, a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
}

/// `clip` within the target.
SDL_Rect Within(const SDL_Surface* target, const SDL_Rect& clip) {
    const int x0 = std::max(clip.x, 0), y0 = std::max(clip.y, 0);
    const int x1 = std::min(clip.x + clip.w, target->w), y1 = std::min(clip.y + clip.h, target->h);
    // A clip wholly outside the target gives a width or height of 0, not a negative one.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// Run positions and lengths are 16-bit, so w must not exceed 65535.
PixelRuns PixelRuns::FromPremultiplied(const uint32_t* first, int pitch, int w, int h) {
    PixelRuns out;
    out.w = w;
    out.h = h;
    out.rowStart.reserve(static_cast<size_t>(h) + 1);
    auto opaqueAt = [](const uint32_t* row, int x) { return (row[x] >> 24) == 255; };
    for (int y = 0; y < h; ++y) {
        // Pushed before the row's runs are known; a row with nothing visible gets the same value
        // as the next row, which BlitRuns reads as no runs.
        out.rowStart.push_back(static_cast<uint32_t>(out.runs.size()));
        const uint32_t* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(first) +
                                                                 static_cast<size_t>(y) * pitch);
        auto emit = [&](int from, int to, bool opaque) {
            Run run;
            run.x = static_cast<uint16_t>(from);
            run.length = static_cast<uint16_t>(to - from);
            run.opaque = opaque;
            run.offset = static_cast<uint32_t>(out.pixels.size());
            for (int x = from; x < to; ++x) out.pixels.push_back(opaque ? row[x] : ClampToAlpha(row[x]));
            out.runs.push_back(run);
        };
        auto opaqueEnd = [&](int x, int end) {
            while (x < end && opaqueAt(row, x)) ++x;
            return x;
        };
        int x = 0;
        while (x < w) {
            if ((row[x] >> 24) == 0) {
                ++x;
                continue;
            }
            int end = x;  // the stretch of pixels that show
            while (end < w && (row[end] >> 24) != 0) ++end;
            while (x < end) {
                // Example with 3 soft, 5 opaque, 2 soft, 10 opaque and 1 soft pixel: the 5 are too
                // short to stand alone, so the result is a blended run of 10, an opaque run of 10
                // and a blended run of 1.
                if (const int o = opaqueEnd(x, end); o - x >= kMinOpaqueRun) {
                    emit(x, o, true);
                    x = o;
                    continue;
                }
                const int start = x;
                // Moves at least one pixel on, because a long opaque stretch at x was already
                // taken above; the outer loop therefore ends.
                while (x < end) {
                    if (opaqueAt(row, x)) {
                        const int o = opaqueEnd(x, end);
                        if (o - x >= kMinOpaqueRun) break;
                        x = o;
                    } else {
                        ++x;
                    }
                }
                emit(start, x, false);
            }
        }
    }
    // Closing entry, so that the last row also finds its end at rowStart[r + 1].
    out.rowStart.push_back(static_cast<uint32_t>(out.runs.size()));
    return out;
}

bool DirectDrawable(const SDL_Surface* surface) {
    // Surfaces that need locking are refused because the drawing functions write to the pixels
    // without a lock.
    if (!surface || !surface->format || !surface->pixels || SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4)
        return false;
    const SDL_PixelFormat& f = *surface->format;
    return f.Rmask == 0x00ff0000u && f.Gmask == 0x0000ff00u && f.Bmask == 0x000000ffu &&
           (f.Amask == 0 || f.Amask == 0xff000000u);
}

void BlitRuns(const PixelRuns& picture, SDL_Surface* target, int x, int y, const SDL_Rect& clip) {
    const SDL_Rect in = Within(target, clip);
    const int y0 = std::max(y, in.y), y1 = std::min(y + picture.h, in.y + in.h);
    const int cx0 = in.x, cx1 = in.x + in.w;
    if (y0 >= y1 || cx0 >= cx1 || x >= cx1 || x + picture.w <= cx0) return;
    for (int ty = y0; ty < y1; ++ty) {
        const int r = ty - y;
        uint32_t* row = Row(target, ty);
        for (uint32_t i = picture.rowStart[r], e = picture.rowStart[r + 1]; i < e; ++i) {
            const PixelRuns::Run& run = picture.runs[i];
            int from = x + run.x, to = from + run.length;
            const uint32_t* src = picture.pixels.data() + run.offset;
            // A run cut on the left skips as many source pixels: with x = -5, run.x = 2, length 10
            // and a clip from 0, it spans -3 to 7, so src moves on by 3 and 7 pixels are drawn.
            if (from < cx0) src += cx0 - from, from = cx0;
            to = std::min(to, cx1);
            if (from >= to) continue;
            uint32_t* dst = row + from;
            const int n = to - from;
            if (run.opaque) {
                std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint32_t));
            } else {
                OverRow(src, dst, n);
            }
        }
    }
}

void FillPixels(SDL_Surface* target, SDL_Rect r, SDL_Color color, const SDL_Rect& clip) {
    if (color.a == 0) return;
    SDL_Rect in = Within(target, clip), area{};
    if (!SDL_IntersectRect(&r, &in, &area)) return;
    if (color.a == 255) {
        const uint32_t p = 0xff000000u | (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
        for (int y = area.y; y < area.y + area.h; ++y) std::fill_n(Row(target, y) + area.x, area.w, p);
        return;
    }
    // Rounded, and at most a (c = 255 gives exactly a), which keeps the sum in Over from carrying.
    auto pre = [a = color.a](Uint8 c) { return (uint32_t{c} * a + 127) / 255; };
    const uint32_t s = (uint32_t{color.a} << 24) | (pre(color.r) << 16) | (pre(color.g) << 8) | pre(color.b);
    constexpr int kChunk = 64;
    uint32_t same[kChunk];
    std::fill_n(same, kChunk, s);
    for (int y = area.y; y < area.y + area.h; ++y) {
        uint32_t* row = Row(target, y) + area.x;
        // One short row of equal pixels serves as the source for any width: 150 pixels are blended
        // as 64, 64 and 22.
        for (int k = 0; k < area.w; k += kChunk) OverRow(same, row + k, std::min(kChunk, area.w - k));
    }
}

}  // namespace engine
