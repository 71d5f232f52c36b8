#pragma once
// Frame time of the running world. Game time is scaled by `timeScale` (0 pauses the
// game); real time is not.

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr float kFixedDeltaTime = 0.02f;  ///< physics step, game seconds

    static float deltaTime() { return deltaTime_; }          ///< scaled seconds of this frame
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
    static double time() { return time_; }                   ///< scaled seconds since start
    static double realtimeSinceStartup() { return realtime_; }
    static int64_t frameCount() { return frameCount_; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    /// Frames per second the loop aims for; the heal-over-time rule divides by it.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : kTargetFrameRate; }
    /// True while the physics step runs (deltaTime then reads the fixed step).
    static bool inFixedStep() { return inFixedStep_; }

    /// Starts a new frame of `realSeconds` of real time.
    static void BeginFrame(float realSeconds);
    static void SetFixedStep(bool on) { inFixedStep_ = on; }
    /// Back to the state at start of the run (for tests).
    static void Reset();

private:
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline float timeScale_ = 1.0f;
    static inline double time_ = 0.0;
    static inline double realtime_ = 0.0;
    static inline int64_t frameCount_ = 0;
    static inline int targetFrameRate_ = kTargetFrameRate;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
