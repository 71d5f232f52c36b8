#pragma once
// The null back end: draws nothing and counts what it would draw. Tests and the
// battle simulator render through it; with recording on it also keeps one entry per
// submitted shape or text line, in draw order.

#include <string>
#include <vector>

#include "engine/render/painter.h"

namespace engine {

class NullPainter : public Painter {
public:
    struct Entry {
        enum class Kind { Shape, Text, Image } kind;
        Color color;       ///< colour of the first vertex, or of the text
        std::string text;  ///< the line, for text; the file, for an image
        Rect bounds;       ///< target pixels covered (a text line: its top-left corner, size 0)
        bool clipped = false;
        Rect clip;         ///< the clip rectangle in force, target pixels
        std::string font;  ///< the font family of a text ("" for the default face)
    };

    explicit NullPainter(Vec2 size = {1080.0f, 1920.0f}) : size_(size) {}

    Vec2 targetSize() const override { return size_; }
    void SetTargetSize(Vec2 size) { size_ = size; }
    /// Keeps an Entry per submission from now on (off by default).
    void SetRecording(bool on) { recording_ = on; }
    const std::vector<Entry>& entries() const { return entries_; }
    void ClearEntries() { entries_.clear(); }

protected:
    void SubmitTriangles(std::span<const PaintVertex> vertices, std::span<const int> indices) override;
    /// Succeeds when the file exists (nothing is decoded).
    bool SubmitImageTriangles(const std::string& path, std::span<const PaintVertex> vertices,
                              std::span<const int> indices) override;
    void SubmitText(const std::string& line, Vec2 topLeft, float pixelSize, Color color, bool bold,
                    std::string_view font) override;
    /// A fixed advance per character (0.55 of the size, 0.6 bold), so layouts are
    /// reproducible without a font.
    float MeasureTextPixels(const std::string& line, float pixelSize, bool bold, std::string_view font) override;
    void SubmitClip(const Rect* pixels) override;

private:
    Vec2 size_;
    bool recording_ = false;
    bool clipped_ = false;
    Rect clip_{};
    std::vector<Entry> entries_;
};

}  // namespace engine
