#pragma once
// What the EventSystem tells interface components about a pointer, and the handler
// interfaces a component implements to hear it. A component picks the events it wants
// by deriving from the matching interfaces, next to Component or Behaviour:
//
//   class Knob : public engine::Behaviour, public engine::IPointerDownHandler {
//       void OnPointerDown(engine::PointerEventData& e) override { ... }
//   };

#include "engine/math.h"

namespace engine {

class GameObject;

/// One pointer's gesture, from its press to its release.
struct PointerEventData {
    int pointerId = 0;            ///< Input::kMouseId or a finger's id
    Vec2 position;                ///< logical screen pixels, lower-left origin, y up
    Vec2 delta;                   ///< movement this frame, screen pixels
    Vec2 pressPosition;
    Vec2 scrollDelta;             ///< wheel notches, for scroll events
    GameObject* pointerEnter = nullptr;   ///< the element under the pointer now
    GameObject* pointerPress = nullptr;   ///< the object that took the press
    GameObject* pointerDrag = nullptr;    ///< the object that takes the drag
    bool dragging = false;
    /// Still a click if released over the pressed object (a drag cancels it).
    bool eligibleForClick = false;
    /// A drag handler may clear it (in OnInitializePotentialDrag) to follow the
    /// pointer from its first movement instead of after the drag threshold.
    bool useDragThreshold = true;
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
/// Released over the object that took the press, without a drag in between.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
/// At the press, on the object that would take a drag.
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
/// The mouse wheel turned over the object.
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace engine
