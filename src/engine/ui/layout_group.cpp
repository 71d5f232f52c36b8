/*
 * Arranges interface children in rows or columns and fits objects to their content. Enabled groups
 * and fitters register in two lists shared by the whole file, and RunPass sorts them by depth and
 * applies them. Sizes are asked for upwards, a group adding up its children through SizesOf and
 * ElementSizes, while positions and final sizes are handed downwards by Apply. The same pass
 * serves the frame's Late phase and ForceRebuild, which limits it to one subtree.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace engine {

namespace {

// Raw pointers that own nothing: each component adds itself in OnEnable and erases itself in
// OnDisable and again in its destructor, so a destroyed one does not linger here.
std::vector<LayoutGroup*> groups;
std::vector<ContentSizeFitter*> fitters;
bool layoutsInstalled = false;

/// During a pass, the sizes of each group already worked out: [min x, min y, pref x,
/// pref y]. A group's sizes come from its children's, which the pass only ever sets to
/// those same sizes, so they hold for the whole pass (and keep long lists linear).
struct SizeCache {
    std::unordered_map<const LayoutGroup*, std::array<float, 4>> sizes;
};
// Points at a local of the running RunPass and is null outside a pass, when sizes are computed
// anew on every call because children may have changed in between.
SizeCache* passCache = nullptr;

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

/// Horizontal position of the alignment: 0 left, 0.5 centre, 1 right.
float AlignX(ChildAlignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
/// Vertical position measured from the top: 0 upper, 0.5 middle, 1 lower.
float AlignFromTop(ChildAlignment a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

const LayoutElement* ElementOf(const GameObject& o) {
    return o.GetComponent<LayoutElement>();
}

const LayoutGroup* GroupOf(const GameObject& o) {
    auto* g = o.GetComponent<LayoutGroup>();
    // A group on an inactive object does not count, so the element is measured as if it had none.
    return g && o.activeInHierarchy() ? g : nullptr;
}

int Depth(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

bool InSubtree(const GameObject& o, const GameObject& root) {
    // The walk starts at the object itself, so the root belongs to its own subtree and
    // ForceRebuild applies the root's components too.
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

/// Fitters and groups in `filter`'s subtree (or all), parents first, fitter before
/// the group of the same object.
void RunPass(const GameObject* filter) {
    struct Step {
        int depth;
        int kind;  ///< 0 fitter, 1 group
        Component* c;
    };
    std::vector<Step> steps;
    for (ContentSizeFitter* f : fitters)
        if (!filter || InSubtree(f->gameObject(), *filter)) steps.push_back({Depth(f->gameObject()), 0, f});
    for (LayoutGroup* g : groups)
        if (!filter || InSubtree(g->gameObject(), *filter)) steps.push_back({Depth(g->gameObject()), 1, g});
    // Apply reads its object's current rectangle, which the parent's group may have just set, so
    // the parent must go first. On one object the fitter precedes the group, which then arranges
    // its children in the fitted size.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.kind < b.kind;
    });
    SizeCache cache;
    // A pass started from within another gets its own cache, and the outer one is put back
    // afterwards.
    SizeCache* outer = passCache;
    passCache = &cache;
    for (const Step& s : steps) {
        // Tested when the step is reached, not when it was collected.
        if (!s.c->isActiveAndEnabled()) continue;
        if (s.kind == 0) static_cast<ContentSizeFitter*>(s.c)->Apply();
        else static_cast<LayoutGroup*>(s.c)->Apply();
    }
    passCache = outer;
}

}  // namespace

// ---- sizes of elements --------------------------------------------------------------------

namespace {

/// An element's sizes along an axis as a group sees them.
struct ChildSizes {
    // Both ElementSizes and SizesOf return min no greater than preferred; the interpolation and
    // the clamp in LayoutGroup::Apply depend on it.
    float min = 0, preferred = 0, flexible = 0;
};

/// A child's current size inside its group's rectangle (cheaper than walking up).
float SizeIn(const RectTransform& rt, Rect parent, int axis) {
    // Anchors give a share of the parent and sizeDelta adds to it: anchors 0 to 1 in a parent 300
    // wide with sizeDelta -20 make 280.
    return axis == 0 ? (rt.anchorMax.x - rt.anchorMin.x) * parent.w + rt.sizeDelta.x
                     : (rt.anchorMax.y - rt.anchorMin.y) * parent.h + rt.sizeDelta.y;
}

/// Sizes of an element; `parent` is the rectangle it lies in, when the caller knows it.
ChildSizes ElementSizes(const GameObject& o, int axis, const Rect* parent) {
    ChildSizes s;
    const LayoutElement* e = ElementOf(o);
    const LayoutGroup* g = GroupOf(o);
    // Min and preferred are settled separately, so an element may override one and leave the other
    // to its nested group. Zero is a real override; only negative values fall through.
    if (e && Axis(e->minSize, axis) >= 0) s.min = Axis(e->minSize, axis);
    else if (g) s.min = g->MinSize(axis);
    if (e && Axis(e->preferredSize, axis) >= 0) s.preferred = Axis(e->preferredSize, axis);
    else if (g) s.preferred = g->PreferredSize(axis);
    else if (auto* rt = o.GetComponent<RectTransform>()) s.preferred = parent ? SizeIn(*rt, *parent, axis) : Axis(rt->size(), axis);
    // A minimum of 120 with a preferred size of 80 yields 120 for both.
    s.preferred = std::max(s.preferred, s.min);
    if (e && Axis(e->flexibleSize, axis) >= 0) s.flexible = Axis(e->flexibleSize, axis);
    return s;
}

ChildSizes SizesOf(const RectTransform& rt, int axis, bool control, bool forceExpand, const Rect& parent) {
    ChildSizes s;
    if (!control) {
        // A child that keeps its own size takes exactly that.
        s.min = s.preferred = SizeIn(rt, parent, axis);
        // Flexible stays 0 here, so an uncontrolled child gets no share of spare room even when
        // the group force-expands.
        return s;
    }
    s = ElementSizes(rt.gameObject(), axis, &parent);
    // Raises only shares below 1: a child with flexible 3 keeps 3, and one with none gets 1.
    if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

}  // namespace

float LayoutUtility::MinSize(const GameObject& o, int axis) { return ElementSizes(o, axis, nullptr).min; }
float LayoutUtility::PreferredSize(const GameObject& o, int axis) { return ElementSizes(o, axis, nullptr).preferred; }
float LayoutUtility::FlexibleSize(const GameObject& o, int axis) { return ElementSizes(o, axis, nullptr).flexible; }

// ---- layout groups ------------------------------------------------------------------------

void LayoutGroup::Awake() { LayoutRebuilder::Install(); }

void LayoutGroup::OnEnable() {
    // The search prevents a second registration, which would apply the group twice in each pass.
    if (std::find(groups.begin(), groups.end(), this) == groups.end()) groups.push_back(this);
}
void LayoutGroup::OnDisable() { std::erase(groups, this); }
LayoutGroup::~LayoutGroup() { std::erase(groups, this); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (GameObject* child : gameObject().children()) {
        // Tests the child's own switch, so a group under an inactive ancestor can still be
        // measured from its children.
        if (!child->activeSelf() || child->destroyed()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* e = ElementOf(*child); e && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

// Children add up along the main axis, and the largest one counts across it. A vertical group with
// controlled children of preferred heights 40 and 60, spacing 10 and padding 5 above and below
// prefers 100 + 10 + 10 = 120. Nested groups are reached by recursion through SizesOf.
std::array<float, 4> LayoutGroup::ComputeSizes() const {
    std::array<float, 4> out{};
    auto* own = gameObject().GetComponent<RectTransform>();
    Rect ownRect = own ? own->CanvasRect() : Rect{};
    std::vector<RectTransform*> kids = LayoutChildren();
    for (int axis = 0; axis < 2; ++axis) {
        bool control = axis == 0 ? childControlWidth : childControlHeight;
        bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
        float totalMin = 0.0f, totalPref = 0.0f;
        for (RectTransform* rt : kids) {
            ChildSizes s = SizesOf(*rt, axis, control, expand, ownRect);
            if (axis == MainAxis()) {
                totalMin += s.min;
                totalPref += s.preferred;
            } else {
                totalMin = std::max(totalMin, s.min);
                totalPref = std::max(totalPref, s.preferred);
            }
        }
        // Gaps lie only between children, so none or one child adds no spacing; an empty group
        // still measures its padding.
        float gaps = axis == MainAxis() && kids.size() > 1 ? spacing * static_cast<float>(kids.size() - 1) : 0.0f;
        out[static_cast<size_t>(axis)] = totalMin + gaps + pad;
        out[static_cast<size_t>(2 + axis)] = totalPref + gaps + pad;
    }
    return out;
}

float LayoutGroup::MinSize(int axis) const {
    // Inside a pass the first question fills all four numbers, so the other axis and PreferredSize
    // are then answered from the cache.
    if (!passCache) return ComputeSizes()[static_cast<size_t>(axis)];
    auto [it, fresh] = passCache->sizes.try_emplace(this);
    if (fresh) it->second = ComputeSizes();
    return it->second[static_cast<size_t>(axis)];
}

float LayoutGroup::PreferredSize(int axis) const {
    if (!passCache) return ComputeSizes()[static_cast<size_t>(2 + axis)];
    auto [it, fresh] = passCache->sizes.try_emplace(this);
    if (fresh) it->second = ComputeSizes();
    return it->second[static_cast<size_t>(2 + axis)];
}

void LayoutGroup::Apply() {
    auto* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    std::vector<RectTransform*> kids = LayoutChildren();
    // Besides having nothing to place, an empty list would make the unsigned kids.size() - 1 below
    // wrap to a huge number.
    if (kids.empty()) return;
    const Rect ownRect = own->CanvasRect();
    const Vec2 size{ownRect.w, ownRect.h};
    const int main = MainAxis();
    const int cross = 1 - main;

    // Sizes along the main axis: from the minimum towards the preferred size as room
    // allows, then shares of what is left by flexible size.
    bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    float padMainStart = main == 0 ? padding.left : padding.top;
    float padMain = main == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float inner = Axis(size, main) - padMain - spacing * static_cast<float>(kids.size() - 1);
    std::vector<ChildSizes> sizes;
    float totalMin = 0, totalPref = 0, totalFlex = 0;
    for (RectTransform* rt : kids) {
        sizes.push_back(SizesOf(*rt, main, controlMain, expandMain, ownRect));
        totalMin += sizes.back().min;
        totalPref += sizes.back().preferred;
        totalFlex += sizes.back().flexible;
    }
    float toward = 1.0f;
    // Example: minimums 50 and 50, preferred 100 and 150, inner 175 give (175 - 100) / (250 - 100)
    // = 0.5, so the children get 75 and 100. Below the total minimum it clamps to 0 and the
    // children overflow. Equal totals skip the division and keep 1.
    if (totalPref > totalMin) toward = std::clamp((inner - totalMin) / (totalPref - totalMin), 0.0f, 1.0f);
    // Spare room exists only past the total preferred size: inner 330 against 250 leaves 80, which
    // flexible shares 1 and 3 split into 20 and 60.
    float perFlex = inner > totalPref && totalFlex > 0 ? (inner - totalPref) / totalFlex : 0.0f;
    float used = 0.0f;
    std::vector<float> mainSizes;
    for (const ChildSizes& s : sizes) {
        float v = s.min + (s.preferred - s.min) * toward + s.flexible * perFlex;
        mainSizes.push_back(v);
        used += v;
    }
    // Without flexible children the block sits in the group by the alignment.
    float surplus = std::max(0.0f, inner - used);
    float alignMain = main == 0 ? AlignX(childAlignment) : AlignFromTop(childAlignment);
    // With inner 300 and 200 used, a centred block starts 50 after the padding. An overfull block
    // has no surplus, so it starts at the padding and runs over the far end.
    float cursor = padMainStart + surplus * alignMain;

    bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;
    float padCrossStart = cross == 0 ? padding.left : padding.top;
    float padCross = cross == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float crossInner = Axis(size, cross) - padCross;
    float alignCross = cross == 0 ? AlignX(childAlignment) : AlignFromTop(childAlignment);

    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform& rt = *kids[i];
        ChildSizes c = SizesOf(rt, cross, controlCross, expandCross, ownRect);
        // A controlled child takes the room across, held between its minimum and its preferred
        // size, or without that upper limit if flexible. With min 50 and preferred 120, room of
        // 200 gives 120, or 200 when flexible; room of 30 gives 50 either way.
        float crossSize = controlCross
                              ? std::clamp(crossInner, c.min, c.flexible > 0 ? std::max(c.min, crossInner) : c.preferred)
                              : SizeIn(rt, ownRect, cross);
        // Goes negative when the child is larger than the room: 140 in 100, centred, adds -20 and
        // overhangs both sides equally.
        float crossOffset = padCrossStart + (crossInner - crossSize) * alignCross;
        float mainSize = controlMain ? mainSizes[i] : SizeIn(rt, ownRect, main);

        // Children hang from the group's upper-left corner; offsets run right and down.
        float w = main == 0 ? mainSize : crossSize;
        float h = main == 0 ? crossSize : mainSize;
        float left = main == 0 ? cursor : crossOffset;
        float top = main == 0 ? crossOffset : cursor;
        rt.anchorMin = {0, 1};
        rt.anchorMax = {0, 1};
        // With both anchors on one point sizeDelta is the whole size, so w is stored as it is.
        if (main == 0 ? controlMain : controlCross) rt.sizeDelta.x = w;
        if (main == 1 ? controlMain : controlCross) rt.sizeDelta.y = h;
        // anchoredPosition places the pivot, not the corner, and y grows upwards from the top
        // anchor. With a centred pivot, left 10 and w 100 give x 60; top 20 and h 40 give y -40.
        rt.anchoredPosition = {left + rt.pivot.x * w, -(top + (1.0f - rt.pivot.y) * h)};
        cursor += mainSizes[i] + spacing;
    }
}

// ---- content size fitter ------------------------------------------------------------------

void ContentSizeFitter::Awake() { LayoutRebuilder::Install(); }

void ContentSizeFitter::OnEnable() {
    if (std::find(fitters.begin(), fitters.end(), this) == fitters.end()) fitters.push_back(this);
}
void ContentSizeFitter::OnDisable() { std::erase(fitters, this); }
ContentSizeFitter::~ContentSizeFitter() { std::erase(fitters, this); }

void ContentSizeFitter::Apply() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    for (int axis = 0; axis < 2; ++axis) {
        FitMode fit = axis == 0 ? horizontalFit : verticalFit;
        if (fit == FitMode::Unconstrained) continue;
        // Reads this object's own LayoutElement, then its group. With neither, PreferredSize gives
        // back the current size, but MinSize gives 0.
        float v = fit == FitMode::MinSize ? LayoutUtility::MinSize(gameObject(), axis)
                                          : LayoutUtility::PreferredSize(gameObject(), axis);
        rt->SetSizeWithCurrentAnchors(axis, v);
    }
}

// ---- the pass -----------------------------------------------------------------------------

void LayoutRebuilder::Install() {
    // A second registration would run the whole pass twice per frame.
    if (layoutsInstalled) return;
    layoutsInstalled = true;
    World::Get().AddSystem(FramePhase::Late, [] { RebuildAll(); });
}

void LayoutRebuilder::RebuildAll() { RunPass(nullptr); }

// Groups above the root are not applied, so its subtree is laid out within the rectangle those
// last gave it.
void LayoutRebuilder::ForceRebuild(GameObject& root) { RunPass(&root); }

}  // namespace engine
