#pragma once
// Times the crowd's share of the frames a benchmark is running anyway: a stamp when the
// animation phase ends (the crowd comes next) and one when the crowd phase ends, so the
// share is measured inside the very frames whose whole cost the benchmark reports, and
// the crowd never runs an extra time for it.

#include <chrono>

#include "engine/animation/skeleton_animation.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/tween/tween.h"
#include "engine/world.h"

namespace bench_support {

class CrowdPhaseClock {
public:
    /// Hooks in (once per program; the hooks outlive World::Reset). The modules of the
    /// earlier phases are installed first, so the stamp comes after all of their work.
    static void Install() {
        static bool installed = false;
        if (installed) return;
        installed = true;
        engine::Tween::Install();
        engine::AnimationModule::Install();
        engine::NavCrowd::Install();
        engine::World& world = engine::World::Get();
        world.AddSystem(engine::FramePhase::Animation, [] { started() = Clock::now(); });
        world.AddSystem(engine::FramePhase::Crowd, [] {
            total() += std::chrono::duration<double>(Clock::now() - started()).count();
            ++frames();
        });
    }
    static void Reset() {
        total() = 0.0;
        frames() = 0;
    }
    /// Crowd time since Reset, in seconds, and the frames it covers.
    static double seconds() { return total(); }
    static long frameCount() { return frames(); }

private:
    using Clock = std::chrono::steady_clock;
    static Clock::time_point& started() {
        static Clock::time_point t;
        return t;
    }
    static double& total() {
        static double t = 0.0;
        return t;
    }
    static long& frames() {
        static long n = 0;
        return n;
    }
};

}  // namespace bench_support
