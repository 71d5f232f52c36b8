/*
 * Keeps a game clock and a real clock, both advanced per frame: at timeScale 0.5, a 0.02 s frame
 * adds 0.01 game seconds.
 */
#include "engine/time.h"

namespace engine {

void Time::BeginFrame(float realSeconds) {
    ++frameCount_;
    unscaledDeltaTime_ = realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    realtime_ += realSeconds;
    time_ += deltaTime_;
}

void Time::Reset() {
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    timeScale_ = 1.0f;
    time_ = 0.0;
    realtime_ = 0.0;
    frameCount_ = 0;
    targetFrameRate_ = kTargetFrameRate;
    inFixedStep_ = false;
}

}  // namespace engine
