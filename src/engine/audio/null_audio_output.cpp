#include "engine/audio/null_audio_output.h"

#include <SDL.h>

#include "engine/time.h"

namespace engine {

std::optional<float> NullAudioOutput::Load(const std::string& clip, const std::filesystem::path& file) {
    // Decoding needs no sound device; it checks the file and gives the clip's length.
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wav, &data, &bytes)) return std::nullopt;
    SDL_FreeWAV(data);
    int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    float seconds = frameBytes > 0 && wav.freq > 0 ? static_cast<float>(bytes) / frameBytes / wav.freq : 0.0f;
    lengths_[clip] = seconds;
    return seconds;
}

void NullAudioOutput::Play(int voice, const std::string& source, const std::string& clip, float volume, bool loop,
                           bool muted) {
    auto length = lengths_.find(clip);
    double seconds = length == lengths_.end() ? 0.0 : length->second;
    voices_[voice] = Voice{clip, muted ? 0.0f : volume, loop, Time::realtimeSinceStartup() + seconds};
    plays_.push_back(AudioPlay{clip, volume, source, loop, false, muted});
}

void NullAudioOutput::Stop(int voice) { voices_.erase(voice); }

void NullAudioOutput::SetVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

bool NullAudioOutput::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return it->second.loop || Time::realtimeSinceStartup() < it->second.endsAt;
}

void NullAudioOutput::PlayOneShot(const std::string& source, const std::string& clip, float volume) {
    plays_.push_back(AudioPlay{clip, volume, source, false, true, false});
}

void NullAudioOutput::StopAll() { voices_.clear(); }

std::string NullAudioOutput::VoiceClip(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && IsPlaying(voice) ? it->second.clip : std::string{};
}

float NullAudioOutput::VoiceVolume(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

}  // namespace engine
