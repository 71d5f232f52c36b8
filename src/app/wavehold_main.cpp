// wavehold: the game.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "battle/main_games_ctr.h"
#include "core/dt_ctr.h"
#include "core/l_ctr.h"
#include "core/localization_ctr.h"
#include "core/m_ctr.h"
#include "core/playfab_ctr.h"
#include "data/config_check.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/app_folder.h"
#include "engine/audio/audio.h"
#include "engine/frame_loop.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/play/script_player.h"
#include "engine/random.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "engine/world.h"
#include "game/f_script.h"
#include "game/g_ctr.h"
#include "scene/battle_end_banner.h"
#include "scene/battle_scene.h"
#include "scene/demo/bars_demo.h"
#include "scene/demo/projectiles_demo.h"
#include "scene/demo/engine_demo.h"
#include "scene/floating_numbers_scene.h"
#include "scene/game_controller_scene.h"
#include "scene/loading_scene.h"
#include "scene/main_controller_scene.h"
#include "scene/main_ui_scene.h"
#include "scene/play/play_steps.h"
#include "scene/save_warning.h"
#include "server/embedded_backend.h"
#include "scene/scene_file.h"
#include "ui/battle/ui_ctr.h"

namespace {

void OnSignal(int) { engine::FrameLoop::RequestQuit(); }

/// Reads "WxH" (window pixels); false when it is not two sizes from 64 to 8192.
bool ParseWindowSize(const std::string& text, int& w, int& h) {
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    return w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Wavehold: hold nine waves of enemies and bosses with your knight and army."};
    app.set_version_flag("--version", std::string("wavehold ") + WAVEHOLD_VERSION);
    bool headless = false;
    int64_t frames = -1;
    std::string dataDir;
    std::optional<uint64_t> seed;
    app.add_flag("--headless", headless, "Run without a window (virtual clock, fixed 1/60 s frames)");
    app.add_option("--frames", frames, "Quit after this many frames")->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", dataDir, "Keep saves and caches in this folder instead of the per-user one");
    app.add_option("--seed", seed, "Seed every random source, so that a run replays exactly");
    std::string screenshot;
    std::string windowSize;
    std::string demo;
    app.add_option("--screenshot", screenshot, "Write a PNG of the last frame to FILE (see --frames); works headless too");
    app.add_option("--window", windowSize, "Window size in pixels, WxH (default 540x960)");
    app.add_option("--demo", demo, "Show a demonstration scene instead of the game")->check(CLI::IsMember({"engine", "bars", "projectiles"}));
    app.add_flag("--dev-tools", GCtr::showTestButton,
                 "Show the developer aids (the experience test button; F2 opens the confirmation dialog, F3 the "
                 "plain popup; the give steps of --play)");
    std::string playFile;
    app.add_option("--play", playFile,
                   "Play the steps of a script FILE on the game's input (taps, drags, keys, waits, screenshots, "
                   "dumps, checks), then quit; a step that fails exits 1 naming its line");
    int battleStage = 0;
    scene::BattleStart trial;
    trial.trial = true;
    auto* battleOption =
        app.add_option("--battle", battleStage,
                       "Developer trial: after loading, a battle on this stage with the usual army and levels of a "
                       "player there; the saved game is neither used nor changed")
            ->check(CLI::Range(1, 5));
    app.add_option("--hero-level", trial.heroLevel, "With --battle: the hero's level and upgrades (default: the stage's usual)")
        ->check(CLI::Range(0, 1000))
        ->needs(battleOption);
    app.add_option("--army-level", trial.armyLevel, "With --battle: every army type's level (default: the stage's usual)")
        ->check(CLI::Range(0, 1000))
        ->needs(battleOption);
    std::string backendOption;
    app.add_option("--backend", backendOption,
                   "The game backend: a wavehold-server's URL (https://HOST[:PORT], or http:// to this machine), or "
                   "none to play offline; without it the game runs the backend itself on a file in its data folder");
    std::string checkConfig;
    app.add_option("--check-config", checkConfig,
                   "Check a configuration file (JSON) and list what would break the game; exit 1 when unusable");
    CLI11_PARSE(app, argc, argv);

    if (!checkConfig.empty()) return datajson::CheckConfigFile(checkConfig, std::cout);

    // The whole script is read first: a mistyped line stops here, before the game starts.
    std::unique_ptr<engine::ScriptPlayer> player;
    if (!playFile.empty()) {
        const engine::PlayStepTable devSteps = scene::DevPlaySteps(GCtr::showTestButton);
        try {
            player = std::make_unique<engine::ScriptPlayer>(engine::LoadPlayScript(playFile, devSteps), devSteps);
        } catch (const engine::PlayScriptError& e) {
            std::cerr << e.what() << "\n";
            return 1;
        }
    }
    const bool playPictures = player && player->TakesPictures();

    engine::InitLogging(false);
    if (!dataDir.empty()) engine::AppFolder::SetDataDir(dataDir);
    engine::RandomSource::SetRunSeed(seed);
    engine::ResetDefaultRandom();
    FScript::ResetStatics();  // its roll sources follow --seed
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    engine::Tween::Install();
    engine::AnimationModule::Install();
    // Sound goes to the device when there is one; headless runs record it instead.
    if (!headless) engine::Audio::OpenDevice();

    engine::WindowOptions windowOptions;
    if (!windowSize.empty() && !ParseWindowSize(windowSize, windowOptions.width, windowOptions.height)) {
        std::cerr << "wavehold: --window wants WIDTHxHEIGHT in pixels (64 to 8192 each), e.g. 540x960\n";
        return 2;
    }
    // A headless picture is drawn by the software renderer into an offscreen window.
    const bool pictures = !screenshot.empty() || playPictures;
    if (headless && pictures) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    windowOptions.offscreen = headless;
    std::unique_ptr<engine::Window> window;
    engine::Renderer::Install();
    if (!headless || pictures) {
        std::string error;
        window = engine::Window::Open(windowOptions, error);
        if (!window) {
            std::cerr << "wavehold: " << error << "\n";
            return 1;
        }
        engine::Renderer::SetTarget(window.get());
        if (!screenshot.empty()) window->ScreenshotAtFrame(screenshot, frames >= 0 ? frames : INT64_MAX);
    }
    engine::Input::Install();
    engine::Input::StartSdl();

    // The local files load in the pipeline: settings, the text table in the language of
    // the settings, then configuration, then player data.
    LCtr::SetCheck(2, DTCtr::CheckLoadSetting);
    LCtr::SetCheck(3, LocalizationCtr::CheckLoadLocalization);
    LCtr::SetCheck(4, DTCtr::CheckLoadConfig);
    LCtr::SetCheck(5, DTCtr::CheckLoadData);
    LCtr::playerIdSource = [] { return DTCtr::GS.GS_UserProfile.PlayerId; };
    // The backend: login, online configuration and online player data.
    {
        std::string backendError;
        std::unique_ptr<BackendTransport> transport = backend::MakeGameBackend(backendOption, backendError);
        if (!backendError.empty()) {
            std::cerr << "wavehold: --backend: " << backendError << "\n";
            return 2;
        }
        PlayfabCtr::Install(std::move(transport));
        PlayfabCtr::waitEachFrame = headless;
    }
    LCtr::SetCheck(6, PlayfabCtr::CheckLoadLogin);
    LCtr::SetCheck(7, PlayfabCtr::CheckLoadConfig);
    LCtr::SetCheck(8, PlayfabCtr::CheckLoadData);

    if (demo == "engine") scene::demo::BuildEngineDemo();
    else if (demo == "bars") scene::demo::BuildBarsDemo();
    else if (demo == "projectiles") scene::demo::BuildProjectilesDemo();
    else {
        scene::BuildMainController();
        scene::BuildGameController();
        scene::BuildFloatingNumbers();
        scene::BuildBattleScene();
        trial.stage = battleStage;
        // A trial never writes the player's file, not even the copy loading writes back.
        if (trial.stage > 0) DTCtr::_isHoldSaveData = true;
        // The player's own battle on the stage now chosen (the next one after a first
        // victory); a trial plays its stage again and again.
        auto ownBattle = [] {
            scene::BattleStart own;
            own.stage = std::min(DTCtr::GD.BattlePage.Stages.StageCurrent + 1, 5);  // all won: the last again
            scene::StartBattle(own);
        };
        auto trialBattle = [trial] { scene::StartBattle(trial); };
        if (trial.stage > 0) {
            UiCtr::playFirstBattle = trialBattle;
            scene::BuildBattleEndBanner(trialBattle, "Press Enter or tap to fight again");
        } else {
            UiCtr::playFirstBattle = ownBattle;
            scene::BuildBattleEndBanner([] { MainGamesCtr::BackToHome(); }, "Press Enter or tap to go home");
        }
        try {
            scene::BuildMainUi(ownBattle);
            scene::BuildSaveWarning();
        } catch (const scene::SceneFileError& e) {
            std::cerr << "wavehold: the interface cannot be built: " << e.what() << "\n";
            engine::World::Reset();
            return 1;
        }
        LCtr::onStartGame = [trial, trialBattle] {
            GCtr::StartGame();
            // A trial goes into its battle even when the home screen opened.
            if (trial.stage > 0 && !MainGamesCtr::_battleIsPlay) trialBattle();
        };
        scene::BuildLoadingScene();
    }
    if (player) {
        player->AddElementSource(scene::CollectMapButtons);
        player->Start();
    }
    if (headless) engine::FrameLoop::RunHeadless(frames);
    else engine::FrameLoop::RunRealtime(frames, [&] { window->Present(); });
    engine::Log().info("quit after {} frames", engine::Time::frameCount());
    MCtr::OnApplicationQuit();  // the player's progress is saved once the game has started
    PlayfabCtr::Shutdown(std::chrono::seconds(3));  // and its upload gets a moment to land

    bool shotFailed = false;
    if (window && !screenshot.empty() && !window->screenshotWritten()) {
        // No frame ran (--frames 0) or the run stopped early: draw the scene as it is now.
        window->BeginFrame();
        engine::Renderer::DrawScene(window->painter(), window->gameArea());
        shotFailed = !window->SaveScreenshot(screenshot);
    }
    // Scene objects go before the engine's own statics (the physics world among them).
    bool playFailed = false;
    if (player && !player->Finish().empty()) {
        std::cerr << player->error() << "\n";
        playFailed = true;
    }
    engine::World::Reset();
    engine::Audio::Close();
    return shotFailed || playFailed ? 1 : 0;
}
