#pragma once
// The value-bar demonstration scene: four knights whose health bars lose and gain
// health with their trails, and coins, gold and gems flying from them to the counters
// of a top bar (wavehold --demo bars).

namespace scene::demo {

void BuildBarsDemo();

}  // namespace scene::demo
