#pragma once
// A scroll view: `content` is dragged inside `viewport` (which carries a RectMask so
// rows outside it are neither drawn nor hit), vertically and/or horizontally. With
// clamping the content never leaves a gap at an edge; with inertia it coasts on after
// the finger lets go and slows down. The mouse wheel scrolls it too.
//
// The scroll position is normalised: 0 shows the bottom (or left) end of the content,
// 1 the top (or right) end. A locked scroll view ignores the player.
//
// Movement runs in the Late phase on real time (popups keep scrolling while the game is
// paused), after the layouts, so the limits follow rows added this frame.

#include <cstdint>

#include "engine/callback_list.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class RectTransform;

enum class ScrollMovement : uint8_t {
    Unrestricted,  ///< the content may go anywhere
    Clamped,       ///< the content stays over the viewport
};

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    RectTransform* content = nullptr;
    /// The visible window; the scroll view's own rectangle when null.
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Clamped;
    bool inertia = true;
    /// Fraction of the speed kept after one second of coasting.
    float decelerationRate = 0.135f;
    /// Canvas units per wheel notch.
    float scrollSensitivity = 60.0f;

    /// The content moved (its normalised position).
    CallbackList<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    /// Canvas units per second the content coasts at.
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    /// A locked view stops at once and ignores drags and the wheel until unlocked.
    void SetLock(bool isLock);
    bool IsLocked() const { return locked_; }
    bool IsDragging() const { return dragging_; }

    /// Coasting and clamping for one frame of `seconds` (the Late phase calls it).
    void Advance(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~ScrollRect() override;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    RectTransform* View() const;
    /// How far the content must move (in layout units) to be back within the limits.
    Vec2 Overshoot(Vec2 contentPosition) const;
    /// Moves the content to this anchoredPosition, on the enabled axes only.
    void SetContentPosition(Vec2 position);
    /// Pointer position in the layout units of the content's parent.
    bool PointerInParent(Vec2 screen, Vec2& out) const;

    bool dragging_ = false;
    bool locked_ = false;
    int dragPointer_ = 0;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 previousPosition_{};
    Vec2 velocity_{};
};

/// Registers the scroll pass in the Late phase, after the layouts (once per run).
void InstallScrollRects();

}  // namespace engine
