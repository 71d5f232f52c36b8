/*
 * Pointer events update a press count and a hover flag, from which, with interactable, ApplyTint
 * picks the target graphic's tint. Clicks run onClick separately.
 */
#include "engine/ui/button.h"

#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

void Button::Awake() {
    EventSystem::Install();
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
    // A press does not survive the button being switched off.
    pressCount_ = 0;
    over_ = false;
    ApplyTint();
}

// The switch and colors are plain public fields, so a change to them shows only when the tint is
// applied again here.
void Button::LateUpdate() { ApplyTint(); }

void Button::OnPointerDown(PointerEventData&) {
    ++pressCount_;
    over_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    // Disabling mid-press zeroes the count, so a release arriving after re-enabling must not make
    // it negative.
    if (pressCount_ > 0) --pressCount_;
    ApplyTint();
}

void Button::OnPointerEnter(PointerEventData&) {
    over_ = true;
    ApplyTint();
}

void Button::OnPointerExit(PointerEventData&) {
    over_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::ApplyTint() {
    if (!targetGraphic) return;
    if (!interactable) targetGraphic->tint = disabledColor;
    else if (pressed()) targetGraphic->tint = pressedColor;
    else targetGraphic->tint = normalColor;
}

}  // namespace engine
