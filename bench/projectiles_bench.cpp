// The frame cost of projectiles in flight: 100, 300 and 1000 shots kept in the air
// (arrows, homing arrows, bolts and orbs in turn) at targets standing on the field,
// each spent shot launched again from the pool at once. Drawing excluded; the figure
// is the whole frame (the projectiles' updates, their trails' sampling, the pools).

#include <benchmark/benchmark.h>

#include <vector>

#include "battle/pools/pool_managers_ctr.h"
#include "battle/projectiles/projectile_launch.h"
#include "battle/projectiles/projectile_templates.h"
#include "engine/frame_loop.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "game/g_ctr.h"
#include "scene/pool_scene.h"

namespace {

using Kind = ProjectileLaunch::Kind;

constexpr Kind kKinds[] = {Kind::Arrow, Kind::HomingArrow, Kind::Bolt, Kind::Orb};

struct Shot {
    engine::ObjectRef<> ob;
    engine::GameObject* shooter = nullptr;
    engine::GameObject* target = nullptr;
    Kind kind = Kind::Arrow;
};

engine::GameObject* Launch(const Shot& s) {
    const engine::Vec3 from = s.shooter->transform().position();
    if (!ProjectileLaunch::Launch(static_cast<int>(s.kind), s.shooter, from, s.target, 0.0f, nullptr, 0.0f))
        return nullptr;
    // The pool hands out its earliest free object; the newest active one at the launch point is ours.
    PoolObjName name{};
    ProjectileLaunch::PoolNameOf(static_cast<int>(s.kind), name);
    for (engine::GameObject* ob : PoolManagersCtr::ins()->_commons.Find(name)->objects())
        if (ob->activeSelf() && ob->transform().position() == from) return ob;
    return nullptr;
}

void BM_ProjectilesInFlight(benchmark::State& state) {
    engine::World::Reset();
    engine::FrameLoop::Reset();
    PoolManagersCtr::ResetStatics();
    GCtr::ResetStatics();
    PoolManagersCtr* pools = scene::BuildPoolManager();
    ProjectileTemplates::PlugProjectiles(*pools);

    const int count = static_cast<int>(state.range(0));
    std::vector<Shot> shots(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Shot& s = shots[static_cast<size_t>(i)];
        s.shooter = engine::GameObject::Create("Shooter");
        s.shooter->transform().SetPosition({-3.0f + (i % 40) * 0.05f, -4.0f + (i / 40) * 0.1f, 0.0f});  // one point each
        s.target = engine::GameObject::Create("Target");
        s.target->transform().SetPosition({1.0f + (i % 7) * 0.4f, -3.0f + (i / 7 % 30) * 0.2f, 0.0f});
        s.kind = kKinds[i % 4];
    }
    auto keepInFlight = [&] {
        for (Shot& s : shots)
            if (!s.ob) s.ob = Launch(s);
    };
    keepInFlight();
    for (int i = 0; i < 60; ++i) engine::FrameLoop::Step(engine::FrameLoop::kFrameSeconds, false), keepInFlight();

    for (auto _ : state) {
        engine::FrameLoop::Step(engine::FrameLoop::kFrameSeconds, false);
        state.PauseTiming();
        keepInFlight();
        state.ResumeTiming();
    }
    size_t made = 0;
    for (PoolObjName name : {PoolObjName::C_ArrowCommon, PoolObjName::C_ArrowChaseCommon, PoolObjName::C_ArrowBallista,
                             PoolObjName::C_OrbCommon})
        made += pools->_commons.Find(name)->size();
    state.counters["in_flight"] = static_cast<double>(count);
    state.counters["pooled_objects"] = static_cast<double>(made);
    engine::World::Reset();
    PoolManagersCtr::ResetStatics();
}
BENCHMARK(BM_ProjectilesInFlight)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
