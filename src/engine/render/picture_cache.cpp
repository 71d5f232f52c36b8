#include "engine/render/picture_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/log.h"
#include "engine/render/sdl_painter.h"

namespace engine {
namespace {

constexpr int kMargin = 1;  ///< pixels around the bounds, for shapes that touch their edge

/// The straight colour of a premultiplied ARGB pixel (painting over transparency
/// leaves the colour multiplied by its coverage; a copy blends straight colours).
Uint32 Unpremultiply(Uint32 p) {
    const Uint32 a = p >> 24;
    if (a == 0 || a == 255) return p;
    auto channel = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (channel((p >> 16) & 0xff) << 16) | (channel((p >> 8) & 0xff) << 8) | channel(p & 0xff);
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* target, size_t budgetBytes, bool asRuns)
    : target_(target), budget_(budgetBytes), asRuns_(asRuns) {}

PictureCache::~PictureCache() {
    Clear();
    recorder_.reset();
    if (scratchRenderer_) SDL_DestroyRenderer(scratchRenderer_);
    if (scratch_) SDL_FreeSurface(scratch_);
}

void PictureCache::Clear() {
    for (Picture& picture : pictures_)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    pictures_.clear();
    free_.clear();
    index_.Clear();
    seen_.Clear();
    stats_.bytes = 0;
    stats_.pictures = 0;
}

const PictureCache::Picture* PictureCache::Find(uint64_t key) {
    const uint32_t slot = index_.Find(key);
    if (slot == KeyTable::kNone) return nullptr;
    Picture& picture = pictures_[slot];
    picture.lastUsed = frame_;
    return &picture;
}

bool PictureCache::SeenBefore(uint64_t key) {
    constexpr size_t kMaxSeen = 8192;  // keys of one showing each are forgotten in bulk
    if (seen_.Erase(key)) return true;
    if (seen_.size() >= kMaxSeen) seen_.Clear();
    seen_.Set(key, 0);
    return false;
}

void PictureCache::Drop(uint32_t slot) {
    Picture& picture = pictures_[slot];
    if (picture.texture) SDL_DestroyTexture(picture.texture);
    stats_.bytes -= picture.bytes;
    index_.Erase(picture.key);
    picture = Picture{};
    free_.push_back(slot);
}

bool PictureCache::EnsureScratch(int w, int h) {
    if (scratch_ && scratch_->w >= w && scratch_->h >= h) return true;
    const int sw = std::max(w, scratch_ ? scratch_->w : 0), sh = std::max(h, scratch_ ? scratch_->h : 0);
    recorder_.reset();
    if (scratchRenderer_) SDL_DestroyRenderer(scratchRenderer_);
    if (scratch_) SDL_FreeSurface(scratch_);
    scratchRenderer_ = nullptr;
    scratch_ = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scratch_) scratchRenderer_ = SDL_CreateSoftwareRenderer(scratch_);
    if (!scratch_ || !scratchRenderer_) {
        LogOnce("picture-scratch", std::string("pictures cannot be kept (") + SDL_GetError() +
                                       "); figures are drawn shape by shape");
        if (scratch_) SDL_FreeSurface(scratch_);
        scratch_ = nullptr;
        return false;
    }
    recorder_ = std::make_unique<SdlPainter>(scratchRenderer_, false);
    return true;
}

const PictureCache::Picture* PictureCache::Record(uint64_t key, Rect bounds, const Affine2& linear, Color tint,
                                                  float alpha, const PicturePaint& paint) {
    const Vec2 corners[4] = {linear.Apply({bounds.x, bounds.y}), linear.Apply({bounds.x + bounds.w, bounds.y}),
                             linear.Apply({bounds.x, bounds.y + bounds.h}),
                             linear.Apply({bounds.x + bounds.w, bounds.y + bounds.h})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    const int x0 = static_cast<int>(std::floor(minX)) - kMargin, y0 = static_cast<int>(std::floor(minY)) - kMargin;
    const int w = static_cast<int>(std::ceil(maxX)) + kMargin - x0, h = static_cast<int>(std::ceil(maxY)) + kMargin - y0;
    return RecordBox(key, SDL_Rect{x0, y0, w, h}, linear, tint, alpha, paint);
}

const PictureCache::Picture* PictureCache::RecordBox(uint64_t key, SDL_Rect box, const Affine2& linear, Color tint,
                                                     float alpha, const PicturePaint& paint) {
    const int x0 = box.x, y0 = box.y, w = box.w, h = box.h;
    if (w > kMaxSide || h > kMaxSide) return nullptr;
    Picture picture;
    picture.lastUsed = frame_;
    picture.key = key;
    ++stats_.recorded;
    lastPainted_ = {};
    if (w > 0 && h > 0 && EnsureScratch(w, h)) {
        // The scratch renderer leaves the surface clipped to the last picture's clip, and
        // a fill keeps to the surface's clip: without this, a picture larger than the one
        // before it would keep pixels of older pictures around it.
        SDL_SetClipRect(scratch_, nullptr);
        SDL_Rect area{0, 0, w, h};
        SDL_FillRect(scratch_, &area, 0);
        // The picture's own pixels are the clip under any clip its painting sets, so no
        // painting is left in the scratch surface outside them for a later picture.
        recorder_->Save();
        recorder_->SetTransform({});
        recorder_->PushClip({0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)});
        recorder_->SetTransform({linear.a, linear.b, linear.c, linear.d, static_cast<float>(-x0), static_cast<float>(-y0)});
        recorder_->MultiplyTint(tint);
        recorder_->MultiplyAlpha(alpha);
        recorder_->ClearCounts();
        paint(*recorder_);
        lastPainted_ = recorder_->counts();
        recorder_->PopClip();
        recorder_->Restore();
        SDL_RenderFlush(scratchRenderer_);

        // Cut the picture to the pixels it covers.
        const auto* pixels = static_cast<const Uint8*>(scratch_->pixels);
        auto row = [&](int y) { return reinterpret_cast<const Uint32*>(pixels + static_cast<size_t>(y) * scratch_->pitch); };
        int bx0 = w, by0 = h, bx1 = -1, by1 = -1;
        for (int y = 0; y < h; ++y) {
            const Uint32* r = row(y);
            for (int x = 0; x < w; ++x) {
                const Uint32 a = r[x] >> 24;
                if (a == 0) continue;
                bx0 = std::min(bx0, x), bx1 = std::max(bx1, x);
                by0 = std::min(by0, y), by1 = std::max(by1, y);
            }
        }
        if (bx1 >= bx0) {
            const int cw = bx1 - bx0 + 1, ch = by1 - by0 + 1;
            picture.x = x0 + bx0;
            picture.y = y0 + by0;
            picture.w = cw;
            picture.h = ch;
            if (asRuns_) {
                auto runs = std::make_shared<PixelRuns>(PixelRuns::FromPremultiplied(row(by0) + bx0, scratch_->pitch, cw, ch));
                picture.bytes = runs->bytes();
                picture.runs = std::move(runs);
            } else {
                bool opaque = true;
                SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, cw, ch, 32, SDL_PIXELFORMAT_ARGB8888);
                if (cut) {
                    for (int y = 0; y < ch; ++y) {
                        const Uint32* from = row(by0 + y) + bx0;
                        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(cut->pixels) + static_cast<size_t>(y) * cut->pitch);
                        for (int x = 0; x < cw; ++x) {
                            to[x] = Unpremultiply(from[x]);
                            opaque = opaque && (from[x] >> 24) == 255;
                        }
                    }
                    // An opaque picture is kept without alpha: copied onto a target without
                    // alpha it is then a plain copy of rows.
                    SDL_Surface* kept = opaque ? SDL_ConvertSurfaceFormat(cut, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
                    picture.texture = SDL_CreateTextureFromSurface(target_, kept ? kept : cut);
                    if (kept) SDL_FreeSurface(kept);
                    SDL_FreeSurface(cut);
                }
                if (!picture.texture) {
                    LogOnce("picture-texture", std::string("a picture could not be kept (") + SDL_GetError() +
                                                   "); it is drawn shape by shape");
                    return nullptr;
                }
                // A picture with no see-through pixel is copied without blending.
                SDL_SetTextureBlendMode(picture.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                picture.bytes = static_cast<size_t>(cw) * static_cast<size_t>(ch) * 4;
            }
        }
    }
    if (const uint32_t old = index_.Find(key); old != KeyTable::kNone) Drop(old);
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
        pictures_[slot] = std::move(picture);
    } else {
        slot = static_cast<uint32_t>(pictures_.size());
        pictures_.push_back(std::move(picture));
    }
    index_.Set(key, slot);
    stats_.bytes += pictures_[slot].bytes;
    stats_.pictures = index_.size();
    return &pictures_[slot];
}

void PictureCache::EndFrame() {
    ++frame_;
    if (stats_.bytes <= budget_) return;
    // Drop the pictures drawn longest ago until a quarter of the budget is free again,
    // so that the sorting is not done every frame.
    std::vector<std::pair<uint64_t, uint32_t>> byAge;  // (last used, slot)
    byAge.reserve(index_.size());
    index_.ForEach([&](uint64_t, uint32_t slot) { byAge.emplace_back(pictures_[slot].lastUsed, slot); });
    std::sort(byAge.begin(), byAge.end());
    const size_t goal = budget_ - budget_ / 4;
    for (const auto& [used, slot] : byAge) {
        if (stats_.bytes <= goal) break;
        Drop(slot);
        ++stats_.evicted;
    }
    stats_.pictures = index_.size();
}

}  // namespace engine
