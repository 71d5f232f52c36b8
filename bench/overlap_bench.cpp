// The cost of a circle-overlap query among 300 character colliders on a 20 x 12 stage
// (a boss's stun, a catapult rock, the hero's skill): with the characters standing, and
// with every character moved since the last query (the first query of a frame).

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/world.h"

namespace {

using engine::Vec2;

std::vector<engine::GameObject*> Characters(int count, std::mt19937& rng) {
    std::uniform_real_distribution<float> x(-10.0f, 10.0f), y(-6.0f, 6.0f);
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < count; ++i) {
        auto* o = engine::GameObject::Create("unit");
        o->SetTag(i % 2 ? "Allies" : "Enemie");
        o->transform().SetPosition({x(rng), y(rng), 0.0f});
        o->AddComponent<engine::CircleCollider2D>(0.3f, true);
        out.push_back(o);
    }
    // Stage walls are in the world too.
    engine::GameObject::Create("bounds")->AddComponent<engine::EdgeCollider2D>(
        std::vector<Vec2>{{-10, -6}, {10, -6}, {10, 6}, {-10, 6}}, true);
    return out;
}

void BM_OverlapCircleAmongStanding(benchmark::State& state) {
    engine::World::Reset();
    std::mt19937 rng(3);
    Characters(300, rng);
    std::uniform_real_distribution<float> x(-10.0f, 10.0f), y(-6.0f, 6.0f);
    std::vector<engine::GameObject*> hits;
    size_t found = 0;
    for (auto _ : state) {
        found += engine::Physics2D::OverlapCircle({x(rng), y(rng)}, static_cast<float>(state.range(0)) / 10.0f, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits/query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    engine::World::Reset();
}
BENCHMARK(BM_OverlapCircleAmongStanding)->Arg(10)->Arg(25)->Unit(benchmark::kMicrosecond);  // radius 1.0, 2.5

void BM_OverlapCircleAfterEveryoneMoved(benchmark::State& state) {
    engine::World::Reset();
    std::mt19937 rng(5);
    auto units = Characters(300, rng);
    std::uniform_real_distribution<float> x(-10.0f, 10.0f), y(-6.0f, 6.0f), step(-0.03f, 0.03f);
    std::vector<engine::GameObject*> hits;
    for (auto _ : state) {
        state.PauseTiming();
        for (auto* u : units) u->transform().Translate({step(rng), step(rng), 0.0f});
        state.ResumeTiming();
        engine::Physics2D::OverlapCircle({x(rng), y(rng)}, 1.0f, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    engine::World::Reset();
}
BENCHMARK(BM_OverlapCircleAfterEveryoneMoved)->Unit(benchmark::kMicrosecond);

}  // namespace
