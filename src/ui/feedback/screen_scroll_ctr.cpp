/*
 * Turns the movement of the held primary pointer into a vertical position between two limits,
 * frame by frame. Awake records where the view starts, and SetResetPos writes that back. PositionY
 * and SetPositionY hide the unit of the view, so Update calculates in world units for both kinds
 * of object. Origin, lock count and last pointer are static and outlive a view until ResetStatics
 * runs.
 */
#include "ui/feedback/screen_scroll_ctr.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"

void ScreenScrollCtr::Awake() {
    ins_ = this;
    _rectTransform = gameObject().GetComponent<engine::RectTransform>();
    if (_rectTransform) {
        const engine::Vec2 at = _rectTransform->anchoredPosition;
        _originPosition = {at.x, at.y, 0.0f};
    } else {
        _originPosition = transform().position();
    }
    engine::Input::Install();
}

void ScreenScrollCtr::OnDestroy() {
    if (ins_ == this) ins_ = nullptr;
}

float ScreenScrollCtr::PositionY() const {
    if (_rectTransform) return _rectTransform->anchoredPosition.y / kCanvasUnitsPerWorldUnit;
    return transform().position().y;
}

void ScreenScrollCtr::SetPositionY(float worldY) {
    if (_rectTransform) {
        _rectTransform->anchoredPosition.y = worldY * kCanvasUnitsPerWorldUnit;
        return;
    }
    engine::Vec3 pos = transform().position();
    pos.y = worldY;
    transform().SetPosition(pos);
}

void ScreenScrollCtr::Update() {
    const engine::Pointer* p = engine::Input::primaryPointer();
    // Forgetting the pointer on release makes the next press start afresh, even if it comes with
    // the same id.
    if (!p || !p->held()) {
        _lastPointerId = kNoPointer;
        return;
    }
    const engine::Vec2 at = p->position;
    // In a pointer's first frame the stored position belongs to an earlier touch; measuring from
    // it would make the view jump by the distance between the two.
    const bool fresh = p->pressedThisFrame || p->id != _lastPointerId;
    if (!_isLock && !fresh) {
        // Dragging the finger down raises the view; the move also scales with the
        // frame's duration.
        const float dragged = at.y - _lastMousePosition.y;
        // With a sensitivity of 0.5, a pointer whose y falls by 20 pixels in a frame of 0.02 s
        // raises the view by 0.5 * 20 * 0.02 = 0.2 world units, which is 20 canvas units on an
        // interface element.
        SetPositionY(std::clamp(PositionY() - sensitivity * dragged * engine::Time::deltaTime(), minY, maxY));
    }
    // Followed while locked as well: when the lock ends under a held finger, only the
    // movement from then on counts.
    _lastMousePosition = {at.x, at.y, 0.0f};
    _lastPointerId = p->id;
}

void ScreenScrollCtr::SetResetPos() {
    if (!ins_) {
        engine::Log().warn("ScreenScrollCtr.SetResetPos: there is no scrolled view in the scene");
        return;
    }
    // Written back without conversion, because Awake stored the origin in the view's own unit.
    if (ins_->_rectTransform) ins_->_rectTransform->anchoredPosition = {_originPosition.x, _originPosition.y};
    else ins_->transform().SetPosition(_originPosition);
}

void ScreenScrollCtr::SetLockScroll(bool isLock) {
    if (isLock) ++_lockCount;
    else if (_lockCount > 0) --_lockCount;
    _isLock = _lockCount > 0;
}

void ScreenScrollCtr::ResetStatics() {
    ins_ = nullptr;
    _lastMousePosition = {};
    _originPosition = {};
    _isLock = false;
    _lockCount = 0;
    _lastPointerId = kNoPointer;
}
