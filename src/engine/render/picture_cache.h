#pragma once
// Pictures painted once and copied many times: a figure in one pose, a tile of a
// stage's ground. A picture is painted in software into a scratch surface at the
// target's own pixel scale, cut to the pixels it covers and kept as a texture of the
// target renderer, so drawing it again is one copy (without blending when it has no
// see-through pixel); for a software target whose pixels can be drawn into, it is kept
// as runs of pixels instead (see pixel_runs.h), of which only the soft rim is blended.
// Pictures not drawn for a while give their memory back once the cache holds more than
// its budget.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/render/affine2.h"
#include "engine/render/key_table.h"
#include "engine/render/painter.h"
#include "engine/render/pixel_runs.h"

namespace engine {

class SdlPainter;

/// What a picture cache has done since it was made.
struct PictureCacheStats {
    int64_t recorded = 0;  ///< pictures painted (misses)
    int64_t drawn = 0;     ///< pictures copied (hits and fresh ones)
    int64_t evicted = 0;   ///< pictures dropped over the budget
    size_t bytes = 0;      ///< pixel memory held now
    size_t pictures = 0;   ///< pictures held now
};

class PictureCache {
public:
    /// The largest side of a picture in pixels (a full-screen backdrop on a phone's
    /// screen fits); a larger one is painted directly.
    static constexpr int kMaxSide = 2048;
    /// Bytes of pixels kept: a stage-5 battle at 540 x 960 shows about 80 MB of poses.
    static constexpr size_t kDefaultBudget = 96u << 20;

    /// `asRuns`: pictures are kept as runs of pixels, for copying straight into the
    /// target's pixels (BlitRuns), instead of as textures of `target`.
    explicit PictureCache(SDL_Renderer* target, size_t budgetBytes = kDefaultBudget, bool asRuns = false);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    /// A picture: where its top-left pixel lies from the pixel of the local origin.
    struct Picture {
        SDL_Texture* texture = nullptr;  ///< null (and no runs): nothing visible (drawn as nothing)
        std::shared_ptr<const PixelRuns> runs;  ///< the picture when the cache keeps runs
        int x = 0, y = 0, w = 0, h = 0;
        size_t bytes = 0;
        uint64_t lastUsed = 0;  ///< the frame it was last drawn in
        uint64_t key = 0;
    };

    /// The picture kept under `key`, or null. Marks it used in this frame. A picture
    /// found or recorded stays where it is until it is dropped.
    const Picture* Find(uint64_t key);
    /// Whether `key` was asked for before (and not kept); remembers it otherwise.
    bool SeenBefore(uint64_t key);
    /// Paints `paint` for the local rectangle `bounds` through `linear` (a map without
    /// translation: scale and mirroring only), multiplied by `tint` and `alpha`, and
    /// keeps it under `key`. Null when the picture would be larger than kMaxSide.
    const Picture* Record(uint64_t key, Rect bounds, const Affine2& linear, Color tint, float alpha,
                          const PicturePaint& paint);
    /// As Record, for exactly the pixels `box` (from the pixel of the local origin): the
    /// tiles of a large picture, which must meet without a gap or an overlap.
    const Picture* RecordBox(uint64_t key, SDL_Rect box, const Affine2& linear, Color tint, float alpha,
                             const PicturePaint& paint);
    /// Counts a copy (the painter calls it) and, once a frame, drops the least recently
    /// drawn pictures while the cache holds more than its budget.
    void CountDrawn() { ++stats_.drawn; }
    void EndFrame();

    const PictureCacheStats& stats() const { return stats_; }
    bool asRuns() const { return asRuns_; }
    /// What the last picture kept was painted with.
    const PaintCounts& lastPainted() const { return lastPainted_; }
    void SetBudget(size_t bytes) { budget_ = bytes; }
    void Clear();

private:
    bool EnsureScratch(int w, int h);
    void Drop(uint32_t slot);

    SDL_Renderer* target_;
    size_t budget_;
    bool asRuns_;
    uint64_t frame_ = 1;
    KeyTable index_;                 ///< key -> slot of pictures_
    std::deque<Picture> pictures_;   ///< slots; a free slot has no texture, no runs and no key in index_
    std::vector<uint32_t> free_;     ///< free slots of pictures_
    KeyTable seen_;                  ///< keys asked for once, not kept yet
    PictureCacheStats stats_;
    PaintCounts lastPainted_;
    SDL_Surface* scratch_ = nullptr;       ///< premultiplied painting, ARGB
    SDL_Renderer* scratchRenderer_ = nullptr;
    std::unique_ptr<SdlPainter> recorder_;  ///< paints into the scratch surface
};

}  // namespace engine
