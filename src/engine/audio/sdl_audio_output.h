#pragma once
// Sound on the device, through SDL2_mixer: each source voice has a reserved mixer
// channel; one-shot sounds share the other channels, the oldest giving way when all
// are busy.

#include <memory>
#include <unordered_map>

#include "engine/audio/audio_output.h"

struct Mix_Chunk;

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
    SdlAudioOutput() = default;
    int ChannelOf(int voice);

    static constexpr int kSourceChannels = 8;   ///< reserved, one per source voice
    static constexpr int kOneShotChannels = 24;
    static constexpr int kOneShotGroup = 1;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<int, int> channelOfVoice_;
    int frequency_ = 0;
    int channels_ = 0;
    uint16_t format_ = 0;
};

}  // namespace engine
