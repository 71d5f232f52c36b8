// The cost of the sound mix: one iteration is one second of 44.1 kHz stereo, made in
// blocks of 1024 frames as the device asks for them. The time per iteration is the
// share of a second of the audio thread that the mix takes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/limiter.h"
#include "engine/audio/mixer.h"

namespace {

constexpr int kRate = 44100;
constexpr size_t kBlock = 1024;

engine::PcmClipPtr Tone(double hz, float amplitude) {
    auto clip = std::make_shared<engine::PcmClip>();
    clip->rate = kRate;
    clip->samples.resize(2 * kRate);
    for (size_t f = 0; f < kRate; ++f)
        clip->samples[2 * f] = clip->samples[2 * f + 1] =
            amplitude * static_cast<float>(std::sin(6.283185307179586 * hz * static_cast<double>(f) / kRate));
    return clip;
}

/// A mixer with `voices` looping voices loud enough together to keep the limiter busy.
std::unique_ptr<engine::Mixer> BusyMixer(int voices, bool metering) {
    engine::Mixer::Options options;
    options.metering = metering;
    auto mixer = std::make_unique<engine::Mixer>(options);
    for (int v = 1; v <= voices; ++v) mixer->Play(v, engine::AudioBus::effects, Tone(110.0 * v, 0.3f), 1.0f, true);
    return mixer;
}

// The voices' sum alone: what the mixer costs without its limiter.
void BM_MixVoices(benchmark::State& state) {
    auto mixer = BusyMixer(static_cast<int>(state.range(0)), false);
    std::vector<float> out(kBlock * 2);
    for (auto _ : state) {
        for (size_t done = 0; done < kRate; done += kBlock) mixer->MixVoices(out.data(), std::min(kBlock, kRate - done));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(BM_MixVoices)->Arg(4)->Arg(32)->Unit(benchmark::kMicrosecond);

// The limiter alone on a second of a mix that goes 10 dB over full scale and back.
void BM_Limiter(benchmark::State& state) {
    engine::Limiter limiter(kRate);
    std::vector<float> source(kRate * 2);
    for (size_t f = 0; f < kRate; ++f) {
        const float loud = (f / 4410) % 2 ? 3.0f : 0.3f;  // ten swings a second
        source[2 * f] = source[2 * f + 1] = loud * static_cast<float>(std::sin(6.283185307179586 * 440.0 * f / kRate));
    }
    std::vector<float> block(kBlock * 2);
    for (auto _ : state) {
        for (size_t done = 0; done < kRate; done += kBlock) {
            const size_t n = std::min(kBlock, kRate - done);
            std::copy(source.begin() + 2 * done, source.begin() + 2 * (done + n), block.begin());
            limiter.Process(block.data(), n);
        }
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(BM_Limiter)->Unit(benchmark::kMicrosecond);

// Everything the device's thread does: mix, limit, convert to 16-bit; with the meters of
// the mix, the music and the effects as a second argument of 1.
void BM_Render(benchmark::State& state) {
    auto mixer = BusyMixer(static_cast<int>(state.range(0)), state.range(1) != 0);
    std::vector<int16_t> out(kBlock * 2);
    for (auto _ : state) {
        for (size_t done = 0; done < kRate; done += kBlock) mixer->Render(out.data(), std::min(kBlock, kRate - done));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(BM_Render)->Args({4, 0})->Args({32, 0})->Args({32, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
