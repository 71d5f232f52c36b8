#pragma once
// Drawing straight into the pixels of a software target: a kept picture as runs of
// pixels along its rows (see-through pixels left out, opaque runs copied as they are,
// only the soft rim blended), and filled rectangles. The software renderer copies and
// fills pixel by pixel through general blitters; these do the same work on the 32-bit
// target directly, a row at a time.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// A picture of premultiplied ARGB pixels kept as runs along its rows.
struct PixelRuns {
    struct Run {
        uint16_t x = 0;        ///< the first pixel of the run in its row
        uint16_t length = 0;
        bool opaque = false;   ///< copied without blending
        uint32_t offset = 0;   ///< the run's first pixel in `pixels`
    };
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;    ///< the pixels of the runs, one after another
    std::vector<Run> runs;
    std::vector<uint32_t> rowStart;  ///< the first run of each row; h + 1 entries

    size_t bytes() const { return pixels.size() * sizeof(uint32_t) + runs.size() * sizeof(Run); }
    /// Runs of `w` x `h` premultiplied ARGB pixels whose rows start `pitch` bytes apart.
    static PixelRuns FromPremultiplied(const uint32_t* first, int pitch, int w, int h);
};

/// Whether the pixels of `surface` can be drawn into directly: 32 bits a pixel, red,
/// green and blue in the bytes 2, 1, 0 (the alpha byte, if any, on top).
bool DirectDrawable(const SDL_Surface* surface);

/// Copies `picture` with its top-left pixel at (x, y) of `target`, inside `clip`
/// (target pixels): the see-through pixels blended over what is there.
void BlitRuns(const PixelRuns& picture, SDL_Surface* target, int x, int y, const SDL_Rect& clip);

/// Fills `r` inside `clip` with `color` (straight, not premultiplied), blended over
/// what is there when it is see-through.
void FillPixels(SDL_Surface* target, SDL_Rect r, SDL_Color color, const SDL_Rect& clip);

}  // namespace engine
