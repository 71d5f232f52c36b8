/*
 * Runs the engine's phases for one frame in a fixed order and repeats that frame either on a
 * virtual clock or paced by SDL's performance counter. Both runners pass the same frame length to
 * Step and share the quit flag and the physics accumulator, which carries leftover game time into
 * the next frame.
 */
#include "engine/frame_loop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {

void FrameLoop::Step(float realSeconds, bool draw) {
    World& world = World::Get();
    Time::BeginFrame(realSeconds);
    world.RunSystems(FramePhase::Input);
    world.RunUpdate();
    world.scheduler().Tick();
    world.RunSystems(FramePhase::Tweens);
    world.RunSystems(FramePhase::Animation);
    world.RunSystems(FramePhase::Crowd);

    physicsAccumulator_ += Time::deltaTime();
    // A long hitch must not freeze the game in physics catch-up.
    physicsAccumulator_ = std::min(physicsAccumulator_, 0.25);
    // The small tolerance keeps rounding from delaying a step that is due. At normal time scale
    // the first 1/60 s frame gathers 0.0167 and steps nothing; the second reaches 0.0333, takes
    // one step and keeps 0.0133.
    while (physicsAccumulator_ >= Time::kFixedDeltaTime - 1e-7) {
        physicsAccumulator_ -= Time::kFixedDeltaTime;
        Time::SetFixedStep(true);
        world.RunFixedUpdate();
        world.RunSystems(FramePhase::PhysicsStep);
        Time::SetFixedStep(false);
    }

    world.RunLateUpdate();
    world.RunSystems(FramePhase::Late);
    if (draw) world.RunSystems(FramePhase::Draw);
    world.FlushDestroyed();
}

void FrameLoop::RunHeadless(int64_t frames) {
    for (int64_t i = 0; (frames < 0 || i < frames) && !quit_; ++i) Step(kFrameSeconds, i == frames - 1);
}

void FrameLoop::RunRealtime(int64_t maxFrames, const std::function<void()>& present) {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t last = SDL_GetPerformanceCounter();
    double gathered = 0.0;
    int64_t ran = 0, drawn = 0;
    const uint64_t start = last;
    while (!quit_ && (maxFrames < 0 || ran < maxFrames)) {
        uint64_t now = SDL_GetPerformanceCounter();
        gathered += static_cast<double>(now - last) / static_cast<double>(freq);
        last = now;
        gathered = std::min(gathered, 0.25);  // after a stall, skip ahead instead of racing
        int steps = 0;
        // The 0.25 s cap allows 15 frames, but one pass runs at most four; the remainder waits for
        // the next pass.
        while (gathered >= kFrameSeconds && steps < 4 && !quit_ && (maxFrames < 0 || ran < maxFrames)) {
            gathered -= kFrameSeconds;
            ++steps;
            ++ran;
            // With 0.04 s gathered, the first frame leaves 0.0233 and is not drawn; the second
            // leaves 0.0067 and is.
            bool last = gathered < kFrameSeconds || steps == 4;
            Step(kFrameSeconds, last);
            if (last && present) present();
            if (last) ++drawn;
        }
        if (steps == 0) SDL_Delay(1);
    }
    // How smoothly the game ran: frames drawn per second of wall time (60 at best).
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
    if (seconds > 0.0)
        Log().info("drew {} frames in {:.1f} s of play: {:.1f} frames per second", drawn, seconds,
                   static_cast<double>(drawn) / seconds);
}

void FrameLoop::Reset() {
    quit_ = false;
    physicsAccumulator_ = 0.0;
}

}  // namespace engine
