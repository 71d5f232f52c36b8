// The cost of moving the battle's crowd: one crowd update (one frame) with 50, 150 and
// 300 agents walking between random points of a 20 x 12 stage with obstacles, and the
// cost of building that stage's navigation mesh.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/game_object.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/world.h"

namespace {

using engine::Vec2;

const std::vector<Vec2> kFloor{{-10, -6}, {10, -6}, {10, 6}, {-10, 6}};
const std::vector<std::vector<Vec2>> kObstacles{
    {{-1.5f, -3}, {1.5f, -3}, {1.5f, 3}, {-1.5f, 3}},          // a wall in the middle
    {{-7, 2}, {-5, 2}, {-5, 4}, {-7, 4}},                      // rocks
    {{5, -4}, {7, -4}, {7, -2}, {5, -2}},
    {{4, 2}, {6, 3.5f}, {4.5f, 5}, {3, 3.5f}},                 // a slanted ruin
    {{-7, -4}, {-4, -4}, {-4, -3}, {-6, -3}, {-6, -1}, {-7, -1}},  // an L-shaped fence
};

Vec2 RandomPoint(std::mt19937& rng) {
    std::uniform_real_distribution<float> x(-9.5f, 9.5f), y(-5.5f, 5.5f);
    for (;;) {
        Vec2 p{x(rng), y(rng)};
        if (engine::NavMesh::FindNearestPoint(p, nullptr)) return p;
    }
}

void BM_CrowdUpdate(benchmark::State& state) {
    engine::World::Reset();
    engine::NavMesh::Build(kFloor, kObstacles);
    std::mt19937 rng(7);
    std::vector<engine::NavAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        auto* o = engine::GameObject::Create("unit");
        Vec2 p = RandomPoint(rng);
        o->transform().SetPosition({p.x, p.y, 0.0f});
        auto* a = o->AddComponent<engine::NavAgent>();
        a->SetSpeed(1.5f + 0.002f * static_cast<float>(i % 100));
        a->SetDestination(RandomPoint(rng));
        agents.push_back(a);
    }
    // Warm up: paths planned, agents under way.
    for (int i = 0; i < 30; ++i) engine::NavCrowd::Update(1.0f / 60.0f);
    for (auto _ : state) {
        // Who has arrived walks on to a new point, as units do when they pick a new target.
        for (engine::NavAgent* a : agents)
            if ((a->position() - a->destination()).SqrMagnitude() < 0.25f) a->SetDestination(RandomPoint(rng));
        engine::NavCrowd::Update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::World::Reset();
}
BENCHMARK(BM_CrowdUpdate)->Arg(50)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

// The game sets every walking unit's destination again each frame (the approach point
// follows its target); most of those calls slide the end of the current path.
void BM_CrowdUpdateChasing(benchmark::State& state) {
    engine::World::Reset();
    engine::NavMesh::Build(kFloor, kObstacles);
    std::mt19937 rng(11);
    std::vector<engine::NavAgent*> agents;
    std::vector<Vec2> targets;
    for (int i = 0; i < state.range(0); ++i) {
        auto* o = engine::GameObject::Create("unit");
        Vec2 p = RandomPoint(rng);
        o->transform().SetPosition({p.x, p.y, 0.0f});
        auto* a = o->AddComponent<engine::NavAgent>();
        a->SetSpeed(1.5f);
        agents.push_back(a);
        targets.push_back(RandomPoint(rng));
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < agents.size(); ++i) {
            // A target strolling round in a small circle.
            const float t = 0.02f * static_cast<float>(frame + static_cast<int>(i));
            agents[i]->SetDestination({targets[i].x + 0.4f * std::cos(t), targets[i].y + 0.4f * std::sin(t)});
        }
        engine::NavCrowd::Update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::World::Reset();
}
BENCHMARK(BM_CrowdUpdateChasing)->Arg(50)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_BuildStageNavMesh(benchmark::State& state) {
    engine::World::Reset();
    for (auto _ : state) benchmark::DoNotOptimize(engine::NavMesh::Build(kFloor, kObstacles));
    state.counters["polygons"] = engine::NavMesh::polygonCount();
    engine::World::Reset();
}
BENCHMARK(BM_BuildStageNavMesh)->Unit(benchmark::kMillisecond);

}  // namespace
