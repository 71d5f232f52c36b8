/*
 * Keeps a table of voices and a list of play requests in place of making sound, and judges from
 * the clock whether a clip is still playing. While mixing is on, the same requests also drive a
 * metering mixer whose samples are discarded. That mixer has no device pulling frames from it, so
 * CatchUp() renders up to the present before each change.
 */
#include "engine/audio/null_audio_output.h"

#include <SDL.h>

#include <cmath>

#include "engine/log.h"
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
    // Bytes over bytes a frame over rate: 176400 bytes of 16-bit stereo at 44100 Hz are 44100
    // frames, or 1 second.
    float seconds = frameBytes > 0 && wav.freq > 0 ? static_cast<float>(bytes) / frameBytes / wav.freq : 0.0f;
    lengths_[clip] = seconds;
    files_[clip] = file;
    // The file may have changed under this name, so the decoded copy is dropped and read again
    // when next mixed.
    pcm_.erase(clip);
    return seconds;
}

// When mixing already runs, only the logging choice changes; the mixer and its clock carry on.
void NullAudioOutput::StartMixing(bool logLevels) {
    logLevels_ = logLevels;
    if (mixer_) return;
    Mixer::Options options;
    options.metering = true;
    mixer_ = std::make_unique<Mixer>(options);
    mixStart_ = Time::realtimeSinceStartup();
    mixedFrames_ = 0;
}

void NullAudioOutput::StopMixing() {
    if (mixer_ && logLevels_) {
        // Without this the time since the last request would be absent from the log.
        CatchUp();
        LogMixLevels(*mixer_);
    }
    logLevels_ = false;
    mixer_.reset();
    pcm_.clear();
}

Mixer* NullAudioOutput::mixer() {
    CatchUp();
    return mixer_.get();
}

void NullAudioOutput::CatchUp() {
    if (!mixer_) return;
    const double rate = mixer_->options().rate;
    if (Time::realtimeSinceStartup() <= mixStart_) return;
    // Frames due are counted from the start of mixing, so rounding down never adds up over calls.
    // Half a second in, 22050 are due at 44100 Hz; with 20000 already mixed, 2050 are rendered.
    const auto due = static_cast<uint64_t>(std::floor((Time::realtimeSinceStartup() - mixStart_) * rate));
    if (due <= mixedFrames_) return;
    size_t frames = static_cast<size_t>(due - mixedFrames_);
    mixedFrames_ = due;
    constexpr size_t kChunk = 4096;
    scratch_.resize(kChunk * 2);
    while (frames > 0) {
        const size_t n = std::min(frames, kChunk);
        mixer_->Render(scratch_.data(), n);
        frames -= n;
    }
}

// Needs a running mixer, whose rate the clip is loaded for. A failed load is stored as null too,
// so the file is not tried again until Load() or StopMixing() clears the entry.
PcmClipPtr NullAudioOutput::Pcm(const std::string& clip) {
    if (auto it = pcm_.find(clip); it != pcm_.end()) return it->second;
    auto file = files_.find(clip);
    if (file == files_.end()) return nullptr;
    std::string error;
    PcmClipPtr pcm = LoadPcmClip(file->second, mixer_->options().rate, error);
    if (!pcm) LogOnce("audio-mix:" + clip, "audio: " + file->second.string() + " does not mix: " + error);
    return pcm_[clip] = pcm;
}

void NullAudioOutput::Play(int voice, const std::string& source, const std::string& clip, float volume, bool loop,
                           bool muted) {
    auto length = lengths_.find(clip);
    double seconds = length == lengths_.end() ? 0.0 : length->second;
    // A clip with no known length ends at once unless it loops.
    voices_[voice] = Voice{clip, muted ? 0.0f : volume, loop, Time::realtimeSinceStartup() + seconds};
    plays_.push_back(AudioPlay{clip, volume, source, loop, false, muted});
    if (mixer_) {
        CatchUp();
        mixer_->Play(voice, BusOfSource(source), Pcm(clip), muted ? 0.0f : volume, loop);
    }
}

void NullAudioOutput::Stop(int voice) {
    voices_.erase(voice);
    if (mixer_) {
        CatchUp();
        mixer_->Stop(voice);
    }
}

void NullAudioOutput::SetVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
    if (mixer_) {
        CatchUp();
        mixer_->SetVolume(voice, volume);
    }
}

// Finished clips stay in the table, so the end time decides, not the entry's presence.
bool NullAudioOutput::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return it->second.loop || Time::realtimeSinceStartup() < it->second.endsAt;
}

void NullAudioOutput::PlayOneShot(const std::string& source, const std::string& clip, float volume) {
    plays_.push_back(AudioPlay{clip, volume, source, false, true, false});
    if (mixer_) {
        CatchUp();
        mixer_->PlayOneShot(BusOfSource(source), Pcm(clip), volume);
    }
}

// Only the voices are cleared; the list of recorded plays stays.
void NullAudioOutput::StopAll() {
    voices_.clear();
    if (mixer_) {
        CatchUp();
        mixer_->StopAll();
    }
}

std::string NullAudioOutput::VoiceClip(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && IsPlaying(voice) ? it->second.clip : std::string{};
}

float NullAudioOutput::VoiceVolume(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

}  // namespace engine
