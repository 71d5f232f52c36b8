/*
 * Derives seeds and turns raw 64-bit engine draws into ranges. With a run seed set, a source
 * depends only on that seed and its purpose text, so asking again for the same purpose restarts
 * the same stream.
 */
#include "engine/random.h"

#include <functional>
#include <string>

namespace engine {

namespace {
uint64_t Mix(uint64_t x) {
    // splitmix64: spreads nearby seeds far apart.
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

uint64_t HashPurpose(std::string_view s) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (char c : s) {
        // The cast keeps bytes above 127 from being sign-extended into the upper bits.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}
}  // namespace

RandomSource RandomSource::ForPurpose(std::string_view purpose) {
    if (runSeed_) return RandomSource(Mix(*runSeed_ ^ HashPurpose(purpose)));
    std::random_device rd;
    uint64_t seed = (static_cast<uint64_t>(rd()) << 32) ^ rd();
    return RandomSource(Mix(seed));
}

double RandomSource::NextDouble() {
    // The top 53 bits fill a double's precision; the largest result is 1 - 2^-53, so 1 is never
    // returned.
    return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

float RandomSource::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // 24 bits remain, from 0 to 16777215, and dividing by that maximum lets both ends occur.
    float t = static_cast<float>(static_cast<double>(engine_() >> 40) / 16777215.0);  // [0, 1]
    return min + (max - min) * t;
}

int RandomSource::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return min + static_cast<int>(engine_() % span);
}

RandomSource& DefaultRandom() {
    // Built on first use, so a run seed set later takes effect only through ResetDefaultRandom.
    static RandomSource source = RandomSource::ForPurpose("default");
    return source;
}

void ResetDefaultRandom() { DefaultRandom() = RandomSource::ForPurpose("default"); }

}  // namespace engine
