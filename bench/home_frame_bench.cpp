// The cost of drawing one frame of the home screen (tab bar, page, top and bottom bar
// places), alone and with the confirmation dialog open over it, through the software
// SDL renderer into a 540 x 960 offscreen window, next to a frame of a running stage-1
// battle drawn the same way. Only the drawing is timed: the frames' logic runs before
// the loop.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "battle/main_games_ctr.h"
#include "core/dt_ctr.h"
#include "core/m_ctr.h"
#include "data/config_json.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/app_folder.h"
#include "engine/frame_loop.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/tween/tween.h"
#include "engine/world.h"
#include "game/game_statics.h"
#include "scene/battle_scene.h"
#include "scene/main_controller_scene.h"
#include "scene/main_ui_scene.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/ui_ctr.h"
#include "ui/popups/p_confirm_ctr.h"
#include "support/fresh_game.h"

namespace {

using bench_support::FreshGame;
using bench_support::StepFrames;

/// The home screen on the battle tab, as the game opens it after the first battle.
void BuildHome() {
    FreshGame();
    engine::GameObject::Create("Audio")->AddComponent<AudioCtr>();
    scene::BuildMainUi([] {});
    UiCtr::Ini();
    StepFrames(30);  // the page-change flash has faded
}

/// The same with the confirmation dialog fully open over the page.
void BuildHomeWithPopup() {
    BuildHome();
    PConfirmCtr::Show(true, 0);
    StepFrames(40);  // past the opening, which runs on real time
}

/// Stage 1 a few seconds in: the army of the first coins against the first wave.
void BuildBattle() {
    FreshGame();
    engine::GameObject::Create("Audio")->AddComponent<AudioCtr>();
    scene::BuildBattleScene();
    MCtr::isPlayGame = true;
    MainGamesCtr::Ini();
    DTCtr::GD.BattlePage.Stages.StageCurrent = 0;
    MainGamesCtr::PlayBattle();
    scene::RecruitUnits(ArmyType::Swordman, 4);
    StepFrames(60 * 8);
}

void DrawLoop(benchmark::State& state, void (*build)()) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowOptions options;
    options.offscreen = true;
    options.width = 540;
    options.height = 960;
    std::string error;
    auto window = engine::Window::Open(options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    build();
    engine::Painter& painter = window->painter();
    for (auto _ : state) {
        window->BeginFrame();
        engine::Renderer::DrawScene(painter, window->gameArea());
        window->EndFrame();
        window->FinishDrawing();  // the renderer queues its work: time it being done
    }
    const auto& drawn = engine::Renderer::lastFrame();
    state.counters["screen canvases"] = drawn.screenCanvases;
    state.counters["world drawables"] = drawn.worldDrawables;
    state.counters["text lines"] = painter.counts().texts;
    engine::World::Reset();
    ResetGameStatics();
}

void BM_DrawHomeFrame540x960(benchmark::State& state) { DrawLoop(state, BuildHome); }
BENCHMARK(BM_DrawHomeFrame540x960)->Unit(benchmark::kMillisecond);

void BM_DrawHomeFrameWithPopup540x960(benchmark::State& state) { DrawLoop(state, BuildHomeWithPopup); }
BENCHMARK(BM_DrawHomeFrameWithPopup540x960)->Unit(benchmark::kMillisecond);

void BM_DrawBattleFrame540x960(benchmark::State& state) { DrawLoop(state, BuildBattle); }
BENCHMARK(BM_DrawBattleFrame540x960)->Unit(benchmark::kMillisecond);

}  // namespace
