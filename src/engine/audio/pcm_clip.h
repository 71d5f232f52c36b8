#pragma once
// A sound decoded for the mixer: stereo float frames at the mixer's rate.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct PcmClip {
    int rate = 0;                ///< frames a second
    std::vector<float> samples;  ///< interleaved left, right; -1 .. 1
    size_t frames() const { return samples.size() / 2; }
    float seconds() const { return rate > 0 ? static_cast<float>(frames()) / static_cast<float>(rate) : 0.0f; }
};
using PcmClipPtr = std::shared_ptr<const PcmClip>;

/// Reads a WAV file and converts it to stereo float at `rate`; null, with the reason in
/// `error`, when the file is not a sound this build reads.
PcmClipPtr LoadPcmClip(const std::filesystem::path& file, int rate, std::string& error);

}  // namespace engine
