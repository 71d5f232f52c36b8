#pragma once
// Interface layout: a rectangle placed inside its parent's rectangle by anchors, a
// pivot, an anchored position and a size delta, in canvas units (the reference
// canvas is 1080 x 1920, y up, origin at the lower-left corner).

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

class RectTransform : public Component {
public:
    static constexpr ComponentRole kRole = ComponentRole::RectTransform;
    using RoleClass = RectTransform;
    RectTransform() { role_ = kRole; }
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};  ///< pivot offset from the anchor reference point
    Vec2 sizeDelta{100.0f, 100.0f};  ///< size beyond the anchors' span

    /// Same anchors at one point; the size is sizeDelta.
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
    /// Stretches over the whole parent (anchors 0..1, no size delta, centred pivot).
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
    /// The size, as the layout resolves it inside the parent.
    Vec2 size() const;
    /// The rectangle in the coordinates of the canvas (root rectangle) it sits in.
    Rect CanvasRect() const;
    /// The rectangle of the parent's RectTransform, or the root size when there is none.
    Rect ParentRect() const;
    /// CanvasRect for a known parent rectangle (saves walking up when the caller has it).
    Rect CanvasRectIn(Rect parentRect) const;
    /// Sets sizeDelta so that the resolved size becomes `size` on this axis (0 x, 1 y).
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// Size of the root rectangle when no parent has one (the reference canvas).
    static constexpr Vec2 kReferenceSize{1080.0f, 1920.0f};
};

}  // namespace engine
