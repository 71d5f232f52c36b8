#pragma once
// Pointer work on interface elements for tests, on the game's own input path: presses,
// moves and releases are injected and take effect at the next frame.

#include "engine/game_object.h"
#include "engine/math.h"

namespace testing_support {

/// The centre of an active element's drawn rectangle, in screen pixels (a test failure
/// and the origin when the element is not drawn).
engine::Vec2 CentreOf(engine::GameObject& element);

/// Presses pointer 0 at `p` (or moves it there while it is down), one frame.
void PointerDownAt(engine::Vec2 p);
/// Releases pointer 0 at `p`, one frame.
void PointerUpAt(engine::Vec2 p);
/// Press, one frame, release, one frame.
void TapAt(engine::Vec2 p);
void Tap(engine::GameObject& element);

}  // namespace testing_support
