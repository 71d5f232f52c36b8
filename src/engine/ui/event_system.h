#pragma once
// The EventSystem routes the pointer to the interface, in the Input phase right after
// the input pump. Every interface component gets its pointer events from here.
//
// Hits follow the order of UiTree (canvases by sorting order, later children on top):
// the topmost element whose Graphic catches rays (`raycastTarget`) and contains the
// point, inside every RectMask above it, under CanvasGroups that all block rays, takes
// the pointer. An element under a CanvasGroup that is not interactable still takes the
// pointer (it is drawn over what lies below) but passes no event to its subtree. A
// full-screen background image therefore blocks everything under it.
//
// An event goes to the hit object or, when it has no handler for it, to the nearest
// parent that has one (all handlers of that event on that object hear it). Per pointer:
//   press    - PointerDown; the object that took it is the press object; the object that
//              would take a drag hears InitializePotentialDrag;
//   moving   - PointerEnter/PointerExit as the pointer crosses elements; once it has
//              moved beyond the drag threshold, BeginDrag and then Drag each frame; a
//              drag taken by another object than the press object ends the press
//              (PointerUp to it, no click);
//   release  - PointerUp to the press object, PointerClick when the pointer is still over
//              it, EndDrag, and PointerExit for everything it was over.
// Every handler of the release hears PointerUp before the click is decided, so a handler
// may still switch a button off. Hover is tracked while a pointer is down. The mouse
// wheel sends Scroll to the object under the mouse. Only screen-space canvases take
// the pointer (world-space ones show health bars and names).

#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class Canvas;
class GameObject;

struct UiRaycastHit {
    GameObject* object = nullptr;  ///< the element whose graphic was hit
    Canvas* canvas = nullptr;
    bool interactable = true;      ///< false under a non-interactable CanvasGroup
};

class EventSystem {
public:
    /// Movement in screen pixels before a press becomes a drag.
    static constexpr float kDefaultDragThreshold = 10.0f;

    /// Installs the input pump and then the routing (once per run).
    static void Install();
    /// Routes this frame's pointers; the Input phase calls it after the pump.
    static void Process();
    /// Drops every gesture in progress (for tests and World::Reset).
    static void Reset();

    /// The topmost element at a screen point, or nullopt when nothing catches it.
    static std::optional<UiRaycastHit> Raycast(Vec2 screen);
    /// Whether the pointer with this id is over an element of the interface (the battle
    /// ignores taps that the interface took).
    static bool IsPointerOverUi(int pointerId);

    static float dragThreshold() { return dragThreshold_; }
    static void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

private:
    static inline float dragThreshold_ = kDefaultDragThreshold;
};

}  // namespace engine
