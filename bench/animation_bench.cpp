// The per-frame cost of the skeleton animations of a crowded battle.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace {

constexpr const char* kClips = R"({"kinds": {"unit": {
  "idle":   {"length": 1.2, "loop": true},
  "walk":   {"length": 0.8, "loop": true, "events": [{"name": "step", "time": 0.1}, {"name": "step", "time": 0.5}]},
  "attack": {"length": 0.6, "loop": true, "events": [{"name": "atk", "time": 0.35}]},
  "hit":    {"length": 0.25, "loop": false}
}}})";

// `n` skeletons, a third each idling, walking and attacking (with an "atk" listener),
// every tenth with a hit overlay; one frame of 1/60 s per iteration.
void BM_AdvanceSkeletons(benchmark::State& state) {
    engine::World::Reset();
    engine::AnimationLibrary::Get().LoadJson(kClips, "bench");
    const int n = static_cast<int>(state.range(0));
    int hits = 0;
    const char* clips[] = {"idle", "walk", "attack"};
    for (int i = 0; i < n; ++i) {
        auto* s = engine::GameObject::Create("unit")->AddComponent<engine::SkeletonAnimation>("unit");
        auto entry = s->state().SetAnimation(0, clips[i % 3], true);
        entry->Event.Add([&hits](engine::TrackEntry&, const engine::AnimationEvent&) { ++hits; });
        if (i % 10 == 0) s->state().SetAnimation(1, "hit", false);
    }
    for (auto _ : state) {
        engine::AnimationModule::Update(1.0f / 60.0f);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["events/frame"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
    engine::World::Reset();
}
BENCHMARK(BM_AdvanceSkeletons)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// What the character code does every frame: ask what plays and keep it, and switch
// to a one-shot attack with a completion callback now and then.
void BM_SetAnimAndAttackSwitches(benchmark::State& state) {
    engine::World::Reset();
    engine::AnimationLibrary::Get().LoadJson(kClips, "bench");
    std::vector<engine::SkeletonAnimation*> units;
    for (int i = 0; i < 1000; ++i)
        units.push_back(engine::GameObject::Create("unit")->AddComponent<engine::SkeletonAnimation>("unit"));
    int frame = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < units.size(); ++i) {
            engine::AnimationState& st = units[i]->state();
            if ((frame + static_cast<int>(i)) % 60 == 0) {
                auto e = st.SetAnimation(0, "attack", false);
                e->Complete.Add([&st](engine::TrackEntry&) { st.SetAnimation(0, "idle", true); });
            } else if (!st.IsPlaying(0, "attack") && !st.IsPlaying(0, "idle")) {
                st.SetAnimation(0, "idle", true);
            }
        }
        engine::AnimationModule::Update(1.0f / 60.0f);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    engine::World::Reset();
}
BENCHMARK(BM_SetAnimAndAttackSwitches)->Unit(benchmark::kMicrosecond);

}  // namespace
