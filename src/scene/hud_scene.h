#pragma once
// The battle HUD's parts that the scene files cannot describe: the "show" pop of the
// currency amounts and of the wave countdown, and the on-screen joystick on its touch
// area. Added to the loaded interface before the interface controller attaches to it.

namespace engine {
class GameObject;
}

namespace scene {

/// Registers the HUD's art and dresses the bars under `gameCanvas` ("BoxTop/UiTop",
/// "BoxBottom/UiBottom"). Throws SceneFileError naming a missing element.
void DressHud(engine::GameObject& gameCanvas);

}  // namespace scene
