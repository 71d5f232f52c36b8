#pragma once
// A fresh game for a benchmark that plays the real scenes: an empty world, every static
// reset, fixed seeds, the engine's modules, the shipped configuration and a player past
// the first game.

#include "core/dt_ctr.h"
#include "data/client_datas.h"
#include "data/config_json.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/frame_loop.h"
#include "engine/random.h"
#include "engine/tween/tween.h"
#include "engine/world.h"
#include "game/game_statics.h"
#include "support/shipped_config.h"

namespace bench_support {

inline void FreshGame() {
    engine::World::Reset();
    engine::FrameLoop::Reset();
    ResetGameStatics();
    engine::RandomSource::SetRunSeed(42);
    engine::ResetDefaultRandom();
    engine::Tween::Install();
    engine::AnimationModule::Install();
    DTCtr::GC = datajson::ParseGameConfigs(ShippedConfigText());
    DTCtr::BindRoots();
    DTCtr::GD.Ini();
    DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame = false;
}

/// `n` frames of 1/60 s, headless.
inline void StepFrames(int n) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::Step(engine::FrameLoop::kFrameSeconds, false);
}

}  // namespace bench_support
