#pragma once
// The mixer behind the sound device: it adds up every playing voice in floating point,
// passes the sum through the master limiter and writes 16-bit stereo, so that a mix of a
// hundred sounds comes out as clean as a mix of two.
//
// Voices are of two kinds. A source voice (by the id its source holds) plays one clip,
// looping or not, and is replaced when the source plays another: music, the walking loop.
// One-shot voices overlap; a crowd of them is kept in check before the limiter has to:
// - at most `copiesPerClip` copies of one clip play at once; a new copy makes the oldest
//   give way;
// - a copy asked for while the newest copy of the clip has only just started (within
//   `retriggerSeconds`) starts no voice: two copies in step would only sound as one,
//   twice as loud. That copy plays at the louder of the two volumes instead;
// - at most `oneShots` one-shots play in all, the oldest giving way.
// A voice that stops or gives way fades out over a few milliseconds, and volume changes
// glide, so neither clicks.
//
// Not thread-safe: the device's output guards it with a lock.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/level_meter.h"
#include "engine/audio/limiter.h"
#include "engine/audio/pcm_clip.h"

namespace engine {

/// The part of the mix a voice belongs to, measured on its own when the mixer meters.
enum class AudioBus : uint8_t { music = 0, effects = 1 };
inline constexpr int kAudioBusCount = 2;
/// The bus of a source's sounds by its label: "music" is the music, all else effects.
AudioBus BusOfSource(const std::string& source);

class Mixer;
/// Logs the metered loudness of every second so far (the mix, the music, the effects)
/// and the samples at full scale; nothing when the mixer does not meter.
void LogMixLevels(const Mixer& mixer);
/// Whether WAVEHOLD_AUDIO_LEVELS asks for the mix to be measured and logged.
bool MixLevelsWanted();

class Mixer {
public:
    struct Options {
        int rate = 44100;
        int copiesPerClip = 4;
        int oneShots = 32;
        float retriggerSeconds = 0.04f;
        float fadeSeconds = 0.005f;  ///< of a stop, a voice giving way, a volume change
        /// Measure the mix, the music and the effects a second at a time (costs a little).
        bool metering = false;
    };

    explicit Mixer(const Options& options);
    const Options& options() const { return options_; }

    /// Starts `clip` on source voice `voice` from its start, replacing what played there.
    void Play(int voice, AudioBus bus, PcmClipPtr clip, float volume, bool loop);
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    bool IsPlaying(int voice) const;
    /// Plays `clip` once over whatever plays (within the limits above).
    void PlayOneShot(AudioBus bus, PcmClipPtr clip, float volume);
    /// Fades every voice out.
    void StopAll();

    /// The next `frames` frames of the mix, interleaved left and right, limited.
    void Render(int16_t* out, size_t frames);
    /// The voices' plain sum (no limiter), interleaved stereo, over `out` cleared first:
    /// what mixing costs without the limiter.
    void MixVoices(float* out, size_t frames);

    /// Copies of `clip` playing (not counting those fading out).
    int CopiesPlaying(const PcmClip& clip) const;
    /// One-shots playing (not counting those fading out).
    int OneShotsPlaying() const;

    /// With metering: the mix as it comes out, and the music and effects within it.
    const LevelMeter* mixMeter() const { return meters_ ? &meters_->mix : nullptr; }
    const LevelMeter* busMeter(AudioBus bus) const {
        return meters_ ? &meters_->bus[static_cast<size_t>(bus)] : nullptr;
    }
    /// Samples written at full scale (clipped) since the mixer started.
    uint64_t fullScaleSamples() const { return fullScale_; }
    /// The limiter's lowest gain since the last call (1: it had nothing to do).
    float TakeLowestLimiterGain() { return limiter_.TakeLowestGain(); }

private:
    struct Voice {
        int id = 0;  ///< source voice id; 0 for one-shots and for voices let go
        AudioBus bus = AudioBus::effects;
        PcmClipPtr clip;
        size_t pos = 0;  ///< next frame of the clip
        float volume = 0.0f;
        float target = 0.0f;
        bool loop = false;
        bool oneShot = false;
        bool stopping = false;  ///< fading to silence, then gone
        uint64_t serial = 0;    ///< order of starting
    };
    struct Meters {
        LevelMeter mix;
        LevelMeter bus[kAudioBusCount];
    };

    Voice* SourceVoice(int voice);
    const Voice* SourceVoice(int voice) const;
    void LetGo(Voice& v);
    void GiveWayOldest(bool sameClipOnly, const PcmClip* clip);
    /// Adds the voices into `work` (channels_ floats a frame); drops voices that ended.
    void MixInto(float* work, size_t frames);

    static constexpr size_t kBlockFrames = 512;

    Options options_;
    size_t channels_;  ///< 2, or 2 + 2 a bus when metering
    float rampStep_;   ///< the largest volume change a frame
    size_t retriggerFrames_;
    std::vector<Voice> voices_;
    uint64_t serial_ = 0;
    Limiter limiter_;
    std::vector<float> work_;
    std::unique_ptr<Meters> meters_;
    std::vector<float> meterFrame_;
    uint64_t fullScale_ = 0;
};

}  // namespace engine
