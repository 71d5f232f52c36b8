#pragma once
// Sound on the device. SDL2_mixer opens it and asks for each block of sound; our own
// mixer fills the block (see mixer.h), so the sum of the voices is limited before it
// becomes 16-bit and never clips. Clips are decoded once to the device's rate.
//
// With WAVEHOLD_AUDIO_LEVELS set in the environment, the mix is measured as it plays
// and the loudness of each second (the mix, the music and the effects) is logged when
// the device closes.

#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"

namespace engine {

class SdlAudioOutput : public AudioOutput {
public:
    /// Opens the device; null (with the reason logged) when it cannot.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;

    const char* name() const override { return "sdl-mixer"; }
    std::optional<float> Load(const std::string& clip, const std::filesystem::path& file) override;
    void Play(int voice, const std::string& source, const std::string& clip, float volume, bool loop,
              bool muted) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void PlayOneShot(const std::string& source, const std::string& clip, float volume) override;
    void StopAll() override;

private:
    explicit SdlAudioOutput(const Mixer::Options& options) : mixer_(options) {}
    static void Fill(void* self, uint8_t* stream, int bytes);

    mutable std::mutex lock_;  ///< the mixer, between the game and the device's thread
    Mixer mixer_;
    std::unordered_map<std::string, PcmClipPtr> clips_;
};

}  // namespace engine
