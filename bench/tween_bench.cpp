// The cost of tweens: starting a popup's or a fly-out's worth, and advancing many.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace {

// `n` running tweens (moves, scales and fades with back easings); one frame per iteration.
// The tweens are long enough never to end during the run.
void BM_AdvanceTweens(benchmark::State& state) {
    engine::World::Reset();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; i += 3) {
        engine::GameObject* o = engine::GameObject::Create("piece");
        auto* group = o->AddComponent<engine::CanvasGroup>();
        engine::Tween::Move(o->transform(), {5, 5, 0}, 1e6f).SetEase(engine::Ease::OutBack);
        engine::Tween::Scale(o->transform(), 0.2f, 1e6f).SetEase(engine::Ease::InBack);
        engine::Tween::Fade(*group, 0.0f, 1e6f).SetRealtime();
    }
    for (auto _ : state) engine::Tween::Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
    engine::World::Reset();
}
BENCHMARK(BM_AdvanceTweens)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Twenty fly-out pieces: each starts a scale and a move with a completion, plays them
// out to the end (0.3 s) and is started again.
void BM_TwentyPieceFlyOut(benchmark::State& state) {
    engine::World::Reset();
    std::vector<engine::GameObject*> pieces;
    for (int i = 0; i < 20; ++i) pieces.push_back(engine::GameObject::Create("coin"));
    int arrived = 0;
    for (auto _ : state) {
        for (engine::GameObject* p : pieces) {
            engine::Tween::Scale(p->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
            engine::Tween::Move(p->transform(), {1, 2, 0}, 0.3f).SetEase(engine::Ease::OutBack).OnComplete([&] {
                ++arrived;
            });
        }
        for (int f = 0; f < 18; ++f) engine::Tween::Update(1.0f / 60.0f, 1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(arrived);
    state.SetItemsProcessed(state.iterations() * 40);
    engine::World::Reset();
}
BENCHMARK(BM_TwentyPieceFlyOut)->Unit(benchmark::kMicrosecond);

}  // namespace
