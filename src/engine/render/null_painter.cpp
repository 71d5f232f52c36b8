/*
 * Stands in for a real back end by keeping an entry for each submission while recording is on. The
 * clip is remembered at all times, and each entry copies the one in force when it was made.
 */
#include "engine/render/null_painter.h"

#include <algorithm>
#include <filesystem>

namespace engine {

void NullPainter::SubmitTriangles(std::span<const PaintVertex> vertices, std::span<const int>) {
    if (!recording_ || vertices.empty()) return;
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const PaintVertex& v : vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    // The bounds span all vertices handed over, whether or not an index uses them; the colour is
    // that of the first.
    entries_.push_back({Entry::Kind::Shape, vertices[0].color, {}, {x0, y0, x1 - x0, y1 - y0}, clipped_, clip_, {}});
}

bool NullPainter::SubmitImageTriangles(const std::string& path, std::span<const PaintVertex> vertices,
                                       std::span<const int> indices) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    if (recording_) {
        SubmitTriangles(vertices, indices);
        // This relabels the entry SubmitTriangles has just pushed. It pushes none for an empty
        // span, so `vertices` must not be empty; Painter::Emit returns early below three vertices.
        entries_.back().kind = Entry::Kind::Image;
        entries_.back().text = path;
    }
    return true;
}

void NullPainter::SubmitText(const std::string& line, Vec2 topLeft, float, Color color, bool, std::string_view font) {
    if (recording_)
        entries_.push_back(
            {Entry::Kind::Text, color, line, {topLeft.x, topLeft.y, 0, 0}, clipped_, clip_, std::string(font)});
}

void NullPainter::SubmitClip(const Rect* pixels) {
    // Null means that no clip is in force.
    clipped_ = pixels != nullptr;
    clip_ = pixels ? *pixels : Rect{};
}

float NullPainter::MeasureTextPixels(const std::string& line, float pixelSize, bool bold, std::string_view) {
    size_t chars = 0;
    for (unsigned char c : line)
        if ((c & 0xC0) != 0x80) ++chars;  // count UTF-8 sequences, not bytes
    return static_cast<float>(chars) * pixelSize * (bold ? 0.6f : 0.55f);
}

}  // namespace engine
