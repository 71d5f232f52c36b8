/*
 * Moves a content rectangle under a view by drag, wheel, coasting or a normalised position. Every
 * one of these ends in SetContentPosition, which filters the axes, applies the clamp measured by
 * Overshoot and reports a change. Dragging sets the position directly from the pointer, while
 * Advance, run once a frame for each enabled view, measures the speed during the drag and spends
 * it afterwards. Awake installs the shared frame pass, and OnEnable and OnDisable decide which
 * views it reaches.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"
#include "engine/world.h"

namespace engine {

namespace {

std::vector<ScrollRect*> scrollRects;
bool installed = false;

/// Speeds below this (canvas units per second) stop the coasting.
constexpr float kRestSpeed = 1.0f;

}  // namespace

void InstallScrollRects() {
    if (installed) return;
    installed = true;
    LayoutRebuilder::Install();
    World::Get().AddSystem(FramePhase::Late, [] {
        // A value callback fired inside Advance can enable, disable or destroy scroll views. The
        // copy keeps this loop's iterators valid, and the lookup skips a view that has left the
        // list.
        std::vector<ScrollRect*> copy = scrollRects;
        for (ScrollRect* s : copy)
            if (std::find(scrollRects.begin(), scrollRects.end(), s) != scrollRects.end())
                s->Advance(Time::unscaledDeltaTime());
    });
}

void ScrollRect::Awake() {
    EventSystem::Install();
    InstallScrollRects();
}

void ScrollRect::OnEnable() {
    if (std::find(scrollRects.begin(), scrollRects.end(), this) == scrollRects.end()) scrollRects.push_back(this);
}

void ScrollRect::OnDisable() {
    std::erase(scrollRects, this);
    dragging_ = false;
    velocity_ = {};
}

ScrollRect::~ScrollRect() { std::erase(scrollRects, this); }

RectTransform* ScrollRect::View() const {
    return viewport ? viewport : gameObject().GetComponent<RectTransform>();
}

Vec2 ScrollRect::Overshoot(Vec2 contentPosition) const {
    RectTransform* view = View();
    if (!content || !view) return {};
    Rect v = view->CanvasRect();
    // CanvasRect reads the live anchoredPosition, so the trial position is set just long enough to
    // measure it and then put back.
    Vec2 saved = content->anchoredPosition;
    content->anchoredPosition = contentPosition;
    Rect c = content->CanvasRect();
    content->anchoredPosition = saved;
    Vec2 fix;
    auto axis = [](float vMin, float vSize, float cMin, float cSize, float pivot) {
        // Content smaller than the view stays where its pivot puts it, within the view.
        float excess = vSize - cSize;
        if (excess > 0) {
            // Treats small content as filling the view: in a view from 0 to 500, content of 300 at
            // 200 with pivot 1 becomes 0 to 500 and needs no fix.
            cMin -= excess * pivot;
            cSize = vSize;
        }
        if (cMin > vMin) return vMin - cMin;                        // gap at the low edge
        if (cMin + cSize < vMin + vSize) return vMin + vSize - (cMin + cSize);  // gap at the high edge
        return 0.0f;
    };
    fix.x = axis(v.x, v.w, c.x, c.w, content->pivot.x);
    fix.y = axis(v.y, v.h, c.y, c.h, content->pivot.y);
    return fix;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    if (!content) return;
    Vec2 p = content->anchoredPosition;
    if (horizontal) p.x = position.x;
    if (vertical) p.y = position.y;
    if (movementType == ScrollMovement::Clamped) {
        Vec2 fix = Overshoot(p);
        if (horizontal) p.x += fix.x;
        if (vertical) p.y += fix.y;
    }
    // Advance comes here on frames without a drag, so content at rest must leave without firing
    // the callbacks.
    if (p == content->anchoredPosition) return;
    content->anchoredPosition = p;
    onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
    RectTransform* view = View();
    if (!content || !view) return {};
    Rect v = view->CanvasRect();
    Rect c = content->CanvasRect();
    auto axis = [](float vMin, float vSize, float cMin, float cSize) {
        float range = cSize - vSize;
        // Content that fits has no range to divide by, so it reads as one end or the other.
        if (range <= 0.0f) return vMin > cMin ? 1.0f : 0.0f;
        return (vMin - cMin) / range;
    };
    return {axis(v.x, v.w, c.x, c.w), axis(v.y, v.h, c.y, c.h)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    RectTransform* view = View();
    if (!content || !view) return;
    Rect v = view->CanvasRect();
    Rect c = content->CanvasRect();
    Vec2 p = content->anchoredPosition;
    // Moving the content by d moves its rectangle by d.
    auto axis = [](float target, float vMin, float vSize, float cMin, float cSize) {
        float range = cSize - vSize;
        if (range <= 0.0f) return 0.0f;
        // With a view from 0 to 500 and content 1500 long, the range is 1000: target 1 wants the
        // low edge at -1000, which shows the top, and target 0 wants it at 0.
        float wantMin = vMin - std::clamp(target, 0.0f, 1.0f) * range;
        return wantMin - cMin;
    };
    p.x += axis(position.x, v.x, v.w, c.x, c.w);
    p.y += axis(position.y, v.y, v.h, c.y, c.h);
    velocity_ = {};
    SetContentPosition(p);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::SetLock(bool isLock) {
    locked_ = isLock;
    if (isLock) {
        dragging_ = false;
        velocity_ = {};
    }
}

bool ScrollRect::PointerInParent(Vec2 screen, Vec2& out) const {
    if (!content || !content->gameObject().parent()) return false;
    // The parent's layout units are those of anchoredPosition, and they do not shift as the
    // content itself moves.
    std::optional<Vec2> p = UiTree::ScreenToLayout(*content->gameObject().parent(), screen);
    if (!p) return false;
    out = *p;
    return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A touch stops the coasting, as a finger on a spinning list would.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (locked_ || !content || dragging_) return;
    // Measured from the press, so the threshold's movement is not lost.
    if (!PointerInParent(e.pressPosition, pointerStart_)) return;
    dragging_ = true;
    dragPointer_ = e.pointerId;
    contentStart_ = content->anchoredPosition;
    previousPosition_ = contentStart_;
    velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (locked_ || !dragging_ || e.pointerId != dragPointer_) return;
    Vec2 now;
    if (!PointerInParent(e.position, now)) return;
    // Worked out from the start of the drag rather than added step by step, so a pointer that
    // overran a clamped edge must come back the same distance before the content moves.
    SetContentPosition(contentStart_ + (now - pointerStart_));
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (locked_ || !content) return;
    Vec2 d = e.scrollDelta;
    // A wheel turns a list that only goes sideways.
    if (!vertical && horizontal && d.x == 0.0f) d.x = d.y;
    // Wheel away from the player shows what is above: the content moves down.
    Vec2 move{-d.x * scrollSensitivity, -d.y * scrollSensitivity};
    velocity_ = {};
    SetContentPosition(content->anchoredPosition + move);
}

void ScrollRect::Advance(float seconds) {
    if (!content || seconds <= 0.0f) return;
    if (dragging_) {
        // Follow the finger's speed, smoothed, for the coast after release.
        Vec2 now = content->anchoredPosition;
        Vec2 speed = (now - previousPosition_) / seconds;
        // A 0.02 second frame takes a fifth of the gap to the new speed; frames of 0.1 seconds or
        // longer take it whole.
        float k = std::min(1.0f, seconds * 10.0f);
        velocity_ = velocity_ + (speed - velocity_) * k;
        previousPosition_ = now;
        if (!inertia) velocity_ = {};
        return;
    }
    if (locked_) velocity_ = {};
    Vec2 p = content->anchoredPosition;
    if (inertia && velocity_.SqrMagnitude() > 0.0f) {
        p += velocity_ * seconds;
        // The power of the elapsed time makes the decay independent of frame rate: at 0.135, a
        // speed of 1000 is 135 after one second, in however many steps.
        velocity_ = velocity_ * std::pow(decelerationRate, seconds);
        if (velocity_.Magnitude() < kRestSpeed) velocity_ = {};
    }
    if (movementType == ScrollMovement::Clamped) {
        Vec2 fix = Overshoot(p);
        // Coasting into an edge stops there.
        if (horizontal && fix.x != 0.0f) velocity_.x = 0.0f;
        if (vertical && fix.y != 0.0f) velocity_.y = 0.0f;
    }
    if (!horizontal) velocity_.x = 0.0f;
    if (!vertical) velocity_.y = 0.0f;
    // Runs even without speed, so clamped content is pulled back when its size or the view
    // changes.
    SetContentPosition(p);
}

}  // namespace engine
