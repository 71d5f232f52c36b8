// wavehold: the game.

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdint>
#include <iostream>
#include <optional>

#include "engine/app_folder.h"
#include "engine/frame_loop.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "scene/loading_scene.h"

namespace {

void OnSignal(int) { engine::FrameLoop::RequestQuit(); }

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
    CLI11_PARSE(app, argc, argv);

    engine::InitLogging(false);
    if (!dataDir.empty()) engine::AppFolder::SetDataDir(dataDir);
    engine::RandomSource::SetRunSeed(seed);
    engine::ResetDefaultRandom();
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (!headless)
        engine::Log().info("this build has no window yet; running headless");
    scene::BuildLoadingScene();
    engine::FrameLoop::RunHeadless(frames);
    engine::Log().info("quit after {} frames", engine::Time::frameCount());
    return 0;
}
