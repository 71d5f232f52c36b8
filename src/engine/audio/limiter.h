#pragma once
// The master limiter: it keeps the mix under a ceiling below full scale, however many
// sounds add up, without the crackle of clipping.
//
// It looks ahead: the sound comes out a couple of milliseconds late, and the gain starts
// to fall that much before a peak arrives, smoothly enough not to click, so that the peak
// itself is already down to the ceiling. Afterwards the gain comes back over the release
// time. The gain never rises above 1: a quiet mix passes unchanged (only delayed).
//
// Frames are interleaved. The first two channels are the mix the limiter listens to;
// further channels (parts of the mix measured on their own) are delayed and turned down
// by the same gain, so that they stay the parts of what the player hears.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Limiter {
public:
    static constexpr float kCeiling = 0.891f;         ///< -1 dBFS
    static constexpr float kLookaheadSeconds = 0.002f;
    static constexpr float kReleaseSeconds = 0.15f;

    explicit Limiter(int rate, int channels = 2, float ceiling = kCeiling, float lookaheadSeconds = kLookaheadSeconds,
                     float releaseSeconds = kReleaseSeconds);

    /// Limits `frames` frames in place; what comes out is latency() frames late.
    void Process(float* samples, size_t frames);

    /// Frames between a sound going in and coming out.
    size_t latency() const { return lookahead_; }
    int channels() const { return channels_; }
    float ceiling() const { return ceiling_; }
    /// The gain applied to the last frame out (1: untouched).
    float gain() const { return gain_; }
    /// The lowest gain since the last call of TakeLowestGain (1 when it had nothing to do).
    float TakeLowestGain();

private:
    int channels_;
    float ceiling_;
    size_t lookahead_;   ///< L: frames of delay
    size_t window_;      ///< L + 1: frames each gain looks at
    double release_;     ///< share of the way back to 1 the gain goes each frame

    std::vector<float> delay_;     ///< L frames of every channel
    size_t delayPos_ = 0;
    // The lowest needed gain over the last window_ frames, as a ring of candidates whose
    // gains rise from front to back (each frame adds at most one, drops any above it).
    std::vector<uint64_t> minAt_;
    std::vector<float> minGain_;
    size_t minFront_ = 0;
    size_t minCount_ = 0;
    uint64_t frame_ = 0;
    double released_ = 1.0;        ///< the needed gain with the release applied
    // Its average over window_ frames: the gain applied, with no step in it.
    std::vector<double> smooth_;
    size_t smoothPos_ = 0;
    double smoothSum_;
    float gain_ = 1.0f;
    float lowest_ = 1.0f;
};

}  // namespace engine
