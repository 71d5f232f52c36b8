#pragma once
// The main controller's scene object: the game clock's per-frame step and the
// listener of the platform's focus, background and termination events.

class MCtr;

namespace scene {

/// Creates the "MainController" object with its MCtr (the interface tree links its
/// canvases and processing panel when it is built).
MCtr* BuildMainController();

}  // namespace scene
