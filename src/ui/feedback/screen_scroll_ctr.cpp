#include "ui/feedback/screen_scroll_ctr.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/time.h"

void ScreenScrollCtr::Awake() {
    ins_ = this;
    _originPosition = transform().position();
    engine::Input::Install();
}

void ScreenScrollCtr::OnDestroy() {
    if (ins_ == this) ins_ = nullptr;
}

void ScreenScrollCtr::Update() {
    const engine::Pointer* p = engine::Input::primaryPointer();
    if (!p || !p->held()) {
        _lastPointerId = kNoPointer;
        return;
    }
    const engine::Vec2 at = p->position;
    const bool fresh = p->pressedThisFrame || p->id != _lastPointerId;
    if (!_isLock && !fresh) {
        // Dragging the finger down raises the view.
        engine::Vec3 pos = transform().position();
        pos.y -= sensitivity * (at.y - _lastMousePosition.y) * engine::Time::deltaTime();
        pos.y = std::clamp(pos.y, minY, maxY);
        transform().SetPosition(pos);
    }
    _lastMousePosition = {at.x, at.y, 0.0f};
    _lastPointerId = p->id;
}

void ScreenScrollCtr::SetResetPos() {
    if (!ins_) {
        engine::Log().warn("ScreenScrollCtr.SetResetPos: there is no scrolled view in the scene");
        return;
    }
    ins_->transform().SetPosition(_originPosition);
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
