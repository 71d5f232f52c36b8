/*
 * Paints the images and texts of a canvas by walking its node tree. For each visible node
 * DrawCanvasTree sets up clip, transform and alpha, then passes the node's rectangle to DrawImage
 * or DrawTextElement. Partly filled images are painted at full size under a convex clip, so the
 * picture is cut off and not squeezed.
 */
#include "engine/render/canvas_drawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/painter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

std::vector<Vec2> RectCorners(Rect r) {
    return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
}

/// The convex pieces of a clockwise pie from the top of `r` over `fraction` of a turn
/// (at most a quarter turn each, so every piece stays convex).
std::vector<std::vector<Vec2>> RadialPieces(Rect r, float fraction) {
    std::vector<std::vector<Vec2>> pieces;
    Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    float reach = (r.w + r.h) * 2.0f;  // far outside the rectangle
    float total = 360.0f * fraction;
    // A fraction of 0.6 is 216 degrees and gives pieces of 0 to 90, 90 to 180 and 180 to 216. The
    // small margin stops rounding from adding a sliver at the end.
    for (float start = 0.0f; start < total - 1e-4f; start += 90.0f) {
        float end = std::min(start + 90.0f, total);
        std::vector<Vec2> piece{c};
        // The middle point keeps the outer edge far from the centre; a lone chord across a quarter
        // turn would cut in closer.
        for (float a : {start, (start + end) * 0.5f, end}) {
            float rad = (90.0f - a) * kDegToRad;  // from the top, clockwise
            piece.push_back({c.x + std::cos(rad) * reach, c.y + std::sin(rad) * reach});
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

void PaintImageBody(Painter& painter, const Image& image, Rect rect) {
    // drawColor: the colour times the press tint of a button.
    if (image.sprite.empty()) painter.FillRect(rect, image.drawColor());
    else painter.DrawSprite(image.sprite, rect, image.drawColor());
}

}  // namespace

void DrawImage(Painter& painter, const Image& image, Rect rect) {
    if (image.drawColor().a <= 0.0f || rect.w <= 0 || rect.h <= 0) return;
    if (image.type != ImageType::Filled) {
        PaintImageBody(painter, image, rect);
        return;
    }
    // Clamped first, so an amount outside 0 to 1 counts as empty or full, and both of those skip
    // the clipping below.
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    if (fill >= 1.0f) {
        PaintImageBody(painter, image, rect);
        return;
    }
    switch (image.fillMethod) {
        case FillMethod::Horizontal: {  // grows from the left edge
            // An image 200 wide filled to 0.25 is clipped to its left 50 units.
            auto part = RectCorners({rect.x, rect.y, rect.w * fill, rect.h});
            painter.PushConvexClip(part);
            PaintImageBody(painter, image, rect);
            painter.PopConvexClip();
            break;
        }
        case FillMethod::Vertical: {  // grows from the bottom edge
            auto part = RectCorners({rect.x, rect.y, rect.w, rect.h * fill});
            painter.PushConvexClip(part);
            PaintImageBody(painter, image, rect);
            painter.PopConvexClip();
            break;
        }
        case FillMethod::Radial360: {  // a clock hand from twelve o'clock, clockwise
            auto box = RectCorners(rect);
            // A pie of more than half a turn is not convex, so it cannot be one clip; the image is
            // painted once per piece instead. The box clip bounds the pieces, which reach well
            // past the rectangle, and the two pops match the two pushes.
            for (const auto& piece : RadialPieces(rect, fill)) {
                painter.PushConvexClip(box);
                painter.PushConvexClip(piece);
                PaintImageBody(painter, image, rect);
                painter.PopConvexClip();
                painter.PopConvexClip();
            }
            break;
        }
    }
}

void DrawTextElement(Painter& painter, const Text& text, Rect rect) {
    if (text.text.empty() || text.drawColor().a <= 0.0f) return;
    TextStyle style;
    style.size = static_cast<float>(text.fontSize);
    style.color = text.drawColor();
    style.align = text.alignment;
    style.bold = text.bold;
    style.upperCase = text.upperCase;
    // An element without a font of its own takes the shared default.
    style.font = text.font.empty() ? Text::defaultFont : text.font;
    painter.DrawText(text.text, rect, style);
}

// `base` maps canvas space to the painter's target and is applied after a node's own `toCanvas`.
void DrawCanvasTree(Painter& painter, Canvas& canvas, const Affine2& base) {
    UiTree::Walk(canvas, [&](const UiNode& node) {
        if (node.alpha <= 0.0f) return false;  // the whole subtree is invisible
        // A node without a rectangle draws nothing, but its children are still visited.
        if (!node.rectTransform) return true;
        // An empty clip hides the node, and returning false skips its children too.
        if (node.clipped && (node.clip.w <= 0 || node.clip.h <= 0)) return false;
        painter.Save();
        if (node.clipped) {
            // The clip rectangle is in canvas space, so it must be pushed under `base` alone,
            // before the node's own transform is set.
            painter.SetTransform(base);
            painter.PushClip(node.clip);
        }
        painter.SetTransform(base * node.toCanvas);
        // Restore undoes this before the callback returns, so the painter hands nothing on to
        // other nodes; `alpha` and `toCanvas` must already include what the ancestors contribute.
        painter.MultiplyAlpha(node.alpha);
        // Components paint in their stored order, so a later one covers an earlier one on the same
        // object. The role decides which cast is valid.
        for (const auto& c : node.object->components()) {
            if (c->role() == ComponentRole::Image) {
                const auto& image = static_cast<const Image&>(*c);
                if (image.enabled) DrawImage(painter, image, node.rect);
            } else if (c->role() == ComponentRole::Text) {
                const auto& text = static_cast<const Text&>(*c);
                if (text.enabled) DrawTextElement(painter, text, node.rect);
            }
        }
        // The clip is popped before Restore, the reverse of the order in which they were set up.
        if (node.clipped) painter.PopClip();
        painter.Restore();
        return true;
    });
}

}  // namespace engine
