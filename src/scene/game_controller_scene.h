#pragma once
// The game controller's part of the game scene: the utility library's object, the game
// controller, the music and sound player, the pool manager and the battle camera.

class GCtr;

namespace scene {

/// Creates "GameController" (FScript, GCtr), "Audio" (AudioCtr), "PoolManagers" and
/// "BattleCamera" (the main camera with vcCtr) and returns the game controller.
GCtr* BuildGameController();

}  // namespace scene
