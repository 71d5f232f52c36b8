#pragma once
// The home screen of a fresh game with the shipped configuration, for the benchmarks
// that draw it: a 540 x 960 offscreen window through the software SDL renderer, the
// game built as it opens after the first battle, frames stepped on the fixed clock.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/dt_ctr.h"
#include "engine/frame_loop.h"
#include "engine/game_object.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/world.h"
#include "scene/main_ui_scene.h"
#include "support/fresh_game.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/ui_ctr.h"

namespace bench_support {

/// The home screen on the battle tab, as the game opens it after the first battle.
inline scene::MainUi BuildHome() {
    FreshGame();
    engine::GameObject::Create("Audio")->AddComponent<AudioCtr>();
    scene::MainUi ui = scene::BuildMainUi([] {});
    UiCtr::Ini();
    StepFrames(30);  // the page-change flash has faded
    return ui;
}

/// The benchmark's window: 540 x 960 off screen; null (and the benchmark skipped) when
/// no window can be opened.
inline std::unique_ptr<engine::Window> OpenBenchWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowOptions options;
    options.offscreen = true;
    options.width = 540;
    options.height = 960;
    std::string error;
    auto window = engine::Window::Open(options, error);
    if (!window) state.SkipWithError(error.c_str());
    return window;
}

/// Draws the scene as it stands into the window, to the end: the renderer queues its
/// work until the frame is shown, so the frame is finished before anyone reads a clock.
inline void DrawFrame(engine::Window& window) {
    window.BeginFrame();
    engine::Renderer::DrawScene(window.painter(), window.gameArea());
    window.EndFrame();
    window.FinishDrawing();
}

/// What the last frame drew, as the benchmark's counters.
inline void CountDrawn(benchmark::State& state, engine::Window& window) {
    const auto& drawn = engine::Renderer::lastFrame();
    state.counters["screen canvases"] = drawn.screenCanvases;
    state.counters["world drawables"] = drawn.worldDrawables;
    state.counters["text lines"] = window.painter().counts().texts;
}

inline void EndGame() {
    engine::World::Reset();
    ResetGameStatics();
}

}  // namespace bench_support
