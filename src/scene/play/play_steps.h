#pragma once
// What the game adds to the play scripts of `wavehold --play`: the buttons that stand
// on the battlefield (the recruit points) as targets, and the developer steps
//
//   give gold N    give gems N    give coins N
//
// which credit the currency through the player data's own operations, so every
// counter and page that shows it refreshes as after a real gain. They are allowed only
// with --dev-tools; a script that uses them without it stops at that line.

#include "engine/play/play_script.h"
#include "engine/play/play_targets.h"

namespace scene {

/// The developer steps; with `devTools` false they are refused, naming the flag.
engine::PlayStepTable DevPlaySteps(bool devTools);

/// The map buttons (objects with a MapTap) of the live world, as targets under the
/// interface: named like their object, at the tap area's centre.
void CollectMapButtons(std::vector<engine::PlayElement>& out);

}  // namespace scene
