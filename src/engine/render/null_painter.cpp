#include "engine/render/null_painter.h"

namespace engine {

void NullPainter::SubmitTriangles(std::span<const PaintVertex> vertices, std::span<const int>) {
    if (recording_ && !vertices.empty()) entries_.push_back({Entry::Kind::Shape, vertices[0].color, {}});
}

void NullPainter::SubmitText(const std::string& line, Vec2, float, Color color, bool) {
    if (recording_) entries_.push_back({Entry::Kind::Text, color, line});
}

float NullPainter::MeasureTextPixels(const std::string& line, float pixelSize, bool bold) {
    size_t chars = 0;
    for (unsigned char c : line)
        if ((c & 0xC0) != 0x80) ++chars;  // count UTF-8 sequences, not bytes
    return static_cast<float>(chars) * pixelSize * (bold ? 0.6f : 0.55f);
}

}  // namespace engine
