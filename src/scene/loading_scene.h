#pragma once
// Builds the loading screen: a canvas with the title, the progress bar and its texts,
// the loading controller and its driver.

class LCtr;

namespace scene {

/// Creates the loading scene objects and returns the loading controller (not started yet).
LCtr* BuildLoadingScene();

}  // namespace scene
