// The mixer behind the sound device and its master limiter: a crowd of sounds never
// clips, never clicks, and keeps its own numbers down before the limiter has to.

#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/limiter.h"

using engine::AudioBus;
using engine::Limiter;
using engine::Mixer;
using engine::PcmClip;
using engine::PcmClipPtr;

namespace {

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

/// A stereo clip whose left and right sample at frame f are both `wave(f)`.
template <typename Wave>
PcmClipPtr MakeClip(double seconds, Wave wave) {
    auto clip = std::make_shared<PcmClip>();
    clip->rate = kRate;
    const auto frames = static_cast<size_t>(seconds * kRate);
    clip->samples.resize(frames * 2);
    for (size_t f = 0; f < frames; ++f) clip->samples[2 * f] = clip->samples[2 * f + 1] = wave(f);
    return clip;
}

PcmClipPtr Sine(double hz, float amplitude, double seconds = 1.0) {
    return MakeClip(seconds, [=](size_t f) { return amplitude * static_cast<float>(std::sin(kTau * hz * f / kRate)); });
}

PcmClipPtr Constant(float level, double seconds = 1.0) {
    return MakeClip(seconds, [=](size_t) { return level; });
}

/// The plain sum of the voices (no limiter) over the next `frames` frames, left channel.
std::vector<float> MixLeft(Mixer& mixer, size_t frames) {
    std::vector<float> stereo(frames * 2);
    mixer.MixVoices(stereo.data(), frames);
    std::vector<float> left(frames);
    for (size_t f = 0; f < frames; ++f) left[f] = stereo[2 * f];
    return left;
}

Mixer::Options Plain() {
    Mixer::Options o;
    o.rate = kRate;
    return o;
}

}  // namespace

// ---- the limiter ---------------------------------------------------------------------

TEST(Limiter, PassesAQuietMixUnchangedOnlyLate) {
    Limiter limiter(kRate);
    std::vector<float> in(4096 * 2);
    for (size_t f = 0; f < 4096; ++f) in[2 * f] = in[2 * f + 1] = 0.8f * std::sin(kTau * 440.0 * f / kRate);
    std::vector<float> out = in;
    limiter.Process(out.data(), 4096);
    const size_t late = limiter.latency();
    ASSERT_GT(late, 0u);
    for (size_t f = 0; f < late; ++f) EXPECT_EQ(out[2 * f], 0.0f);
    for (size_t f = late; f < 4096; ++f) ASSERT_EQ(out[2 * f], in[2 * (f - late)]) << "frame " << f;
    EXPECT_EQ(limiter.TakeLowestGain(), 1.0f);
}

