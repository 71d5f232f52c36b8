#pragma once
// The art of the army and knight pages, painted in code: button faces (grey when the
// player cannot pay, green to upgrade, blue to buy with gems, gold to choose a hero),
// panels and portrait frames, the maxed and in-use badges, the arrows, the stat icons
// (attack, health, defence, the next level's arrow) and the heroes' skill icons, small
// and large, under the names the game controller's resources reserve for them.

namespace scene {

/// Registers the sprites once (safe to call again).
void RegisterPageArt();

}  // namespace scene
