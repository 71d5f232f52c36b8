#pragma once
// The frame loop. One frame, in order:
//   1. time advances by one frame (game time by the time scale, real time always);
//   2. input is read (pointer, keys, gamepad, window events);
//   3. behaviours update, in creation order;
//   4. routines and named delayed calls whose waits are over resume;
//   5. tweens advance;
//   6. skeleton animations advance and fire their events and completions;
//   7. the navigation crowd moves its agents and writes their positions back;
//   8. physics steps: for every 0.02 s of game time gathered, the behaviours'
//      FixedUpdate and then one physics world step;
//   9. late work: the behaviours' LateUpdate, then camera follow and other late hooks;
//  10. drawing (when a renderer is attached and this frame is drawn);
//  11. objects destroyed during the frame are freed.
// Headless runs use a virtual clock of exactly 1/60 s per frame. Windowed runs gather
// real time and run the same fixed frames, drawing once per displayed frame, so a
// battle plays the same either way.

#include <cstdint>
#include <functional>

namespace engine {

class FrameLoop {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    /// Runs one frame of `realSeconds`.
    static void Step(float realSeconds = kFrameSeconds, bool draw = true);
    /// Runs `frames` frames on the virtual clock as fast as possible (all if < 0, until a
    /// quit is requested). Nobody watches a headless run: only its last frame is drawn
    /// (the one a screenshot takes), and none when it runs until a quit.
    static void RunHeadless(int64_t frames);
    /// Runs in real time until a quit is requested or `maxFrames` frames ran (< 0: no
    /// limit). `present` is called after each drawn frame (the window swap).
    static void RunRealtime(int64_t maxFrames, const std::function<void()>& present = {});

    static void RequestQuit() { quit_ = true; }
    static bool quitRequested() { return quit_; }
    /// Forgets the physics time gathered and any quit request (for tests).
    static void Reset();

private:
    static inline bool quit_ = false;
    static inline double physicsAccumulator_ = 0.0;
};

}  // namespace engine
