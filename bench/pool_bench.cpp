// The cost of handing out and returning pooled battle objects of one kind.

#include <benchmark/benchmark.h>

#include <vector>

#include "battle/pools/pool_managers_ctr.h"
#include "engine/world.h"
#include "scene/pool_scene.h"

namespace {

// Hands out 1,000 arrows from a warm pool (all already made), then returns them.
void BM_HandOutAndReturn1000(benchmark::State& state) {
    engine::World::Reset();
    scene::BuildPoolManager();
    std::vector<engine::GameObject*> out(1000);
    // Warm the pool so the loop measures reuse, not creation.
    for (auto& o : out) o = PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_ArrowCommon, {0, 0});
    for (auto* o : out) o->SetActive(false);
    for (auto _ : state) {
        for (auto& o : out) o = PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_ArrowCommon, {1, 2});
        for (auto* o : out) o->SetActive(false);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    engine::World::Reset();
}
BENCHMARK(BM_HandOutAndReturn1000)->Unit(benchmark::kMicrosecond);

// The same with ResetAllPool returning them, as a cleared battle does.
void BM_HandOut1000AndResetAllPool(benchmark::State& state) {
    engine::World::Reset();
    scene::BuildPoolManager();
    for (int i = 0; i < 1000; ++i) PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_ArrowCommon, {0, 0});
    PoolManagersCtr::ResetAllPool();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_ArrowCommon, {1, 2}));
        PoolManagersCtr::ResetAllPool();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    engine::World::Reset();
}
BENCHMARK(BM_HandOut1000AndResetAllPool)->Unit(benchmark::kMicrosecond);

// Making 1,000 new objects from the template (an empty pool growing).
void BM_Grow1000(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::World::Reset();
        scene::BuildPoolManager();
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_ArrowCommon, {1, 2}));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    engine::World::Reset();
}
BENCHMARK(BM_Grow1000)->Unit(benchmark::kMicrosecond);

}  // namespace
