#pragma once
// The 2D drawing interface. Everything the game shows is painted through a Painter:
// world drawables in world units through the camera, interface elements in canvas
// units. Painter coordinates are y-up; a current transform (translate, rotate, scale,
// with Save/Restore) lets figure art be painted in its own local units.
//
// The shapes are built here once, as triangles, and handed to a back end (the SDL
// renderer or the null back end that only counts). A back end implements the few
// virtual Submit* primitives, which receive target pixels (y down).

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/render/affine2.h"
#include "engine/ui/graphic.h"

namespace engine {

/// One corner of a filled triangle: a position and its colour (colours blend across),
/// and for an image the point of the picture there (0, 0 top-left, 1, 1 bottom-right).
struct PaintVertex {
    Vec2 position;
    Color color;
    Vec2 uv{};
};

enum class GradientDirection {
    Vertical,    ///< `from` at the bottom edge, `to` at the top edge
    Horizontal,  ///< `from` at the left edge, `to` at the right edge
};

struct TextStyle {
    float size = 40.0f;  ///< font size in painter units (about the height of a line)
    Color color = Color::White();
    TextAlign align = TextAlign::MiddleCenter;
    bool bold = false;
    bool upperCase = false;
    std::string font;           ///< the font family ("DejaVu Sans"); empty: the default face
    bool wrap = true;           ///< break lines at spaces to fit the box width
    float lineSpacing = 1.15f;  ///< line advance as a multiple of `size`
    /// A text that does not fit its box (too many lines for its height, a line or a word
    /// wider than it) is drawn smaller, down to `minFitScale` of `size`, before any word
    /// is cut: a longer translation stays whole instead of running out of its box.
    bool shrinkToFit = true;
    float minFitScale = 0.5f;
};

/// How a text is laid out in its box: the size it is drawn at and its lines.
struct TextFit {
    float size = 0.0f;
    std::vector<std::string> lines;
    bool fits = true;  ///< false: even at the smallest size it needed a cut word or more height
};

/// Paints a picture's content in the painter's current local units (see DrawCached).
class Painter;
using PicturePaint = std::function<void(Painter&)>;

/// When DrawCached keeps a picture: from its second showing on (what may be shown only
/// once, a figure in a passing pose, costs no painting twice), or at once (what stays:
/// scenery, a door, a mark over a head), so that every showing of it looks the same.
enum class PictureKeep { FromSecondShowing, AtOnce };

/// Mixes `value` into the hash `seed` (for picture keys).
constexpr uint64_t HashMix(uint64_t seed, uint64_t value) {
    uint64_t z = seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

/// What a Painter has been asked to draw since its counts were last cleared.
struct PaintCounts {
    int triangles = 0;   ///< triangle batches submitted (one per shape)
    int vertices = 0;
    int texts = 0;       ///< text lines submitted
    int clips = 0;       ///< clip rectangle changes
    int sprites = 0;     ///< DrawSprite calls
    int placeholders = 0;  ///< sprites drawn as the unknown-sprite placeholder
    int images = 0;        ///< picture files drawn
    int pictures = 0;      ///< kept pictures copied (DrawCached)
};

class Painter {
public:
    Painter();
    virtual ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // ---- state ------------------------------------------------------------------
    /// Pushes the transform, the alpha and the tint; Restore pops them.
    void Save();
    void Restore();
    void Translate(Vec2 by);
    void Rotate(float degrees);  ///< counter-clockwise
    void Scale(Vec2 by);
    void Scale(float by) { Scale(Vec2{by, by}); }
    /// Composes `m` after the current transform (m applies first to painted points).
    void Concat(const Affine2& m);
    const Affine2& transform() const { return state_.transform; }
    void SetTransform(const Affine2& m) { state_.transform = m; }
    /// Multiplies the alpha every later shape, sprite and text is drawn with.
    void MultiplyAlpha(float factor);
    float alpha() const { return state_.alpha; }
    /// Multiplies the colour of everything drawn later (a figure's tint; saved with
    /// the transform).
    void MultiplyTint(Color tint);
    Color tint() const { return state_.tint; }

    /// Clips later drawing to `local` (through the current transform, as the bounding
    /// box in the target) intersected with the clip in force; PopClip restores it.
    void PushClip(Rect local);
    void PopClip();
    /// The clip in force in target pixels, or nullptr when there is none.
    const Rect* clip() const { return clips_.empty() ? nullptr : &clips_.back(); }
    /// Clips later shapes (not text) to a convex polygon in painter coordinates,
    /// intersected with any convex clip in force; PopConvexClip restores. Filled
    /// images use it to cut any sprite to a bar or a pie slice.
    void PushConvexClip(std::span<const Vec2> polygon);
    void PopConvexClip();

    // ---- shapes -------------------------------------------------------------------
    void FillRect(Rect r, Color color);
    void FillRoundedRect(Rect r, float radius, Color color);
    void StrokeRect(Rect r, float width, Color color);
    void StrokeRoundedRect(Rect r, float radius, float width, Color color);
    void FillCircle(Vec2 center, float radius, Color color) { FillEllipse(center, {radius, radius}, color); }
    void FillEllipse(Vec2 center, Vec2 radii, Color color);
    void StrokeCircle(Vec2 center, float radius, float width, Color color) {
        StrokeEllipse(center, {radius, radius}, width, color);
    }
    void StrokeEllipse(Vec2 center, Vec2 radii, float width, Color color);
    /// A pie slice from `startDegrees` (0 = +x, counter-clockwise) over `sweepDegrees`
    /// (negative sweeps clockwise).
    void FillPie(Vec2 center, float radius, float startDegrees, float sweepDegrees, Color color);
    /// A ring segment between two radii.
    void FillArc(Vec2 center, float innerRadius, float outerRadius, float startDegrees, float sweepDegrees,
                 Color color);
    /// Any simple polygon (convex or not, either winding).
    void FillPolygon(std::span<const Vec2> points, Color color);
    void StrokePolygon(std::span<const Vec2> points, float width, Color color, bool closed = true);
    void Line(Vec2 a, Vec2 b, float width, Color color);
    void Polyline(std::span<const Vec2> points, float width, Color color) {
        StrokePolygon(points, width, color, false);
    }
    void FillGradientRect(Rect r, Color from, Color to, GradientDirection direction);
    void FillRoundedGradientRect(Rect r, float radius, Color from, Color to, GradientDirection direction);
    /// A disc fading from `inner` at the centre to `outer` at the rim (glows, shadows).
    void FillRadialGradient(Vec2 center, float radius, Color inner, Color outer);
    /// Triangles in painter coordinates (`indices` in threes; empty: the vertices are
    /// consecutive triangles). The lowest layer every shape goes through.
    void FillTriangles(std::span<const PaintVertex> vertices, std::span<const int> indices = {});

    // ---- sprites and text -----------------------------------------------------------
    /// Paints the named sprite of the sprite registry into `r`, tinted by `tint`
    /// (multiplied). An unknown name paints a magenta placeholder and logs once.
    void DrawSprite(std::string_view name, Rect r, Color tint = Color::White());
    /// Draws the picture file `path` (PNG) stretched over `r`, tinted by `tint`. A file
    /// that cannot be loaded paints the magenta placeholder and logs once.
    void DrawImageFile(const std::string& path, Rect r, Color tint = Color::White());
    /// Draws `text` inside `box` (line breaks at '\n', wrapped to the box width when
    /// the style asks), aligned in the box. Text stays upright: only the translation
    /// and the scale of the transform apply to it.
    void DrawText(std::string_view text, Rect box, const TextStyle& style);
    /// The width of one line of text in painter units (no wrapping).
    float MeasureText(std::string_view line, float size, bool bold = false, std::string_view font = {});
    /// The lines DrawText would draw for this box width at the style's size (after
    /// upper-casing and wrapping; no shrinking).
    std::vector<std::string> LayoutLines(std::string_view text, float boxWidth, const TextStyle& style);
    /// The size and lines DrawText uses for `text` in `box` (shrunk to fit when the
    /// style asks). Kept per text and box, so an unchanged label costs one lookup a frame.
    const TextFit& FitText(std::string_view text, Rect box, const TextStyle& style);
    /// Laid-out texts kept for FitText.
    size_t fitCacheSize() const { return fitCache_.size(); }

    /// Paints what `paint` draws inside `bounds` (local units). A back end may keep it
    /// as a picture under `key` and copy that on later calls with the same key, the same
    /// scale and mirroring, tint and alpha: the caller promises that `paint` draws the
    /// same for the same key. Placed on whole pixels; a turned picture is kept for the
    /// nearest of a fixed number of turns (see SdlPainter::kRotationSteps). Drawn
    /// directly when the transform skews, when a convex clip is in force or when the
    /// back end keeps no pictures.
    virtual void DrawCached(uint64_t key, Rect bounds, const PicturePaint& paint,
                            PictureKeep keep = PictureKeep::FromSecondShowing);
    /// As DrawCached for a large still picture (a stage's ground): kept in square tiles,
    /// of which only those in view are painted and copied.
    virtual void DrawCachedTiles(uint64_t key, Rect bounds, const PicturePaint& paint);

    // ---- counts -----------------------------------------------------------------------
    const PaintCounts& counts() const { return counts_; }
    void ClearCounts() { counts_ = {}; }
    /// Size of the target in pixels.
    virtual Vec2 targetSize() const = 0;

protected:
    bool convexClipped() const { return !convexClips_.empty(); }
    void CountPicture() { ++counts_.pictures; }
    /// Adds what was painted into a picture kept now (its sprites, images and
    /// placeholders count as drawn in this frame).
    void AddPaintedInto(const PaintCounts& picture) {
        counts_.sprites += picture.sprites;
        counts_.placeholders += picture.placeholders;
        counts_.images += picture.images;
    }
    /// Triangles in target pixels (y down), alpha already applied.
    virtual void SubmitTriangles(std::span<const PaintVertex> vertices, std::span<const int> indices) = 0;
    /// Triangles of the picture `path` (uv per vertex), in target pixels; false when the
    /// picture cannot be had.
    virtual bool SubmitImageTriangles(const std::string& path, std::span<const PaintVertex> vertices,
                                      std::span<const int> indices) = 0;
    /// One line of text whose top-left corner is at `topLeft` (target pixels), in a
    /// font of `pixelSize` pixels of the family `font` (empty: the default face).
    virtual void SubmitText(const std::string& line, Vec2 topLeft, float pixelSize, Color color, bool bold,
                            std::string_view font) = 0;
    /// Width in target pixels of a line in a font of `pixelSize` pixels.
    virtual float MeasureTextPixels(const std::string& line, float pixelSize, bool bold, std::string_view font) = 0;
    /// The clip in target pixels changed (nullptr: no clip).
    virtual void SubmitClip(const Rect* pixels) = 0;

private:
    struct State {
        Affine2 transform;
        float alpha = 1.0f;
        Color tint = Color::White();
    };
    /// Segments for a curve of `radius` painter units at the current scale.
    int SegmentsFor(float radius, float sweepDegrees = 360.0f) const;
    void PlaceholderSprite(Rect r);
    /// The lines of `text` at `size`; `cutWord` tells whether a word had to be cut.
    std::vector<std::string> LayoutAt(std::string_view text, float boxWidth, const TextStyle& style, float size,
                                      bool* cutWord);
    /// FillTriangles for shapes (`image` null) and pictures; false when a picture failed.
    bool Emit(std::span<const PaintVertex> vertices, std::span<const int> indices, const std::string* image);
    /// Fills between a contour (`right`, bottom to top) and its mirror about x = axisX.
    void FillMirroredStrip(const std::vector<Vec2>& right, float axisX, const std::function<Color(Vec2)>& colourAt);

    State state_;
    std::vector<State> saved_;
    std::vector<Rect> clips_;
    std::vector<std::vector<Vec2>> convexClips_;  ///< target pixels, counter-clockwise there
    std::vector<PaintVertex> clipped_;            ///< triangles cut by the convex clip
    PaintCounts counts_;
    std::vector<PaintVertex> scratch_;  ///< reused for the transformed vertices
    std::unordered_map<std::string, TextFit> fitCache_;  ///< key: text, box, style, scale
};

}  // namespace engine
