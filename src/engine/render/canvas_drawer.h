#pragma once
// Draws interface trees: images (plain, sprite, filled), texts, canvas-group alpha,
// rectangle masks and the transforms of interface objects, in the order and with the
// inherited state of the interface rule (engine/ui/ui_tree.h), the same rule the
// pointer follows.

#include "engine/math.h"
#include "engine/render/affine2.h"

namespace engine {

class Canvas;
class Image;
class Painter;
class Text;

/// Draws the tree of `canvas` (its own slot: nested canvases are left to theirs).
/// `base` maps the units of its root canvas to the target.
void DrawCanvasTree(Painter& painter, Canvas& canvas, const Affine2& base);

/// Draws one image in `rect` (painter units).
void DrawImage(Painter& painter, const Image& image, Rect rect);
/// Draws one text in `rect` (painter units).
void DrawTextElement(Painter& painter, const Text& text, Rect rect);

}  // namespace engine
