#include "ui/feedback/hold_button_ctr.h"

#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "scene/scene_file.h"

namespace {
float RealNow() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }
}  // namespace

void HoldButtonCtr::Awake() {
    _button = gameObject().GetComponent<engine::Button>();
    if (!_button)
        engine::Log().error("HoldButtonCtr: {} has no button to hold", scene::DescribeElement(gameObject()));
}

void HoldButtonCtr::OnPointerDown(engine::PointerEventData&) {
    // A release held back in this same frame is over: the new press starts from the
    // button's own state.
    RestoreButton();
    if (!_button || !_button->interactable) return;
    _buttonPressed = true;
    _isTrigged = false;
    _timePress = RealNow();
    _button->onClick.Invoke();
}

void HoldButtonCtr::Update() {
    RestoreButton();
    if (!_buttonPressed || !_button) return;
    const float now = RealNow();
    if (_isTrigged) {
        // A button the game switched off meanwhile (the gold ran out) stops clicking.
        if (now - _lastTimeClick > _interval && _button->interactable) {
            _button->onClick.Invoke();
            _lastTimeClick = now;
        }
    } else if (now - _timePress > _timeToTrigger) {
        _isTrigged = true;  // the first repeat follows in the next frame
    }
}

void HoldButtonCtr::OnPointerUp(engine::PointerEventData&) {
    StopHolding();
    if (!_button || _holdingBackClick) return;
    // The toolkit decides the click right after every handler heard the release: a
    // button switched off now does not click. It is switched on again before this
    // frame's updates are over, so it never shows as disabled.
    _interactableAtRelease = _button->interactable;
    _button->interactable = false;
    _holdingBackClick = true;
}

void HoldButtonCtr::OnPointerExit(engine::PointerEventData&) { StopHolding(); }

void HoldButtonCtr::OnDisable() {
    StopHolding();
    RestoreButton();
}

void HoldButtonCtr::StopHolding() {
    _buttonPressed = false;
    _isTrigged = false;
}

void HoldButtonCtr::RestoreButton() {
    if (!_holdingBackClick) return;
    _holdingBackClick = false;
    if (_button) _button->interactable = _interactableAtRelease;
}
