#include "engine/audio/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/log.h"

namespace engine {
namespace {

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

namespace {

/// Keeps the sound system's own complaints (a machine without a sound card makes the
/// ALSA library print a dozen lines) off the console while the device is looked for;
/// the game says in one line of its own what came of it.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

private:
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    bool opened = false;
    std::string error;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
        } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            opened = true;
        }
    }
    if (!opened) {
        Log().warn("audio: no sound device ({}); the game plays silently", error);
        return nullptr;
    }
    auto out = std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput());
    Mix_QuerySpec(&out->frequency_, &out->format_, &out->channels_);
    Mix_AllocateChannels(kSourceChannels + kOneShotChannels);
    Mix_ReserveChannels(kSourceChannels);
    Mix_GroupChannels(kSourceChannels, kSourceChannels + kOneShotChannels - 1, kOneShotGroup);
    Log().info("audio: {} Hz, {} channels, on the '{}' driver", out->frequency_, out->channels_,
               SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<float> SdlAudioOutput::Load(const std::string& clip, const std::filesystem::path& file) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) Mix_FreeChunk(it->second);
    chunks_.erase(clip);
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        Log().warn("audio: {} is not a sound file this build reads: {}", file.string(), Mix_GetError());
        return std::nullopt;
    }
    chunks_[clip] = chunk;
    int frameBytes = SDL_AUDIO_BITSIZE(format_) / 8 * channels_;
    if (frameBytes <= 0 || frequency_ <= 0) return 0.0f;
    return static_cast<float>(chunk->alen) / frameBytes / frequency_;
}

int SdlAudioOutput::ChannelOf(int voice) {
    if (auto it = channelOfVoice_.find(voice); it != channelOfVoice_.end()) return it->second;
    for (int ch = 0; ch < kSourceChannels; ++ch) {
        bool taken = std::any_of(channelOfVoice_.begin(), channelOfVoice_.end(),
                                 [ch](const auto& kv) { return kv.second == ch; });
        if (!taken) return channelOfVoice_[voice] = ch;
    }
    LogOnce("audio-voices", "audio: more than " + std::to_string(kSourceChannels) +
                                " sources play at once; the newest take over the first channel");
    return channelOfVoice_[voice] = 0;
}

void SdlAudioOutput::Play(int voice, const std::string&, const std::string& clip, float volume, bool loop,
                          bool muted) {
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) return;
    int ch = ChannelOf(voice);
    Mix_HaltChannel(ch);
    Mix_Volume(ch, MixVolume(muted ? 0.0f : volume));
    if (Mix_PlayChannel(ch, it->second, loop ? -1 : 0) < 0)
        Log().warn("audio: '{}' does not play: {}", clip, Mix_GetError());
}

void SdlAudioOutput::Stop(int voice) {
    auto it = channelOfVoice_.find(voice);
    if (it == channelOfVoice_.end()) return;
    Mix_HaltChannel(it->second);
    channelOfVoice_.erase(it);
}

void SdlAudioOutput::SetVolume(int voice, float volume) {
    if (auto it = channelOfVoice_.find(voice); it != channelOfVoice_.end()) Mix_Volume(it->second, MixVolume(volume));
}

bool SdlAudioOutput::IsPlaying(int voice) const {
    auto it = channelOfVoice_.find(voice);
    return it != channelOfVoice_.end() && Mix_Playing(it->second) != 0;
}

void SdlAudioOutput::PlayOneShot(const std::string&, const std::string& clip, float volume) {
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) return;
    int ch = Mix_GroupAvailable(kOneShotGroup);
    if (ch < 0) ch = Mix_GroupOldest(kOneShotGroup);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    Mix_Volume(ch, MixVolume(volume));
    if (Mix_PlayChannel(ch, it->second, 0) < 0) Log().warn("audio: '{}' does not play: {}", clip, Mix_GetError());
}

void SdlAudioOutput::StopAll() {
    Mix_HaltChannel(-1);
    channelOfVoice_.clear();
}

}  // namespace engine
