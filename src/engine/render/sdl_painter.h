#pragma once
// The SDL back end: filled shapes through SDL_RenderGeometry, text through the glyph
// cache, clipping through the renderer's clip rectangle. Works on any SDL_Renderer
// (a window's, or a software renderer on a surface). On a software renderer whose
// pixels it is given, kept pictures and filled rectangles go into those pixels directly
// (see pixel_runs.h), after whatever SDL still has queued is carried out.

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/glyph_cache.h"
#include "engine/render/painter.h"
#include "engine/render/picture_cache.h"

namespace engine {

class SdlPainter : public Painter {
public:
    /// The pixels a software renderer draws into (a window's surface changes when the
    /// window is resized, so it is asked for anew every frame).
    using TargetPixels = std::function<SDL_Surface*()>;

    /// `keepPictures`: DrawCached keeps pictures (off for the painter that paints them).
    /// `pixels`: where a software `renderer` draws (empty: everything goes through SDL).
    explicit SdlPainter(SDL_Renderer* renderer, bool keepPictures = true, TargetPixels pixels = {});
    ~SdlPainter() override;

    SDL_Renderer* renderer() const { return renderer_; }
    Vec2 targetSize() const override;
    /// Fills the whole target with `color`, drops any clip and starts a new frame.
    void Clear(Color color);
    /// Drops any clip and starts a new frame without touching the pixels (for a frame
    /// that paints every pixel anyway): the counts start anew, old pictures may go.
    void NewFrame();
    GlyphCache& glyphs() { return *glyphs_; }
    /// Whether pictures and rectangles are drawn straight into the target's pixels.
    bool drawsDirectly() const { return direct_ != nullptr; }
    /// The kept pictures (null when this painter keeps none).
    PictureCache* pictures() { return pictures_.get(); }

    void DrawCached(uint64_t key, Rect bounds, const PicturePaint& paint,
                    PictureKeep keep = PictureKeep::FromSecondShowing) override;
    void DrawCachedTiles(uint64_t key, Rect bounds, const PicturePaint& paint) override;
    static constexpr int kTileSide = 128;  ///< pixels
    /// A rotated picture is kept for the nearest of this many turns of the circle (an
    /// arrow in flight is at most 2.8 degrees off its course).
    static constexpr int kRotationSteps = 64;

protected:
    void SubmitTriangles(std::span<const PaintVertex> vertices, std::span<const int> indices) override;
    bool SubmitImageTriangles(const std::string& path, std::span<const PaintVertex> vertices,
                              std::span<const int> indices) override;
    void SubmitText(const std::string& line, Vec2 topLeft, float pixelSize, Color color, bool bold,
                    std::string_view font) override;
    float MeasureTextPixels(const std::string& line, float pixelSize, bool bold, std::string_view font) override;
    void SubmitClip(const Rect* pixels) override;

private:
    /// Fills an axis-aligned one-colour quad as a rectangle (far cheaper in software; a
    /// scaled hardware renderer would place it on other pixels than the triangles beside it).
    bool FillIfRectangle(std::span<const int> indices);
    /// Whether DrawCached can keep what is drawn through the current state; the key of
    /// that state (scale, mirroring, rotation step, tint, alpha) mixed into `key`, and
    /// in `linear` the map without translation that the picture is painted through
    /// (a rotation moved onto its step). `rotated`: whether a rotation may be stepped.
    bool PictureState(uint64_t& key, Affine2& linear, bool rotated) const;
    void CopyPicture(const PictureCache::Picture& picture, const Affine2& m);
    /// Carries out what SDL has queued, before pixels are written directly.
    void FlushQueued() {
        if (!queued_) return;
        SDL_RenderFlush(renderer_);
        queued_ = false;
    }

    SDL_Renderer* renderer_;
    bool software_ = false;  ///< the software renderer, whose pixels the rectangle path matches
    std::unique_ptr<GlyphCache> glyphs_;
    std::unique_ptr<PictureCache> pictures_;
    TargetPixels pixels_;
    SDL_Surface* direct_ = nullptr;  ///< the target's pixels this frame, when drawn into directly
    SDL_Rect clipPixels_{0, 0, 1 << 20, 1 << 20};  ///< the clip in force, in whole pixels
    bool queued_ = false;  ///< SDL has work queued that is not carried out yet
    /// Fills `vertices_` from painter vertices; true when every one is opaque.
    bool Convert(std::span<const PaintVertex> vertices);
    SDL_Texture* ImageTexture(const std::string& path);

    std::vector<SDL_Vertex> vertices_;  ///< reused between shapes
    std::unordered_map<std::string, SDL_Texture*> images_;  ///< null for files that failed
    SDL_BlendMode blendMode_ = SDL_BLENDMODE_BLEND;
};

/// An 8-bit SDL colour from a [0, 1] colour (clamped).
SDL_Color ToSdlColor(Color c);

}  // namespace engine
