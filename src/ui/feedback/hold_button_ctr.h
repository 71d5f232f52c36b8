#pragma once
// HoldButtonCtr: turns the button on its object into a press-and-hold button (the
// upgrade buttons). Pressing clicks once at once; holding on for 0.8 s starts repeated
// clicks every 0.1 s; lifting or sliding off stops them. The toolkit's own click on
// release is held back, so each press gives exactly one click plus the repeats.
//
// A press counts only while the button is interactable: a button the game switched off
// (not enough gold) gives no click at the press, and none of the repeats while it stays
// off. At rest the button keeps the interactable state the game gave it.

#include "engine/game_object.h"
#include "engine/ui/event_handlers.h"

namespace engine {
class Button;
}

class HoldButtonCtr : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerExitHandler {
public:
    float _timeToTrigger = 0.8f;  ///< seconds of holding before the repeats start
    float _interval = 0.1f;       ///< seconds between repeated clicks
    bool _isTrigged = false;      ///< the repeats have started
    bool _buttonPressed = false;  ///< the pointer is down on the button (and counts)
    float _timePress = 0.0f;      ///< real time of the press
    float _lastTimeClick = 0.0f;  ///< real time of the last repeated click

    /// The button on the same object (a log line at creation when there is none).
    engine::Button* button() const { return _button; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    void StopHolding();
    /// Gives the button back the interactable state it had at the release.
    void RestoreButton();

    engine::Button* _button = nullptr;
    bool _holdingBackClick = false;    ///< the button is switched off for the release
    bool _interactableAtRelease = true;
};
