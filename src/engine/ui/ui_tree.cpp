/*
 * Computes, for an object under a canvas, its layout rectangle, drawing transform, clip and group
 * state. Descend derives one object's state from its parent's; WalkFrom applies it down the tree,
 * and CarryOf applies it along the single chain from the root canvas to one object, so both routes
 * give the same node. The public conversions build on such a node or on the root canvas's scale,
 * moving between screen pixels, root canvas units and layout coordinates. No state is kept between
 * calls.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/ui/rect_mask.h"
#include "engine/world.h"

namespace engine {

namespace {

Rect Bounds(const Affine2& m, Rect r) {
    // A rotated rectangle's extremes can lie at any corner, so all four are mapped before taking
    // the box.
    Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                       m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet give a zero size, never a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

/// State passed from a parent to its children during a walk.
struct Carry {
    Rect rect;         ///< the rectangle children lay out in
    Vec2 pivotPoint;   ///< where a plain child's transform pivots
    UiNode node;
};

/// The node of `o` below a parent whose state is `parent` (null for the root canvas).
Carry Descend(GameObject& o, const Carry* parent, Canvas& slot, Rect rootRect) {
    Carry c;
    UiNode& n = c.node;
    n.object = &o;
    n.canvas = &slot;
    n.rectTransform = o.GetComponent<RectTransform>();
    if (parent) {
        n.depth = parent->node.depth + 1;
        n.toCanvas = parent->node.toCanvas;
        n.alpha = parent->node.alpha;
        n.interactable = parent->node.interactable;
        n.blocksRaycasts = parent->node.blocksRaycasts;
        n.clipped = parent->node.clipped;
        n.clip = parent->node.clip;
    }
    Rect parentRect = parent ? parent->rect : rootRect;
    // A plain object takes over the parent's rectangle, so elements below it lay out as if it were
    // not there.
    n.rect = n.rectTransform ? n.rectTransform->CanvasRectIn(parentRect) : parentRect;
    c.rect = n.rect;
    c.pivotPoint = n.rectTransform ? Vec2{n.rect.x + n.rect.w * n.rectTransform->pivot.x,
                                          n.rect.y + n.rect.h * n.rectTransform->pivot.y}
                                   : (parent ? parent->pivotPoint : Vec2{rootRect.w * 0.5f, rootRect.h * 0.5f});
    if (parent && n.rectTransform) {
        // The root canvas's own transform places the canvas, which the canvas itself does;
        // a plain grouping object's transform is not part of the interface layout.
        const Transform& t = o.transform();
        Vec3 lp = t.localPosition();
        Vec3 ls = t.localScale();
        float rot = t.localRotation();
        if (lp.x != 0 || lp.y != 0 || ls.x != 1 || ls.y != 1 || rot != 0) {
            // Read right to left: the pivot goes to the origin, scale and rotation apply there,
            // then it goes back with the local position added. With pivot (540, 960) and scale
            // 0.5, the point (640, 960) lands on (590, 960).
            Affine2 local = Affine2::Translation(c.pivotPoint + lp.xy()) * Affine2::Rotation(rot) *
                            Affine2::Scaling(ls.xy()) * Affine2::Translation(-c.pivotPoint);
            // The object's own transform works in layout coordinates, so it applies before the
            // ones inherited from above.
            n.toCanvas = n.toCanvas * local;
        }
    }
    if (auto* g = o.GetComponent<CanvasGroup>()) {
        n.alpha *= g->alpha;
        n.interactable = n.interactable && g->interactable;
        n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
    }
    if (auto* m = o.GetComponent<RectMask>(); m && m->enabled && n.rectTransform) {
        // toCanvas already includes this object's transform, so the clip follows its scale and
        // offset. The clip is an axis-aligned box, hence a rotated mask clips to its bounding box.
        Rect own = Bounds(n.toCanvas, n.rect);
        n.clip = n.clipped ? Intersect(n.clip, own) : own;
        n.clipped = true;
    }
    return c;
}

Rect RootRect(const Canvas& root) {
    Vec2 s = root.size();
    return {0, 0, s.x, s.y};
}

/// Sibling indices from the world root down to `o`, for hierarchy order.
std::vector<int> HierarchyPath(const GameObject& o) {
    std::vector<int> path;
    for (const GameObject* p = &o; p; p = p->parent()) path.push_back(p->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

void WalkFrom(GameObject& o, const Carry& here, Canvas& slot, const std::function<bool(const UiNode&)>& visit) {
    if (!visit(here.node)) return;
    // Hooks may reparent; walk a copy of the child list.
    std::vector<GameObject*> kids = o.children();
    for (GameObject* child : kids) {
        // Checked at the moment of each visit, since visiting an earlier sibling may have switched
        // off, destroyed or moved this one.
        if (!child->activeInHierarchy() || child->destroyed() || child->parent() != &o) continue;
        if (child->GetComponent<Canvas>()) continue;  // drawn in its own slot
        Carry next = Descend(*child, &here, slot, here.rect);
        WalkFrom(*child, next, slot, visit);
    }
}

}  // namespace

bool UiNode::Contains(Vec2 p) const {
    // The clip is in root canvas units and takes the point as given, while rect is in layout
    // coordinates and needs it mapped back.
    if (clipped && !clip.Contains(p)) return false;
    // Tested before Inverse, which has no answer for a matrix that flattens the plane.
    if (std::fabs(toCanvas.Determinant()) < 1e-12f) return false;  // scaled to nothing
    return rect.Contains(toCanvas.Inverse().Apply(p));
}

Rect UiNode::DrawnBounds() const { return Bounds(toCanvas, rect); }

Canvas* UiTree::RootCanvas(const GameObject& object) {
    // Overwritten at each canvas on the way up, so the last one found is the outermost.
    Canvas* root = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

std::vector<Canvas*> UiTree::CanvasesInDrawOrder(CanvasRenderMode mode) {
    struct Entry {
        Canvas* canvas;
        std::vector<int> path;
    };
    std::vector<Entry> entries;
    for (Canvas* c : Canvas::activeCanvases()) {
        Canvas* root = RootCanvas(c->gameObject());
        // A nested canvas goes by its root's render mode, though the sort below uses its own
        // sortingOrder.
        if (!root || root->renderMode != mode || !c->gameObject().activeInHierarchy()) continue;
        entries.push_back({c, HierarchyPath(c->gameObject())});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        // Paths compare index by index and a prefix comes first: {0, 2} sorts before {0, 2, 1}, so
        // at equal order a canvas precedes those nested in it.
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.canvas);
    return out;
}

namespace {

/// The carry of any object under a canvas, rebuilt from its root canvas down.
std::optional<Carry> CarryOf(GameObject& object) {
    if (!object.activeInHierarchy()) return std::nullopt;
    Canvas* root = UiTree::RootCanvas(object);
    if (!root) return std::nullopt;
    std::vector<GameObject*> chain;
    for (GameObject* o = &object; o; o = o->parent()) {
        chain.push_back(o);
        if (o == &root->gameObject()) break;
    }
    std::reverse(chain.begin(), chain.end());
    Canvas* slot = root;
    Carry carry = Descend(*chain.front(), nullptr, *slot, RootRect(*root));
    for (size_t i = 1; i < chain.size(); ++i) {
        // Switched before Descend, so a nested canvas's own object already belongs to its slot.
        if (auto* c = chain[i]->GetComponent<Canvas>()) slot = c;
        carry = Descend(*chain[i], &carry, *slot, carry.rect);
    }
    return carry;
}

}  // namespace

std::optional<UiNode> UiTree::NodeOf(GameObject& object) {
    std::optional<Carry> c = CarryOf(object);
    if (!c) return std::nullopt;
    return c->node;
}

void UiTree::Walk(Canvas& canvas, const std::function<bool(const UiNode&)>& visit) {
    GameObject& o = canvas.gameObject();
    // A nested canvas inherits what lies above it, so its start is rebuilt from the root.
    std::optional<Carry> start = CarryOf(o);
    if (start) WalkFrom(o, *start, canvas, visit);
}

Vec2 UiTree::ScreenToCanvas(const Canvas& canvas, Vec2 screen) {
    const Canvas* root = RootCanvas(canvas.gameObject());
    if (!root) root = &canvas;
    float s = root->ScaleFor(Canvas::screenSize());
    // Without a positive scale the point passes through unchanged, which also avoids dividing by
    // zero.
    return s > 0 ? screen / s : screen;
}

Vec2 UiTree::CanvasToScreen(const Canvas& canvas, Vec2 canvasPoint) {
    const Canvas* root = RootCanvas(canvas.gameObject());
    if (!root) root = &canvas;
    float s = root->ScaleFor(Canvas::screenSize());
    return s > 0 ? canvasPoint * s : canvasPoint;
}

std::optional<Vec2> UiTree::ElementCenter(GameObject& object) {
    std::optional<UiNode> node = NodeOf(object);
    if (!node) return std::nullopt;
    const Rect& r = node->rect;
    // The middle of the rectangle, not the pivot, is what gets mapped.
    return node->toCanvas.Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
}

std::optional<Vec2> UiTree::WorldToCanvas(const Canvas& canvas, Vec3 world, const Camera* camera) {
    if (!camera) camera = Camera::main();
    if (!camera) return std::nullopt;
    return ScreenToCanvas(canvas, camera->WorldToScreenPoint(world).xy());
}

std::optional<Vec3> UiTree::CanvasToWorld(const Canvas& canvas, Vec2 canvasPoint, const Camera* camera) {
    if (!camera) camera = Camera::main();
    if (!camera) return std::nullopt;
    Vec2 screen = CanvasToScreen(canvas, canvasPoint);
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

std::optional<Vec2> UiTree::ScreenToLayout(GameObject& object, Vec2 screen) {
    std::optional<UiNode> node = NodeOf(object);
    if (!node) return std::nullopt;
    // Two steps: the canvas scale is divided out first, as toCanvas works in root canvas units,
    // not pixels.
    return node->toCanvas.Inverse().Apply(ScreenToCanvas(*node->canvas, screen));
}

Vec2 UiTree::LayoutScale(GameObject& object) {
    std::optional<UiNode> node = NodeOf(object);
    if (!node) return {1, 1};
    const Canvas* root = RootCanvas(object);
    float s = root ? root->ScaleFor(Canvas::screenSize()) : 1.0f;
    // The lengths of the mapped unit axes leave rotation out: an object scaled by 0.5 on a canvas
    // scaled by 2 gives 1 pixel per unit.
    Vec2 ex = node->toCanvas.ApplyVector({1, 0});
    Vec2 ey = node->toCanvas.ApplyVector({0, 1});
    return {ex.Magnitude() * s, ey.Magnitude() * s};
}

}  // namespace engine
