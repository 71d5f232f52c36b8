#pragma once
// Seedable random sources. Every random draw of the game goes through one of these,
// so that a run started with --seed replays exactly.

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed) : engine_(seed) {}
    /// A source for one purpose: derived from the run's seed when one is set (so each
    /// purpose draws its own stream), otherwise from the system's entropy.
    static RandomSource ForPurpose(std::string_view purpose);

    void Reseed(uint64_t seed) { engine_.seed(seed); }
    /// Uniform in [0, 1).
    double NextDouble();
    /// Uniform in [min, max] (both included, as a scene engine's float range).
    float Range(float min, float max);
    /// Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    uint32_t NextU32() { return static_cast<uint32_t>(engine_()); }
    uint64_t NextU64() { return engine_(); }

    /// The seed of the run (--seed), or none.
    static void SetRunSeed(std::optional<uint64_t> seed) { runSeed_ = seed; }
    static std::optional<uint64_t> runSeed() { return runSeed_; }

private:
    std::mt19937_64 engine_;
    static inline std::optional<uint64_t> runSeed_;
};

/// The engine's shared source for general draws (spawn offsets, scenery variety).
RandomSource& DefaultRandom();
/// Reseeds the shared source from the run seed (called at start and by test resets).
void ResetDefaultRandom();

}  // namespace engine
