// Costs of the interface toolkit per frame: hit testing a pointer against a screen of
// rows, routing a held pointer, and laying out a long list.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/frame_loop.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/world.h"

namespace {

using engine::GameObject;

/// A home page: a masked scroll view over `rows` rows of three buttons each, under a
/// popup canvas that is closed.
engine::RectTransform* BuildPage(int rows) {
    // Each call starts from a reset world, so a run with 200 rows does not also carry the rows of
    // the run before it.
    engine::World::Reset();
    engine::Canvas::SetScreenSize({1080, 1920});
    GameObject* canvas = GameObject::Create("canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* view = GameObject::Create("view", canvas);
    auto* vrt = view->AddComponent<engine::RectTransform>();
    vrt->Stretch();
    view->AddComponent<engine::Image>();
    view->AddComponent<engine::RectMask>();
    GameObject* content = GameObject::Create("content", view);
    auto* crt = content->AddComponent<engine::RectTransform>();
    // The content spans the view's full width (x from 0 to 1 with no extra size). Anchors and
    // pivot share y = 1, so that edge stays put while the fitter below changes the height.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 0};
    content->AddComponent<engine::VerticalLayoutGroup>()->spacing = 10;
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
    for (int i = 0; i < rows; ++i) {
        GameObject* row = GameObject::Create("row" + std::to_string(i), content);
        auto* rrt = row->AddComponent<engine::RectTransform>();
        // Ten rows of 200 with nine gaps of 10 need 2090 units, so even the smallest page is
        // longer than the 1920 screen.
        rrt->sizeDelta = {1080, 200};
        row->AddComponent<engine::Image>();
        auto* h = row->AddComponent<engine::HorizontalLayoutGroup>();
        h->spacing = 20;
        h->childForceExpandWidth = true;
        for (int b = 0; b < 3; ++b) {
            GameObject* bt = GameObject::Create("bt", row);
            bt->AddComponent<engine::RectTransform>();
            bt->AddComponent<engine::Image>();
            bt->AddComponent<engine::Button>();
        }
    }
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = crt;
    GameObject* popup = GameObject::Create("popup", canvas);
    popup->AddComponent<engine::Canvas>()->sortingOrder = 5110;
    popup->SetActive(false);
    // Lay the page out once before any timing: BM_RaycastPage asks for no layout itself and needs
    // the rows in their places.
    engine::LayoutRebuilder::RebuildAll();
    return crt;
}

void BM_RaycastPage(benchmark::State& state) {
    BuildPage(static_cast<int>(state.range(0)));
    float y = 0;
    for (auto _ : state) {
        // The pointer moves 37 units a round, so hits and misses on different rows are averaged.
        // It climbs to 1924, the first step past 1900, then returns to 0.
        y = y > 1900 ? 0 : y + 37;
        benchmark::DoNotOptimize(engine::EventSystem::Raycast({540, y}));
    }
    // A row counts as four, itself and its three buttons, so 10 rows give 42.
    state.SetLabel(std::to_string(state.range(0) * 4 + 2) + " elements");
}
BENCHMARK(BM_RaycastPage)->Arg(10)->Arg(50)->Arg(200);

// Nothing changes between rounds, so this times a rebuild of a page that is already laid out.
void BM_LayoutList(benchmark::State& state) {
    BuildPage(static_cast<int>(state.range(0)));
    for (auto _ : state) engine::LayoutRebuilder::RebuildAll();
}
BENCHMARK(BM_LayoutList)->Arg(10)->Arg(50)->Arg(200);

/// A whole frame while a finger drags the list: pump, routing, layout, scrolling.
void BM_FrameWhileDragging(benchmark::State& state) {
    BuildPage(static_cast<int>(state.range(0)));
    // The press gets a frame of its own before the loop, so the timed frames see a pointer already
    // held.
    engine::Input::InjectPointer(0, {540, 900}, true);
    engine::FrameLoop::Step(engine::FrameLoop::kFrameSeconds, false);
    float y = 900;
    for (auto _ : state) {
        // Three units a frame from 900 to 1803, then one jump back to 900 with the pointer still
        // down.
        y = y > 1800 ? 900 : y + 3;
        engine::Input::InjectPointer(0, {540, y}, true);
        engine::FrameLoop::Step(engine::FrameLoop::kFrameSeconds, false);
    }
}
BENCHMARK(BM_FrameWhileDragging)->Arg(10)->Arg(50)->Arg(200);

}  // namespace
