#pragma once
// The battle HUD's art, painted in code: the coin, gold and gem icons (also worn by the
// pieces that fly to the top bar), the four heroes' skill icons, the two looks of the
// rally button, the skill button's faces, the joystick's ring and knob, the settings
// gear and the small icons of the living counts.

namespace scene {

/// The three currency icons ("icon/coin", "icon/gold", "icon/gem"); safe to call again.
void RegisterCurrencyIcons();
/// Every sprite of the HUD, the currency icons included; safe to call again.
void RegisterHudArt();

}  // namespace scene
