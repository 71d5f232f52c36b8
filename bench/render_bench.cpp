// The cost of drawing one frame: 300 posed knights and the full demo interface, through
// the software SDL renderer into a 540 x 960 offscreen window, and through the null
// back end (building the shapes without putting pixels anywhere).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/animation/animation_library.h"
#include "engine/camera/camera.h"
#include "engine/frame_loop.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/null_target.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/window.h"
#include "engine/world.h"
#include "scene/demo/demo_art.h"
#include "scene/demo/demo_interface.h"

namespace {

using namespace engine;

constexpr int kFigures = 300;

/// 300 knights in a 20 x 15 crowd, each in a different clip and moment, and the
/// demo's interface over them.
void BuildCrowd() {
    World::Reset();
    scene::demo::RegisterDemoSprites();
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 8.0f;
    const char* clips[] = {"idle", "walk", "run", "attack", "hit"};
    for (int i = 0; i < kFigures; ++i) {
        auto* o = GameObject::Create("Knight");
        float x = -4.2f + (i % 20) * 0.44f, y = -6.5f + (i / 20) * 0.9f;
        o->transform().SetPosition({x, y, 0});
        auto* f = o->AddComponent<FigureRenderer>();
        f->sortingOrder = static_cast<int>(500 - 100 * y);
        f->flipX = i % 2 == 1;
        std::string clip = clips[i % 5];
        float t = (i % 7) * 0.1f;
        Color armour{0.2f + 0.002f * i, 0.4f, 0.8f, 1};
        f->draw = [clip, t, armour](Painter& p, const FigureRenderer&) { scene::demo::PaintKnight(p, clip, t, 0.8f, armour); };
    }
    scene::demo::DemoInterface ui = scene::demo::BuildDemoInterface();
    for (int i = 0; i < 12; ++i) scene::demo::AddLogLine(ui, "Wave " + std::to_string(i) + " held");
    ui.status->text = "Frame 1234   time scale 1.0\n\"atk\" events 17   tweens 4";
    ui.clipLabel->text = "Clip \"attack\"  0.31 / 0.60 s";
    ui.clipBar->fillAmount = 0.5f;
    ui.cooldown->fillAmount = 0.4f;
    FrameLoop::Step();  // lay the interface out once
}

void BM_DrawFrameSdlSoftware540x960(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.offscreen = true;
    options.width = 540;
    options.height = 960;
    std::string error;
    auto window = Window::Open(options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    BuildCrowd();
    Painter& painter = window->painter();
    for (auto _ : state) {
        window->BeginFrame();
        Renderer::DrawScene(painter, window->gameArea());
        window->EndFrame();
        window->FinishDrawing();  // the renderer queues its work: time it being done
    }
    state.counters["triangle batches"] = painter.counts().triangles;
    state.counters["vertices"] = painter.counts().vertices;
    state.counters["text lines"] = painter.counts().texts;
    World::Reset();
}
BENCHMARK(BM_DrawFrameSdlSoftware540x960)->Unit(benchmark::kMillisecond);

void BM_DrawFrameNullBackEnd(benchmark::State& state) {
    BuildCrowd();
    NullRenderTarget target({540, 960});
    for (auto _ : state) {
        target.BeginFrame();
        Renderer::DrawScene(target.painter(), target.gameArea());
    }
    state.counters["triangle batches"] = target.painter().counts().triangles;
    state.counters["vertices"] = target.painter().counts().vertices;
    World::Reset();
}
BENCHMARK(BM_DrawFrameNullBackEnd)->Unit(benchmark::kMillisecond);

}  // namespace
