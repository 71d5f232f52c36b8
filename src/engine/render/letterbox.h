#pragma once
// The phone's portrait screen inside a desktop window: the largest rectangle of the
// game's aspect (1080:1920) centred in the window, with bars on the other sides.

#include "engine/math.h"

namespace engine {

/// The game area inside an output of `output` pixels (y down, origin top-left).
Rect LetterboxArea(Vec2 output, Vec2 aspect = {1080.0f, 1920.0f});

/// Maps a window pixel (y down) to the game's screen pixels (origin at the game area's
/// lower-left corner, y up; the game area is `area` in output pixels and the window
/// has `windowToOutput` output pixels per window pixel).
Vec2 WindowToScreen(Vec2 windowPixel, Rect area, float windowToOutput = 1.0f);

}  // namespace engine
