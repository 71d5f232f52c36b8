#pragma once
// ScreenScrollCtr: the player drags the main screen's scrollable view up and down
// between two limits. While a popup is open scrolling is locked; the lock is a count, so
// that with two popups open closing one of them leaves the screen locked.
//
// The limits and the drag factor are in world units, as the view was first laid out. On
// an interface element (an object with a rect transform) they are converted to canvas
// units, 100 to a world unit (the 1080 x 1920 canvas spans 10.8 x 19.2 world units), and
// the element's anchored position moves; any other object moves by its world position.

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {
class RectTransform;
}

class ScreenScrollCtr : public engine::Behaviour {
public:
    static constexpr float kCanvasUnitsPerWorldUnit = 100.0f;

    /// The scrolled view (null before it is created).
    static ScreenScrollCtr* ins() { return ins_; }

    float minY = -0.5f;       ///< lowest vertical position, world units
    float maxY = 4.0f;        ///< highest vertical position, world units
    float sensitivity = 0.5f; ///< world units per screen pixel of drag and second of frame

    /// The pointer's screen position in the previous frame (tracked while locked too,
    /// so the view does not jump when the lock ends).
    static inline engine::Vec3 _lastMousePosition{};
    /// The view's position when it was created: its anchored position (canvas units) on
    /// an interface element, else its world position.
    static inline engine::Vec3 _originPosition{};
    /// Scrolling is locked: some lock is held (see SetLockScroll).
    static inline bool _isLock = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// The view's vertical position in world units (an interface element's converted).
    float PositionY() const;

    /// Moves the view back to where it was created (a log line when there is no view).
    static void SetResetPos();
    /// Takes (true) or gives back (false) one lock; scrolling stays locked while any lock
    /// is held. Every popup takes one when it starts opening and gives it back when it
    /// has closed. Giving back more than was taken is ignored.
    static void SetLockScroll(bool isLock);
    /// Locks held now.
    static int LockCount() { return _lockCount; }

    static void ResetStatics();

private:
    void SetPositionY(float worldY);

    engine::RectTransform* _rectTransform = nullptr;  ///< set when the view is an interface element

    static inline ScreenScrollCtr* ins_ = nullptr;
    static inline int _lockCount = 0;
    /// The pointer _lastMousePosition belongs to; a different primary pointer starts afresh.
    static constexpr int kNoPointer = -1000000;
    static inline int _lastPointerId = kNoPointer;
};
