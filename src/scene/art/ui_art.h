#pragma once
// The home screen's own art, painted in code: the tab bar's panels and marker, the tab
// icons, the padlock and the home backdrop. Tintable shapes ("ui/...") are painted in
// light greys, so the colour of the image gives them their hue.

namespace scene {

/// Registers the sprites once (safe to call again).
void RegisterInterfaceArt();

}  // namespace scene
