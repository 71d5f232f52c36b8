/*
 * Turns a press and a release that both land in the tap circle, clear of the interface, into a
 * click on the object's button, with pressed_ carrying the press from frame to frame.
 */
#include "scene/stages/map_tap.h"

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "util/f_script.h"

bool MapTap::Contains(engine::Vec2 world) const {
    const engine::Vec2 c = transform().position().xy() + offset;
    return (world - c).SqrMagnitude() <= radius * radius;
}

void MapTap::Update() {
    const engine::Pointer* p = engine::Input::primaryPointer();
    const bool overUi = p && engine::EventSystem::IsPointerOverUi(p->id);
    if (engine::Input::PointerDown()) pressed_ = !overUi && Contains(FScript::GetMousePoint());
    if (!engine::Input::PointerUp() || !pressed_) return;
    // Cleared before the checks below, so a release that misses still ends the press.
    pressed_ = false;
    if (overUi || !Contains(FScript::GetMousePoint())) return;
    auto* button = gameObject().GetComponent<engine::Button>();
    if (button && button->interactable) button->onClick.Invoke();
}
