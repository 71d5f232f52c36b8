/*
 * Plays sound through a device callback: Open starts SDL audio and hooks Fill, which the device's
 * thread then calls for each block, while the game's calls change the voices of the same mixer.
 * One mutex guards that mixer on both sides. The clip table needs no lock because Fill never
 * touches it. Clips are decoded at the rate the device granted, so a device must be open before
 * anything is loaded.
 */
#include "engine/audio/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/log.h"

namespace engine {
namespace {

/// Keeps the sound system's own complaints (a machine without a sound card makes the
/// ALSA library print a dozen lines) off the console while the device is looked for;
/// the game says in one line of its own what came of it.
class QuietStderr {
public:
    QuietStderr() {
        // Flushed before the swap, so text already buffered still reaches the real stderr.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        // Without a saved descriptor stderr was never redirected, so there is nothing to restore.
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
        // Lives only in this block: stderr is back before the warnings below are logged.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
        } else if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) !=
                   0) {
            // Our mixer writes 16-bit stereo; SDL converts it when the device wants otherwise.
            error = Mix_GetError();
            // Undoes the successful init above, as no object exists yet whose destructor would do
            // it.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            opened = true;
        }
    }
    if (!opened) {
        Log().warn("audio: no sound device ({}); the game plays silently", error);
        return nullptr;
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    if (format != AUDIO_S16SYS || channels != 2 || frequency <= 0) {
        Log().warn("audio: the sound device gives {} Hz, {} channels, format {:#x}, not 16-bit stereo; the game "
                   "plays silently", frequency, channels, format);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mixer::Options options;
    // The granted rate, not the requested one: on a device that opens at 48000 Hz, mixing and
    // decoding both run at 48000.
    options.rate = frequency;
    options.metering = MixLevelsWanted();
    auto out = std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(options));
    Mix_AllocateChannels(0);  // SDL2_mixer's own channels stay unused
    // Fill may run on the device's thread from here on, before Open returns. The raw pointer stays
    // valid because returning the unique_ptr does not move the object itself.
    Mix_HookMusic(&SdlAudioOutput::Fill, out.get());
    Log().info("audio: {} Hz, 2 channels, on the '{}' driver", frequency,
               SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Unhooks and closes before the members are destroyed, since Fill uses both the mixer and the
    // lock. The levels are read last, when no other thread can be mixing.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();  // the device's thread has stopped once this returns
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    LogMixLevels(mixer_);
}

void SdlAudioOutput::Fill(void* self, uint8_t* stream, int bytes) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    std::lock_guard<std::mutex> hold(out->lock_);
    // A frame is two 16-bit samples, 4 bytes, so a block of 4096 bytes asks for 1024 frames.
    out->mixer_.Render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / (2 * sizeof(int16_t)));
}

std::optional<float> SdlAudioOutput::Load(const std::string& clip, const std::filesystem::path& file) {
    std::string error;
    // Decoded without the lock, so reading a long file does not hold up the device's thread.
    PcmClipPtr pcm = LoadPcmClip(file, mixer_.options().rate, error);
    if (!pcm) {
        Log().warn("audio: {} is not a sound file this build reads: {}", file.string(), error);
        return std::nullopt;
    }
    const float seconds = pcm->seconds();
    clips_[clip] = std::move(pcm);  // a voice still playing the old one keeps it
    return seconds;
}

void SdlAudioOutput::Play(int voice, const std::string& source, const std::string& clip, float volume, bool loop,
                          bool muted) {
    auto it = clips_.find(clip);
    std::lock_guard<std::mutex> hold(lock_);
    if (it == clips_.end()) {
        // An unknown clip still stops the voice; otherwise its previous sound would go on under
        // the new request.
        mixer_.Stop(voice);
        return;
    }
    // A muted start is passed on at volume 0 rather than skipped, so the voice exists and a later
    // SetVolume can make it heard.
    mixer_.Play(voice, BusOfSource(source), it->second, muted ? 0.0f : volume, loop);
}

void SdlAudioOutput::Stop(int voice) {
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.Stop(voice);
}

void SdlAudioOutput::SetVolume(int voice, float volume) {
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.SetVolume(voice, volume);
}

bool SdlAudioOutput::IsPlaying(int voice) const {
    std::lock_guard<std::mutex> hold(lock_);
    return mixer_.IsPlaying(voice);
}

void SdlAudioOutput::PlayOneShot(const std::string& source, const std::string& clip, float volume) {
    auto it = clips_.find(clip);
    // A one-shot has no voice number, so an unknown clip leaves nothing to stop.
    if (it == clips_.end()) return;
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.PlayOneShot(BusOfSource(source), it->second, volume);
}

void SdlAudioOutput::StopAll() {
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.StopAll();
}

}  // namespace engine
