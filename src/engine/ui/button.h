#pragma once
// A button: click listeners that run when the pointer is released over the same button
// that took the press, an interactable switch, and a tint of its target graphic while
// it is pressed (or dimmed while it is not interactable).

#include "engine/callback_list.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class Graphic;

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
public:
    /// Clicks only reach the listeners while this is set (the press and the tint still
    /// follow the pointer, so a hold control can switch it during a press).
    bool interactable = true;
    /// The graphic that shows the state; the Graphic on the button's object by default.
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    CallbackList<> onClick;

    /// Whether a pointer is down on the button and still over it.
    bool pressed() const { return pressCount_ > 0 && over_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void ApplyTint();

    int pressCount_ = 0;  ///< pointers down on the button
    bool over_ = false;
};

}  // namespace engine
