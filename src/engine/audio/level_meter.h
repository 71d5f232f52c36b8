#pragma once
// Loudness of a stream of stereo frames, one figure of peak and RMS a second, in dBFS:
// how a mix is checked against clipping and for the balance of music and effects.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// dBFS of a level where 1 is full scale (-inf for silence).
double ToDbfs(double level);

struct SecondLevels {
    double peak = 0.0;  ///< the largest sample, 1 = full scale
    double rms = 0.0;   ///< root mean square over both channels
    double peakDb() const { return ToDbfs(peak); }
    double rmsDb() const { return ToDbfs(rms); }
};

class LevelMeter {
public:
    explicit LevelMeter(int rate) : rate_(rate) {}

    /// Adds `frames` frames whose left and right samples are the first two of every
    /// `stride` floats.
    void Add(const float* samples, size_t frames, size_t stride = 2);

    /// Every whole second measured so far.
    const std::vector<SecondLevels>& seconds() const { return seconds_; }
    /// The largest sample of everything measured, the part second included.
    double peak() const;

private:
    int rate_;
    std::vector<SecondLevels> seconds_;
    double partPeak_ = 0.0;
    double partSquares_ = 0.0;
    size_t partFrames_ = 0;
};

}  // namespace engine
