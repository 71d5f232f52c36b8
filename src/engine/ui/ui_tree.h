#pragma once
// The order and the inherited state of interface elements: the one rule that both the
// drawing of the interface and the routing of pointer events follow.
//
//   - Canvases are taken by `sortingOrder`, lowest first (drawn first, so under the
//     others); a canvas nested inside another starts its own slot in that order, and
//     canvases of equal order keep hierarchy order.
//   - Inside a canvas, elements go depth-first in child order: a parent before its
//     children, later children over earlier ones. The subtree of a nested canvas is
//     left to that canvas's slot.
//   - CanvasGroup alpha multiplies down the tree; a group that is not interactable or
//     does not block rays makes its whole subtree so; a RectMask clips drawing and hits
//     of its subtree (itself included) to its rectangle.
//   - The scale, rotation and local position (an extra offset in canvas units) of the
//     Transform of each object with a RectTransform apply to it and its subtree, about
//     the object's pivot (popups grow from 0.5 to 1 this way).

#include <functional>
#include <optional>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/render/affine2.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Camera;

/// One object of an interface tree as drawing and hit testing see it.
struct UiNode {
    GameObject* object = nullptr;
    RectTransform* rectTransform = nullptr;  ///< null for a plain grouping object
    Canvas* canvas = nullptr;                ///< the canvas whose slot draws it
    Rect rect;                               ///< layout rectangle (CanvasRect), canvas units
    /// From layout coordinates to where the element is drawn, in the units of its root
    /// canvas (the transform chain of every object between the root and this one).
    Affine2 toCanvas;
    float alpha = 1.0f;          ///< product of the CanvasGroup alphas down to here
    bool interactable = true;    ///< every CanvasGroup down to here is interactable
    bool blocksRaycasts = true;  ///< every CanvasGroup down to here blocks rays
    bool clipped = false;        ///< a RectMask applies; `clip` holds it
    Rect clip;                   ///< drawn coordinates of the root canvas
    int depth = 0;               ///< 0 for the root canvas object

    /// Whether a point in root-canvas units lies on the drawn element, inside its clip.
    bool Contains(Vec2 canvasPoint) const;
    /// The drawn rectangle's bounding box in root-canvas units.
    Rect DrawnBounds() const;
};

class UiTree {
public:
    /// Active canvases of one render mode, in draw order (topmost last).
    static std::vector<Canvas*> CanvasesInDrawOrder(CanvasRenderMode mode = CanvasRenderMode::ScreenSpace);
    /// Visits the canvas's own object and its active descendants in draw order, skipping
    /// the subtrees of nested canvases. Returning false from `visit` skips the node's
    /// children.
    static void Walk(Canvas& canvas, const std::function<bool(const UiNode&)>& visit);
    /// The node of any object under a canvas, as Walk gives it; nullopt when the object
    /// is inactive or under no canvas.
    static std::optional<UiNode> NodeOf(GameObject& object);
    /// The outermost canvas above (or on) the object.
    static Canvas* RootCanvas(const GameObject& object);
    /// Screen pixels (lower-left origin) to the units of the canvas's root canvas.
    static Vec2 ScreenToCanvas(const Canvas& canvas, Vec2 screen);
    /// Units of the canvas's root canvas to screen pixels: the inverse of ScreenToCanvas.
    static Vec2 CanvasToScreen(const Canvas& canvas, Vec2 canvasPoint);
    /// Where the centre of `object`'s rectangle is drawn, in units of its root canvas
    /// (through the transforms above it); nullopt when it is inactive or under no canvas.
    static std::optional<Vec2> ElementCenter(GameObject& object);

    // Between the world and a screen-space canvas, through `camera` (null: the main
    // camera); nullopt when there is no camera.
    /// The point of the canvas's root canvas that a world point is seen at (a bar over
    /// a knight's head).
    static std::optional<Vec2> WorldToCanvas(const Canvas& canvas, Vec3 world, const Camera* camera = nullptr);
    /// The world point seen under a point of the canvas's root canvas, at the camera's
    /// depth (where a piece flies to reach a counter).
    static std::optional<Vec3> CanvasToWorld(const Canvas& canvas, Vec2 canvasPoint, const Camera* camera = nullptr);
    /// Screen pixels to the layout coordinates of `object` (those of its CanvasRect),
    /// undoing the transforms above it; nullopt when it is under no canvas.
    static std::optional<Vec2> ScreenToLayout(GameObject& object, Vec2 screen);
    /// Screen pixels per layout unit of `object` along x and y (canvas scale times
    /// the transform scales above it).
    static Vec2 LayoutScale(GameObject& object);
};

}  // namespace engine
