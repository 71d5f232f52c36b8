#pragma once
// The art of the battle and store pages and their popups, painted in code: the stage
// thumbnails (each drawn from the stage's own ground, doors and scenery; the sixth, the
// stage still to come, under mist), the wave-gift points (a closed chest while the wave
// is ahead, an open one once it is reached), the ready marker, and the offers' pictures
// (free gems, the three packs, a gem pouch and a gem chest).

namespace scene {

/// Registers the sprites once (safe to call again).
void RegisterStoreArt();

}  // namespace scene
