/*
 * Turns play requests into voices and sums those into 16-bit stereo. Play() and PlayOneShot() only
 * add or release entries in a shared voice list; positions, fades and removals move on when frames
 * are mixed. Render() works in blocks: it sums the voices, runs the limiter, converts the samples
 * and then feeds the meters. With metering, each frame also carries a stereo pair for each bus,
 * which passes through the same limiter as the mix.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/log.h"

namespace engine {

AudioBus BusOfSource(const std::string& source) { return source == "music" ? AudioBus::music : AudioBus::effects; }

bool MixLevelsWanted() {
    const char* levels = std::getenv("WAVEHOLD_AUDIO_LEVELS");
    // Unset, empty and exactly "0" mean no; any other text means yes.
    return levels && *levels && std::string(levels) != "0";
}

void LogMixLevels(const Mixer& mixer) {
    const LevelMeter* mix = mixer.mixMeter();
    if (!mix) return;
    const LevelMeter* music = mixer.busMeter(AudioBus::music);
    const LevelMeter* effects = mixer.busMeter(AudioBus::effects);
    Log().info("audio levels in dBFS, a line a second: peak and RMS of the mix, of the music and of the effects");
    // One index serves all three meters because Render() gives each the same number of frames, so
    // their seconds complete together.
    for (size_t i = 0; i < mix->seconds().size(); ++i) {
        const SecondLevels& m = mix->seconds()[i];
        const SecondLevels& mu = music->seconds()[i];
        const SecondLevels& fx = effects->seconds()[i];
        Log().info("audio levels {:4d}s  mix {:6.1f} {:6.1f}  music {:6.1f} {:6.1f}  effects {:6.1f} {:6.1f}", i,
                   m.peakDb(), m.rmsDb(), mu.peakDb(), mu.rmsDb(), fx.peakDb(), fx.rmsDb());
    }
    Log().info("audio levels: {} samples at full scale", mixer.fullScaleSamples());
}

// A fade crosses the full volume range in fadeSeconds: 0.005 s at 44100 Hz is 220.5 frames, so the
// step is 1/220.5. The lower bound of one frame keeps the division valid and makes a zero fade a
// jump within one frame.
Mixer::Mixer(const Options& options)
    : options_(options),
      channels_(options.metering ? 2 + 2 * kAudioBusCount : 2),
      rampStep_(1.0f / std::max(1.0f, options.fadeSeconds * static_cast<float>(options.rate))),
      retriggerFrames_(static_cast<size_t>(std::max(0.0f, options.retriggerSeconds) * static_cast<float>(options.rate))),
      limiter_(options.rate, static_cast<int>(channels_)),
      work_(kBlockFrames * channels_) {
    // The audio thread should not allocate: room for every voice a busy mix holds,
    // those fading out included.
    voices_.reserve(static_cast<size_t>(options_.oneShots) * 2 + 16);
    if (options_.metering) {
        meters_ = std::unique_ptr<Meters>(
            new Meters{LevelMeter(options_.rate), {LevelMeter(options_.rate), LevelMeter(options_.rate)}});
        meterFrame_.resize(kBlockFrames * 2);
    }
}

Mixer::Voice* Mixer::SourceVoice(int voice) {
    for (Voice& v : voices_)
        if (v.id == voice && !v.stopping) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::SourceVoice(int voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice && !v.stopping) return &v;
    return nullptr;
}

// Clearing the id frees it at once: the source can start a new clip under the same id while the
// old one is still fading. The voice stays in the list until MixInto() has brought its volume to
// 0.
void Mixer::LetGo(Voice& v) {
    v.stopping = true;
    v.target = 0.0f;
    v.id = 0;
}

void Mixer::Play(int voice, AudioBus bus, PcmClipPtr clip, float volume, bool loop) {
    // Id 0 marks one-shots and released voices, so no source voice may start under it.
    if (voice == 0) return;
    // The old voice is released before the clip is checked, so playing a null or empty clip works
    // as a stop.
    if (Voice* old = SourceVoice(voice)) LetGo(*old);
    if (!clip || clip->frames() == 0) return;
    Voice v;
    v.id = voice;
    v.bus = bus;
    v.clip = std::move(clip);
    // Volume and target start equal, so a clip begins at full strength with no fade-in.
    v.volume = v.target = std::clamp(volume, 0.0f, 1.0f);
    v.loop = loop;
    v.serial = ++serial_;
    voices_.push_back(std::move(v));
}

void Mixer::Stop(int voice) {
    if (Voice* v = SourceVoice(voice)) LetGo(*v);
}

void Mixer::SetVolume(int voice, float volume) {
    if (Voice* v = SourceVoice(voice)) v->target = std::clamp(volume, 0.0f, 1.0f);
}

bool Mixer::IsPlaying(int voice) const { return voice != 0 && SourceVoice(voice) != nullptr; }

// The lowest serial is the oldest start. Voices already fading are passed over, so each call
// releases a further one if there is any left.
void Mixer::GiveWayOldest(bool sameClipOnly, const PcmClip* clip) {
    Voice* oldest = nullptr;
    for (Voice& v : voices_) {
        if (!v.oneShot || v.stopping || (sameClipOnly && v.clip.get() != clip)) continue;
        if (!oldest || v.serial < oldest->serial) oldest = &v;
    }
    if (oldest) LetGo(*oldest);
}

void Mixer::PlayOneShot(AudioBus bus, PcmClipPtr clip, float volume) {
    if (!clip || clip->frames() == 0) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    Voice* newest = nullptr;
    for (Voice& v : voices_)
        if (v.oneShot && !v.stopping && v.clip == clip && (!newest || v.serial > newest->serial)) newest = &v;
    // Position only advances while mixing, so with a retrigger time above zero two requests
    // between renders always merge. The target is only ever raised: a copy at 0.4 asked for again
    // at 0.7 glides to 0.7, while one at 0.7 asked for at 0.4 stays.
    if (newest && newest->pos < retriggerFrames_) {
        newest->target = std::max(newest->target, volume);
        return;
    }
    // The limit per clip goes first because the copy it releases also leaves the total. With 32
    // one-shots playing, 4 of them this clip, the first check leaves 31 and the second releases
    // nothing.
    if (CopiesPlaying(*clip) >= options_.copiesPerClip) GiveWayOldest(true, clip.get());
    if (OneShotsPlaying() >= options_.oneShots) GiveWayOldest(false, nullptr);
    Voice v;
    v.bus = bus;
    v.clip = std::move(clip);
    v.volume = v.target = volume;
    v.oneShot = true;
    v.serial = ++serial_;
    voices_.push_back(std::move(v));
}

void Mixer::StopAll() {
    for (Voice& v : voices_) LetGo(v);
}

int Mixer::CopiesPlaying(const PcmClip& clip) const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&clip](const Voice& v) {
        return v.oneShot && !v.stopping && v.clip.get() == &clip;
    }));
}

int Mixer::OneShotsPlaying() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.oneShot && !v.stopping; }));
}

// Callers pass at most kBlockFrames frames, the size of the work buffer.
void Mixer::MixInto(float* work, size_t frames) {
    std::fill(work, work + frames * channels_, 0.0f);
    const size_t ch = channels_;
    for (Voice& v : voices_) {
        const float* src = v.clip->samples.data();
        const size_t length = v.clip->frames();
        // Channels 0 and 1 hold the mix, so music lands at 2 and effects at 4.
        const size_t busOffset = 2 + 2 * static_cast<size_t>(v.bus);
        float* dst = work;
        size_t left = frames;
        while (left > 0) {
            if (v.pos >= length) {
                if (!v.loop) break;
                // Wrapping relies on clips having at least one frame, which both play methods
                // check; an empty loop would never use up the frames left.
                v.pos = 0;
            }
            // A run ends at the clip's end or the block's. A looping clip of 300 frames at
            // position 200 fills 512 frames in runs of 100, 300 and 112.
            const size_t run = std::min(left, length - v.pos);
            const float* s = src + v.pos * 2;
            for (size_t f = 0; f < run; ++f) {
                if (v.volume != v.target) {
                    const float d = v.target - v.volume;
                    // Landing exactly on the target ends the glide and lets the comparisons with 0
                    // below recognise a finished fade.
                    v.volume = std::fabs(d) <= rampStep_ ? v.target : v.volume + (d > 0.0f ? rampStep_ : -rampStep_);
                }
                const float l = s[2 * f] * v.volume;
                const float r = s[2 * f + 1] * v.volume;
                float* frame = dst + f * ch;
                frame[0] += l;
                frame[1] += r;
                if (ch > 2) {
                    frame[busOffset] += l;
                    frame[busOffset + 1] += r;
                }
            }
            v.pos += run;
            dst += run * ch;
            left -= run;
            if (v.stopping && v.volume == 0.0f) break;
        }
    }
    // Removal waits until the loop over the voices is done, since erasing moves the elements. A
    // looping voice leaves only through a completed fade.
    std::erase_if(voices_, [](const Voice& v) {
        return (v.stopping && v.volume == 0.0f) || (!v.loop && v.pos >= v.clip->frames());
    });
}

// Voices advance here just as in Render(), so frames taken this way are not heard again there.
void Mixer::MixVoices(float* out, size_t frames) {
    while (frames > 0) {
        const size_t n = std::min(frames, kBlockFrames);
        MixInto(work_.data(), n);
        for (size_t f = 0; f < n; ++f) {
            out[2 * f] = work_[f * channels_];
            out[2 * f + 1] = work_[f * channels_ + 1];
        }
        out += 2 * n;
        frames -= n;
    }
}

void Mixer::Render(int16_t* out, size_t frames) {
    while (frames > 0) {
        const size_t n = std::min(frames, kBlockFrames);
        MixInto(work_.data(), n);
        limiter_.Process(work_.data(), n);
        for (size_t f = 0; f < n; ++f) {
            for (size_t c = 0; c < 2; ++c) {
                // The limiter keeps the mix under full scale; the clamp only guards the
                // conversion and any sample it touches is counted as clipped.
                const float s = work_[f * channels_ + c] * 32768.0f;
                // A level of 1.0 scales to 32768, one more than int16_t holds. At the limiter's
                // default ceiling of 0.891 the result is about 29196, well inside.
                const float clamped = std::clamp(s, -32768.0f, 32767.0f);
                const auto sample = static_cast<int16_t>(std::lrint(clamped));
                if (sample >= 32767 || sample <= -32767) ++fullScale_;
                out[2 * f + c] = sample;
                if (meters_) meterFrame_[2 * f + c] = static_cast<float>(sample) / 32768.0f;
            }
        }
        if (meters_) {
            meters_->mix.Add(meterFrame_.data(), n);
            // The bus pairs are read from the limited work buffer, stepping over the other
            // channels, so they show the parts at the gain applied to the mix.
            for (size_t b = 0; b < static_cast<size_t>(kAudioBusCount); ++b) meters_->bus[b].Add(work_.data() + 2 + 2 * b, n, channels_);
        }
        out += 2 * n;
        frames -= n;
    }
}

}  // namespace engine
