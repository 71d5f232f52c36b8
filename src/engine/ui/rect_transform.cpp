/*
 * Resolves a rectangle from its parent's: ParentRect finds the enclosing rectangle, CanvasRectIn
 * places this one inside it, and CanvasRect joins the two. Because a parent's own CanvasRect is
 * asked in turn, a query climbs the hierarchy afresh and nothing is cached here, so changed
 * anchors or offsets show at once.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"

namespace engine {

Rect RectTransform::ParentRect() const {
    GameObject* p = gameObject().parent();
    if (p) {
        if (auto* canvas = p->GetComponent<Canvas>(); canvas && !p->GetComponent<RectTransform>())
            return Rect{0, 0, canvas->size().x, canvas->size().y};
        if (auto* rt = p->GetComponent<RectTransform>()) return rt->CanvasRect();
        // A plain object between interface elements passes its parent's rectangle on.
        for (GameObject* q = p->parent(); q; q = q->parent())
            if (auto* rt = q->GetComponent<RectTransform>()) return rt->CanvasRect();
    }
    if (auto* canvas = gameObject().GetComponentInParent<Canvas>())
        return Rect{0, 0, canvas->size().x, canvas->size().y};
    return Rect{0, 0, kReferenceSize.x, kReferenceSize.y};
}

Vec2 RectTransform::size() const {
    Rect pr = ParentRect();
    return {(anchorMax.x - anchorMin.x) * pr.w + sizeDelta.x, (anchorMax.y - anchorMin.y) * pr.h + sizeDelta.y};
}

Rect RectTransform::CanvasRect() const { return CanvasRectIn(ParentRect()); }

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = ParentRect();
    // Inverse of size(): with a 1080 wide parent and anchors 0 to 1, asking for 1000 stores a
    // sizeDelta of -80.
    if (axis == 0) sizeDelta.x = size - (anchorMax.x - anchorMin.x) * pr.w;
    else sizeDelta.y = size - (anchorMax.y - anchorMin.y) * pr.h;
}

Rect RectTransform::CanvasRectIn(Rect pr) const {
    Vec2 s{(anchorMax.x - anchorMin.x) * pr.w + sizeDelta.x, (anchorMax.y - anchorMin.y) * pr.h + sizeDelta.y};
    // Reference point between the anchors, placed by the pivot, then moved.
    float refX = pr.x + pr.w * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x);
    float refY = pr.y + pr.h * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y);
    float px = refX + anchoredPosition.x;
    float py = refY + anchoredPosition.y;
    // The pivot stays at (px, py) whatever the size. In a parent from 0 to 1080, anchors and pivot
    // 0.5 with sizeDelta 100 give px 540 and a left edge at 490.
    return Rect{px - s.x * pivot.x, py - s.y * pivot.y, s.x, s.y};
}

}  // namespace engine