// A third channel held at 1 that the limiter does not listen to comes out as the gain
// itself: it must stay under the ceiling's need at every peak, move without steps, and
// come back once the loud part is over.
TEST(Limiter, HoldsEveryPeakUnderTheCeilingWithoutStepsAndRecovers) {
    struct Case {
        const char* name;
        float (*wave)(size_t f);
    };
    const Case cases[] = {
        {"a square wave at four times full scale",
         [](size_t f) { return f < kRate / 2 ? ((f / 50) % 2 ? 4.0f : -4.0f) : 0.0f; }},
        {"one sample at ten times full scale out of silence", [](size_t f) { return f == 1000 ? 10.0f : 0.0f; }},
        {"a sine at +20 dBFS",
         [](size_t f) { return f < kRate / 2 ? 10.0f * static_cast<float>(std::sin(kTau * 997.0 * f / kRate)) : 0.0f; }},
        {"bursts of rising loudness",
         [](size_t f) {
             const size_t burst = f / 2205;  // twenty bursts of 50 ms
             return f < kRate / 2 && burst % 2 == 0
                        ? 0.5f * static_cast<float>(burst) * static_cast<float>(std::sin(kTau * 330.0 * f / kRate))
                        : 0.0f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Limiter limiter(kRate, 4);
        const size_t frames = kRate * 2;  // half a second of sound, then silence
        std::vector<float> buf(frames * 4);
        for (size_t f = 0; f < frames; ++f) {
            buf[4 * f] = buf[4 * f + 1] = c.wave(f);
            buf[4 * f + 2] = buf[4 * f + 3] = 1.0f;
        }
        // In uneven blocks, as a device asks for them.
        for (size_t done = 0, block = 1; done < frames; done += block, block = block * 3 % 1021 + 1)
            limiter.Process(buf.data() + 4 * done, std::min(block, frames - done));

        float peak = 0.0f;
        float biggestStep = 0.0f;
        for (size_t f = 0; f < frames; ++f) {
            peak = std::max({peak, std::fabs(buf[4 * f]), std::fabs(buf[4 * f + 1])});
            if (f > limiter.latency()) biggestStep = std::max(biggestStep, std::fabs(buf[4 * f + 2] - buf[4 * f - 2]));
        }
        EXPECT_LE(peak, limiter.ceiling() * 1.00001f);
        EXPECT_LE(biggestStep, 1.0f / static_cast<float>(limiter.latency()) + 1e-6f) << "the gain jumps: a click";
        EXPECT_LT(limiter.TakeLowestGain(), 0.5f) << "it had work to do";
        EXPECT_GT(buf[4 * (frames - 1) + 2], 0.99f) << "the gain came back in the silence after";
    }
}

// ---- the mixer -----------------------------------------------------------------------

TEST(Mixer, ACrowdOfLoudSoundsComesOutUnderFullScale) {
    Mixer mixer(Plain());
    std::vector<PcmClipPtr> clips;
    for (int i = 0; i < 60; ++i) clips.push_back(Sine(200.0 + 37.0 * i, 0.95f, 0.5));
    std::vector<int16_t> out(kRate * 2);
    for (int i = 0; i < 60; ++i) {
        mixer.PlayOneShot(AudioBus::effects, clips[static_cast<size_t>(i)], 1.0f);
        mixer.Render(out.data(), 200);  // a new one every few milliseconds
    }
    mixer.Render(out.data(), kRate);
    EXPECT_EQ(mixer.fullScaleSamples(), 0u);
    EXPECT_LT(mixer.TakeLowestLimiterGain(), 0.2f) << "the sum went far over full scale";
    const int16_t top = *std::max_element(out.begin(), out.end(), [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_LE(std::abs(top), static_cast<int>(Limiter::kCeiling * 32768.0f) + 1);
}

TEST(Mixer, CopiesOfOneSoundAreCappedTheOldestGivingWay) {
    // The clip is a slow ramp, so the sum tells which copies still play.
    Mixer::Options o = Plain();
    o.fadeSeconds = 0.001f;
    Mixer mixer(o);
    const PcmClipPtr ramp = MakeClip(1.0, [](size_t f) { return 0.01f * static_cast<float>(f) / kRate; });
    const size_t step = kRate / 20;  // a copy every 50 ms, past the retrigger time
    for (int i = 0; i < 6; ++i) {
        mixer.PlayOneShot(AudioBus::effects, ramp, 1.0f);
        MixLeft(mixer, step);
    }
    EXPECT_EQ(mixer.CopiesPlaying(*ramp), o.copiesPerClip);
    // Copies started at 0, 50, ... 250 ms and it is now 300 ms: the last four play,
    // started 200, 150, 100 and 50 ms ago (the first four would sum to 0.009).
    const float now = MixLeft(mixer, 1)[0];
    const float expected = 0.01f * (0.20f + 0.15f + 0.10f + 0.05f);
    EXPECT_NEAR(now, expected, 1e-4f);
}

TEST(Mixer, CopiesAskedForTogetherPlayAsOneAtTheLoudestVolume) {
    Mixer mixer(Plain());
    const PcmClipPtr hit = Constant(0.1f);
    for (float v : {0.5f, 0.3f, 0.8f, 0.5f}) mixer.PlayOneShot(AudioBus::effects, hit, v);
    EXPECT_EQ(mixer.CopiesPlaying(*hit), 1);
    std::vector<float> left = MixLeft(mixer, 500);
    EXPECT_NEAR(left.back(), 0.08f, 1e-6f) << "one copy, at 0.8";

    // The same 11 ms later, while it has only just begun; not once it has been going.
    mixer.PlayOneShot(AudioBus::effects, hit, 1.0f);
    EXPECT_EQ(mixer.CopiesPlaying(*hit), 1);
    MixLeft(mixer, kRate / 10);
    mixer.PlayOneShot(AudioBus::effects, hit, 1.0f);
    EXPECT_EQ(mixer.CopiesPlaying(*hit), 2);
}

TEST(Mixer, OneShotsAreCappedInAllAndSourceVoicesAreNot) {
    Mixer mixer(Plain());
    const PcmClipPtr music = Sine(110.0, 0.2f, 2.0);
    mixer.Play(1, AudioBus::music, music, 1.0f, true);
    std::vector<PcmClipPtr> clips;
    for (int i = 0; i < 40; ++i) {
        clips.push_back(Constant(0.001f));
        mixer.PlayOneShot(AudioBus::effects, clips.back(), 1.0f);
    }
    EXPECT_EQ(mixer.OneShotsPlaying(), mixer.options().oneShots);
    EXPECT_EQ(mixer.CopiesPlaying(*clips.front()), 0) << "the oldest gave way";
    EXPECT_EQ(mixer.CopiesPlaying(*clips.back()), 1);
    EXPECT_TRUE(mixer.IsPlaying(1)) << "the music is not a one-shot";
}

// Stopping, giving way and volume changes glide over the fade time: the wave never
// jumps by more than it moves on its own plus one step of the glide.
TEST(Mixer, StopsAndVolumeChangesFadeWithoutAClick) {
    Mixer mixer(Plain());
    const PcmClipPtr loud = Constant(0.5f, 2.0);
    mixer.Play(7, AudioBus::effects, loud, 1.0f, true);
    std::vector<float> before = MixLeft(mixer, 100);
    mixer.SetVolume(7, 0.0f);
    std::vector<float> down = MixLeft(mixer, 100);
    mixer.SetVolume(7, 1.0f);
    std::vector<float> up = MixLeft(mixer, 400);
    mixer.Stop(7);
    EXPECT_FALSE(mixer.IsPlaying(7));
    std::vector<float> stop = MixLeft(mixer, 400);

    std::vector<float> all;
    for (auto* part : {&before, &down, &up, &stop}) all.insert(all.end(), part->begin(), part->end());
    const float step = 0.5f / (mixer.options().fadeSeconds * kRate);
    for (size_t i = 1; i < all.size(); ++i) ASSERT_LE(std::fabs(all[i] - all[i - 1]), step * 1.01f) << "frame " << i;
    EXPECT_EQ(all.back(), 0.0f) << "the stopped voice is silent after its fade";
    EXPECT_GT(down.back(), 0.0f) << "100 frames are not yet the whole fade";
}

TEST(Mixer, ASourceVoiceReplacesItsClipAndAMutedOneKeepsItsPlace) {
    Mixer mixer(Plain());
    const PcmClipPtr a = Constant(0.2f);
    const PcmClipPtr b = Constant(0.05f, 0.1);
    mixer.Play(3, AudioBus::music, a, 0.0f, true);  // started muted
    EXPECT_TRUE(mixer.IsPlaying(3));
    EXPECT_EQ(MixLeft(mixer, 1000).back(), 0.0f);
    mixer.SetVolume(3, 1.0f);
    EXPECT_NEAR(MixLeft(mixer, 1000).back(), 0.2f, 1e-6f);

    mixer.Play(3, AudioBus::music, b, 1.0f, false);
    EXPECT_NEAR(MixLeft(mixer, 1000).back(), 0.05f, 1e-6f) << "the old clip faded out under the new";
    MixLeft(mixer, kRate / 10);
    EXPECT_FALSE(mixer.IsPlaying(3)) << "a clip that does not loop ends";
    EXPECT_EQ(MixLeft(mixer, 10).back(), 0.0f);
}
