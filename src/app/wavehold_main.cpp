// wavehold: the game.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include "battle/main_games_ctr.h"
#include "core/dt_ctr.h"
#include "core/l_ctr.h"
#include "core/localization_ctr.h"
#include "core/m_ctr.h"
#include "core/text_table_check.h"
#include "core/playfab_ctr.h"
#include "core/analytics_ctr.h"
#include "core/gdpr_ctr.h"
#include "core/plugin_managers_ctr.h"
#include "engine/device/network.h"
#include "ui/popups/house_video_ctr.h"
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
#include "util/f_script.h"
#include "game/g_ctr.h"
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
#include "ui/tutorials/box_tutorials_new.h"
#include "app/cli_checks.h"
#include "app/cli_help.h"

namespace {

// The handler only asks the frame loop to stop. The loop then returns to main, so a run ended with
// Ctrl+C still goes through the last save, the analytics flush, the upload wait and the
// screenshot.
void OnSignal(int) { engine::FrameLoop::RequestQuit(); }

/// Reads "WxH" (window pixels); false when it is not two sizes from 64 to 8192.
bool ParseWindowSize(const std::string& text, int& w, int& h) {
    // The fourth conversion is there to catch trailing text. "540x960" fills three fields and
    // passes, "540x960px" fills four and "540x" only two, so both are refused. The sizes are
    // written straight into w and h, which may therefore hold a rejected value when the result is
    // false.
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    return w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Wavehold: hold nine waves of enemies and bosses with your knight and army."};
    app_help::Use(app);
    app.set_version_flag("--version", std::string("wavehold ") + WAVEHOLD_VERSION);
    bool headless = false;
    bool verbose = false;
    // Negative means that --frames was not given. The option's own check accepts nothing below 0,
    // so the sign alone tells the two cases apart when the screenshot is set up.
    int64_t frames = -1;
    std::string dataDir;
    // Tells an explicit but empty --data-dir "" from a missing flag. The string is empty in both
    // cases, but the first is refused after parsing and the second means the per-user folder.
    bool dataDirGiven = false;
    // An optional, so that a run without --seed stays distinct from --seed 0, which is a valid
    // seed.
    std::optional<uint64_t> seed;
    app.add_flag("--headless", headless, "Run without a window (a virtual clock of exactly 1/60 s per frame)");
    app.add_flag("--verbose", verbose, "Print every log line, not only warnings and errors");
    app.add_option("--frames", frames, "Quit after N frames")
        ->option_text("N")
        ->check(app_checks::WholeNumber("a number of frames", 0, INT64_MAX));
    app.add_option("--data-dir", dataDir, "Keep saves and caches in DIR instead of the per-user folder")
        ->option_text("DIR")
        ->each([&dataDirGiven](const std::string&) { dataDirGiven = true; });
    app.add_option("--seed", seed, "Seed every random source, so that a run replays exactly")
        ->option_text("N")
        ->check(app_checks::WholeNumber("a seed", 0, INT64_MAX));
    std::string screenshot;
    std::string windowSize;
    std::string demo;
    app.add_option("--screenshot", screenshot, "Write a PNG of the last frame (see --frames); works headless too")
        ->option_text("FILE");
    app.add_option("--window", windowSize, "Window size in pixels (default 540x960)")->option_text("WxH");
    app.add_option("--demo", demo, "Show a demonstration scene instead of the game: engine, bars or projectiles")
        ->option_text("NAME")
        ->check(CLI::IsMember({"engine", "bars", "projectiles"}));
    // This flag and the next two write directly into static members of the game's classes. They
    // hold their final values as soon as parsing ends, which the play script loader and the scene
    // setup below rely on.
    app.add_flag("--dev-tools", GCtr::showTestButton,
                 "Show the developer aids (the experience test button; F2 opens the confirmation dialog, F3 the "
                 "plain popup, F4 shows the next language; the give steps of --play)");
    app.add_flag("--auto-recruit", GCtr::autoRecruit,
                 "Developer aid: in every battle the battle coins buy the army by themselves, in the order a "
                 "player of the stage would buy, so a battle (or a --battle trial) plays to its end without taps");
    app.add_flag("--skip-tutorials", BoxTutorialsNew::skipTutorials,
                 "Developer aid: no guide runs; a new player's first battle starts its waves by itself, as a "
                 "battle after the guides would");
    std::string playFile;
    app.add_option("--play", playFile,
                   "Play the steps of a script on the game's input (taps, drags, keys, waits, screenshots, dumps, "
                   "checks), then quit; a step that fails exits 1 naming its line")
        ->option_text("FILE");
    int battleStage = 0;
    // The level options below fill this struct in place, while the stage goes through battleStage
    // and is copied in later. The trial flag is set even for a normal game, so the test for a
    // trial is a stage above 0, not this flag.
    scene::BattleStart trial;
    trial.trial = true;
    auto* battleOption =
        app.add_option("--battle", battleStage,
                       "Developer trial: after loading, a battle on stage N (1 to 5) with the usual army and levels "
                       "of a player there; the saved game is neither used nor changed")
            ->option_text("N")
            ->check(app_checks::WholeNumber("a stage", 1, 5));
    // Tied to --battle through needs, so a level given without a stage is a usage error instead of
    // being silently ignored.
    app.add_option("--hero-level", trial.heroLevel, "With --battle: the hero's level and upgrades (default: the stage's usual)")
        ->option_text("N")
        ->check(app_checks::WholeNumber("a level", 0, 1000))
        ->needs(battleOption);
    app.add_option("--army-level", trial.armyLevel, "With --battle: every army type's level (default: the stage's usual)")
        ->option_text("N")
        ->check(app_checks::WholeNumber("a level", 0, 1000))
        ->needs(battleOption);
    std::string backendOption;
    app.add_option("--backend", backendOption,
                   "The game backend: a wavehold-server's URL (https://HOST[:PORT], or http:// to this machine), or "
                   "none to play offline; without it the game runs the backend itself on a file in its data folder");
    std::string adsMode = "house";
    app.add_option("--ads", adsMode,
                   "Rewarded videos for testers: house (the game's own video, the default), no-video (none is "
                   "ever ready), fail (a video loads but cannot show), offline (the device reports no network), "
                   "none (the advertising service does not start)")
        ->option_text("MODE")
        ->check(CLI::IsMember({"house", "no-video", "fail", "offline", "none"}));
    float adSeconds = HouseVideoCtr::kDefaultSeconds;
    app.add_option("--ad-seconds", adSeconds, "Length of the house video's countdown, in seconds (default 5)")
        ->option_text("S")
        ->check(CLI::Range(0.0f, 120.0f));
    std::string consent = "ask";
    app.add_option("--consent", consent,
                   "The advertising and analytics question on a device that has not answered it: ask (the "
                   "default), or accept / decline at once without the dialog (for testers and scripted runs)")
        ->option_text("ANSWER")
        ->check(CLI::IsMember({"ask", "accept", "decline"}));
    std::string checkConfig;
    app.add_option("--check-config", checkConfig,
                   "Check a configuration file (JSON) and list what would break the game; exit 1 when unusable")
        ->option_text("FILE");
    std::string checkTexts;
    app.add_option("--check-texts", checkTexts,
                   "Check a text table (the header, one text per language for every id and none empty, ids "
                   "listed once, the numbered places of each text, the glyphs of each language's font, every id "
                   "the game shows); exit 1 when it has problems")
        ->option_text("FILE");
    app.footer(
        "Keys: WASD or the arrow keys (or a gamepad's stick) steer the knight, Space fires\n"
        "his skill, R gathers the army around him; F11 toggles fullscreen, F12 saves a\n"
        "screenshot in the current folder. Touch or click the interface as on a phone.\n"
        "Saves: in the per-user data folder (on Linux ~/.local/share/Wavehold/Wavehold,\n"
        "or under $XDG_DATA_HOME when it is set), or in the folder given with --data-dir.");
    // A value means the program is finished here and carries its exit code. An empty result means
    // the options are good and the start goes on.
    if (const auto status = app_checks::Parse(app, argc, argv)) return *status;
    if (dataDirGiven && dataDir.empty()) {
        std::cerr << "wavehold: --data-dir needs a folder; leave the flag out to use the per-user folder\n";
        return 2;
    }

    // The two file checks leave before the data folder, the log or a window is touched, so they
    // run without disturbing a saved game. When both are given, only the configuration is checked.
    if (!checkConfig.empty()) return datajson::CheckConfigFile(checkConfig, std::cout);
    if (!checkTexts.empty()) return CheckTextTableFile(checkTexts, std::cout);

    // The whole script is read first: a mistyped line stops here, before the game starts.
    std::unique_ptr<engine::ScriptPlayer> player;
    if (!playFile.empty()) {
        // The developer steps depend on --dev-tools, so this table can only be built after
        // parsing. The same table goes to the loader and to the player, so the steps accepted
        // while reading are the ones known while playing.
        const engine::PlayStepTable devSteps = scene::DevPlaySteps(GCtr::showTestButton);
        try {
            player = std::make_unique<engine::ScriptPlayer>(engine::LoadPlayScript(playFile, devSteps), devSteps);
        } catch (const engine::PlayScriptError& e) {
            std::cerr << e.what() << "\n";
            return 1;
        }
    }
    // Needed before the window is opened: a headless run normally has none, but a script that
    // takes pictures requires one.
    const bool playPictures = player && player->TakesPictures();

    engine::InitLogging(!verbose);
    // A folder the saves cannot go to stops the start here, before anything is played.
    if (demo.empty()) {
        // The game resolves the folder, tests it and only then makes it the data folder. A value
        // from CheckUsable is the reason for refusal, so an empty result is the good case. A demo
        // skips the test and sets a folder only when one was named.
        const std::filesystem::path folder = dataDir.empty() ? engine::AppFolder::DataDir() : std::filesystem::path(dataDir);
        if (const auto why = engine::AppFolder::CheckUsable(folder)) {
            std::cerr << "wavehold: the data folder " << folder.string() << " cannot be used: " << *why
                      << "; nothing was played or saved\n";
            return 1;
        }
        engine::AppFolder::SetDataDir(folder);
        engine::Log().info("data folder: {}", folder.string());
    } else if (!dataDir.empty()) {
        engine::AppFolder::SetDataDir(dataDir);
    }
    // The seed has to be in place before the two resets that follow, since they restart the random
    // sources from it. Drawing random numbers before this point would put them outside the
    // replayed run.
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
    // An empty option leaves the default size of WindowOptions untouched. Otherwise the parser
    // writes into the options directly, which does no harm on failure because the program then
    // exits with 2.
    if (!windowSize.empty() && !ParseWindowSize(windowSize, windowOptions.width, windowOptions.height)) {
        std::cerr << "wavehold: --window wants WIDTHxHEIGHT in pixels (64 to 8192 each), e.g. 540x960\n";
        return 2;
    }
    // A headless picture is drawn by the software renderer into an offscreen window.
    const bool pictures = !screenshot.empty() || playPictures;
    // SDL reads this variable when its video part starts, so it must be set before Window::Open.
    // The last argument makes it replace a value already in the environment.
    if (headless && pictures) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    windowOptions.offscreen = headless;
    std::unique_ptr<engine::Window> window;
    engine::Renderer::Install();
    // A headless run without pictures opens no window and leaves the pointer null, so later uses
    // must allow for that. A run that is not headless either has a window after this block or has
    // already ended with 1.
    if (!headless || pictures) {
        std::string error;
        window = engine::Window::Open(windowOptions, error);
        if (!window) {
            std::cerr << "wavehold: " << error << "\n";
            return 1;
        }
        engine::Renderer::SetTarget(window.get());
        // With --frames 300 the picture is asked for at frame 300. Without --frames the number is
        // one no run reaches, so the picture is left to the code after the loop.
        if (!screenshot.empty()) window->ScreenshotAtFrame(screenshot, frames >= 0 ? frames : INT64_MAX);
    }
    engine::Input::Install();
    engine::Input::StartSdl();

    // The local files load in the pipeline: settings, the text table in the language of
    // the settings, then configuration, then player data.
    LCtr::SetCheck(2, DTCtr::CheckLoadSetting);
    // The number is the place of the step in the loading order. The local files take 2 to 5 and
    // the backend steps 6 to 8, so the local settings and player data are handled before the
    // online ones.
    LCtr::SetCheck(3, LocalizationCtr::CheckLoadLocalization);
    LCtr::SetCheck(4, DTCtr::CheckLoadConfig);
    LCtr::SetCheck(5, DTCtr::CheckLoadData);
    // Reads the id at the moment of the call. Copying it here would be too early, because the
    // player data is only loaded later by the pipeline.
    LCtr::playerIdSource = [] { return DTCtr::GS.GS_UserProfile.PlayerId; };
    // The backend: login, online configuration and online player data.
    {
        std::string backendError;
        // The error text decides whether the backend can be used, and it is looked at before the
        // transport is handed over. On success PlayfabCtr takes ownership of the transport.
        std::unique_ptr<BackendTransport> transport = backend::MakeGameBackend(backendOption, backendError);
        if (!backendError.empty()) {
            std::cerr << "wavehold: --backend: " << backendError << "\n";
            return 2;
        }
        PlayfabCtr::Install(std::move(transport));
        PlayfabCtr::waitEachFrame = headless;
    }
    // Rewarded videos and analytics: the first two loading steps, the consent at the end.
    if (adsMode != "none") {
        // Both "house" and "offline" end up as Normal here. Offline differs only through the
        // network probe installed below, which reports no connection whatever the device says.
        const HouseVideo::Mode mode = adsMode == "no-video" ? HouseVideo::Mode::NoVideo
                                      : adsMode == "fail"   ? HouseVideo::Mode::Fail
                                                            : HouseVideo::Mode::Normal;
        PluginManagersCtr::Install(std::make_unique<HouseVideo>(mode, adSeconds));
    } else {
        PluginManagersCtr::Install(nullptr);
    }
    if (adsMode == "offline") engine::Network::SetProbe([] { return false; });
    PluginManagersCtr::ConnectHooks();
    // Headless frames are not real time: batches go as soon as the one before is answered.
    if (headless) AnalyticsCtr::sendEvery = std::chrono::milliseconds(0);
    // With "ask" the preset is left alone, so the question is put to the player. The option check
    // admits three words, so anything that is neither "ask" nor "accept" here is "decline".
    if (consent != "ask") GdprCtr::presetAnswer = consent == "accept" ? GdprCtr::kAccepted : GdprCtr::kDeclined;
    LCtr::SetCheck(6, PlayfabCtr::CheckLoadLogin);
    LCtr::SetCheck(7, PlayfabCtr::CheckLoadConfig);
    LCtr::SetCheck(8, PlayfabCtr::CheckLoadData);

    // A demo replaces the whole game setup in the last branch: no controllers, no interface, no
    // start hook and no loading scene are built for it.
    if (demo == "engine") scene::demo::BuildEngineDemo();
    else if (demo == "bars") scene::demo::BuildBarsDemo();
    else if (demo == "projectiles") scene::demo::BuildProjectilesDemo();
    else {
        scene::BuildMainController();
        scene::BuildGameController();
        scene::BuildFloatingNumbers();
        scene::BuildBattleScene();
        // Must come before the lambdas below, which copy trial by value. A copy made earlier would
        // still lack the stage chosen on the command line. Stage 0 stands for no trial.
        trial.stage = battleStage;
        // A trial never writes the player's file, not even the copy loading writes back.
        if (trial.stage > 0) DTCtr::_isHoldSaveData = true;
        // The player's own battle on the stage now chosen (the next one after a first
        // victory); a trial plays its stage again and again.
        auto ownBattle = [] {
            scene::BattleStart own;
            // Read on each call, so it follows the player's progress. StageCurrent 0 gives stage 1
            // and 4 gives stage 5, while 5 would give 6 and is capped at 5.
            own.stage = std::min(DTCtr::GD.BattlePage.Stages.StageCurrent + 1, 5);  // all won: the last again
            scene::StartBattle(own);
        };
        auto trialBattle = [trial] { scene::StartBattle(trial); };
        if (trial.stage == 0 && BoxTutorialsNew::skipTutorials)
            UiCtr::startFirstGameTutorial = [] { scene::FirstBattleWithoutTutorial(); };
        // The fight button gets either the trial or the player's own battle. The two lambdas have
        // different types, so each is wrapped in a std::function to give the conditional
        // expression a single type.
        try {
            // Every battle ends on the end-of-battle screen, which pays and goes home; the
            // home screen's fight button starts the next one (a trial's own again).
            scene::BuildMainUi(trial.stage > 0 ? std::function<void()>(trialBattle) : std::function<void()>(ownBattle));
            scene::BuildSaveWarning();
        } catch (const scene::SceneFileError& e) {
            std::cerr << "wavehold: the interface cannot be built: " << e.what() << "\n";
            // The controllers and battle scene built above already exist, so they are taken down
            // by hand here, as at the normal end of main, before the statics they may use are
            // destroyed.
            engine::World::Reset();
            return 1;
        }
        // The order inside matters. The first-game flag is cleared and the stage tables are made
        // ready before StartGame, which may open a battle at once. Only afterwards can
        // _battleIsPlay tell whether the trial battle still has to be started, so it is not
        // started twice.
        LCtr::onStartGame = [trial, trialBattle] {
            // A trial plays its own battle, not a new player's first one.
            if (trial.stage > 0) DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame = false;
            // A new player's game may open straight into a battle.
            scene::EnsureStageTables();
            GCtr::StartGame();
            // A trial goes into its battle even when the home screen opened.
            if (trial.stage > 0 && !MainGamesCtr::_battleIsPlay) trialBattle();
        };
        scene::BuildLoadingScene();
    }
    // Started after the scenes are built and before the first frame, so the script's steps begin
    // together with the run. The map's buttons are added as a further source of elements it can
    // address.
    if (player) {
        player->AddElementSource(scene::CollectMapButtons);
        player->Start();
    }
    // The headless loop needs no window. The other branch may use the pointer unchecked, because a
    // run that is not headless has returned earlier if the window did not open.
    if (headless) engine::FrameLoop::RunHeadless(frames);
    else engine::FrameLoop::RunRealtime(frames, [&] { window->Present(); });
    const int64_t played = engine::Time::frameCount();
    engine::Log().info("quit after {} frame{}", played, played == 1 ? "" : "s");
    MCtr::OnApplicationQuit();  // the player's progress is saved once the game has started
    AnalyticsCtr::Flush();  // the events not sent yet go with the last save
    PlayfabCtr::Shutdown(std::chrono::seconds(3));  // and its upload gets a moment to land

    // Failures from here on are remembered instead of returned at once, so that the scene and the
    // sound are still closed in order.
    bool shotFailed = false;
    // This is also the usual way to a picture when --frames was not given. It has to happen before
    // World::Reset, while there is still a scene to draw.
    if (window && !screenshot.empty() && !window->screenshotWritten()) {
        // No frame ran (--frames 0) or the run stopped early: draw the scene as it is now.
        window->BeginFrame();
        engine::Renderer::DrawScene(window->painter(), window->gameArea());
        shotFailed = !window->SaveScreenshot(screenshot);
    }
    // Scene objects go before the engine's own statics (the physics world among them).
    bool playFailed = false;
    // A non-empty result from Finish means the script failed. It is asked for once the loop has
    // ended, for whatever reason that happened.
    if (player && !player->Finish().empty()) {
        std::cerr << player->error() << "\n";
        playFailed = true;
    }
    engine::World::Reset();
    engine::Audio::Close();
    return shotFailed || playFailed ? 1 : 0;
}
