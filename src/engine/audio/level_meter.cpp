/*
 * Gathers peak and squared sum frame by frame and turns them into one SecondLevels entry each time
 * a full second of frames is in. A part second stays out of seconds() but counts in peak().
 */
#include "engine/audio/level_meter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

double ToDbfs(double level) {
    return level > 0.0 ? 20.0 * std::log10(level) : -std::numeric_limits<double>::infinity();
}

void LevelMeter::Add(const float* samples, size_t frames, size_t stride) {
    const size_t perSecond = static_cast<size_t>(std::max(1, rate_));
    for (size_t f = 0; f < frames; ++f) {
        const double l = samples[f * stride];
        const double r = samples[f * stride + 1];
        partPeak_ = std::max({partPeak_, std::fabs(l), std::fabs(r)});
        partSquares_ += l * l + r * r;
        if (++partFrames_ == perSecond) {
            // Each frame adds two squares, hence the 2: a constant 0.5 on both channels gives an
            // RMS of 0.5.
            seconds_.push_back(SecondLevels{partPeak_, std::sqrt(partSquares_ / (2.0 * static_cast<double>(perSecond)))});
            partPeak_ = 0.0;
            partSquares_ = 0.0;
            partFrames_ = 0;
        }
    }
}

double LevelMeter::peak() const {
    double top = partPeak_;
    for (const SecondLevels& s : seconds_) top = std::max(top, s.peak);
    return top;
}

}  // namespace engine
