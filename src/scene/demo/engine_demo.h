#pragma once
// `wavehold --demo engine`: one scene that shows the engine's services at work: a
// navigation floor with agents walking around obstacles, a body steered by the
// joystick and the keyboard, an overlap circle, a skeleton figure cycling its clips
// with its events marked and a world-space nameplate, tweens, and an interface with
// buttons, texts, a filled image and a scroll view.

namespace scene::demo {

/// Builds the demonstration scene into the (empty) world.
void BuildEngineDemo();

}  // namespace scene::demo
