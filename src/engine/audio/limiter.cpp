#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int rate, int channels, float ceiling, float lookaheadSeconds, float releaseSeconds)
    : channels_(std::max(2, channels)),
      ceiling_(ceiling),
      lookahead_(std::max<size_t>(1, static_cast<size_t>(std::lround(lookaheadSeconds * static_cast<float>(rate))))),
      window_(lookahead_ + 1),
      release_(1.0 - std::exp(-1.0 / (std::max(1e-4, static_cast<double>(releaseSeconds)) * rate))),
      delay_(lookahead_ * static_cast<size_t>(channels_), 0.0f),
      minAt_(window_),
      minGain_(window_),
      smooth_(window_, 1.0),
      smoothSum_(static_cast<double>(window_)) {}

float Limiter::TakeLowestGain() {
    float low = lowest_;
    lowest_ = 1.0f;
    return low;
}

void Limiter::Process(float* samples, size_t frames) {
    const size_t ch = static_cast<size_t>(channels_);
    for (size_t f = 0; f < frames; ++f, ++frame_) {
        float* frame = samples + f * ch;
        // The gain this frame needs to stay under the ceiling.
        const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
        const float need = peak > ceiling_ ? ceiling_ / peak : 1.0f;

        // The lowest need of the window that ends here: the gain at the frame leaving the
        // delay now must be no higher than the need of any frame still to come out of it.
        if (minCount_ > 0 && minAt_[minFront_] + window_ <= frame_) {
            minFront_ = minFront_ + 1 == window_ ? 0 : minFront_ + 1;
            --minCount_;
        }
        auto slot = [this](size_t k) { return minFront_ + k >= window_ ? minFront_ + k - window_ : minFront_ + k; };
        while (minCount_ > 0 && minGain_[slot(minCount_ - 1)] >= need) --minCount_;
        const size_t back = slot(minCount_);
        minAt_[back] = frame_;
        minGain_[back] = need;
        ++minCount_;
        const double lowest = minGain_[minFront_];

        // Back towards 1 over the release time, but never above what is needed.
        released_ = std::min(lowest, released_ + (1.0 - released_) * release_);

        // Averaged over the window: every value averaged is at most the need of the frame
        // leaving the delay, so their mean is too, and it moves without steps.
        smoothSum_ += released_ - smooth_[smoothPos_];
        smooth_[smoothPos_] = released_;
        smoothPos_ = smoothPos_ + 1 == window_ ? 0 : smoothPos_ + 1;
        const float gain = static_cast<float>(std::min(1.0, smoothSum_ / static_cast<double>(window_)));

        float* delayed = delay_.data() + delayPos_ * ch;
        for (size_t c = 0; c < ch; ++c) {
            const float in = frame[c];
            frame[c] = delayed[c] * gain;
            delayed[c] = in;
        }
        delayPos_ = delayPos_ + 1 == lookahead_ ? 0 : delayPos_ + 1;
        gain_ = gain;
        lowest_ = std::min(lowest_, gain);
    }
}

}  // namespace engine
