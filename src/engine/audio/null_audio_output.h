#pragma once
// The output of headless runs and tests: it plays nothing and records every start of
// a sound (clip, volume, source), and keeps each voice's state so that a source reads
// as playing for the clip's length (for ever when it loops).
//
// Asked to (StartMixing), it also mixes what it is given exactly as the device would,
// keeping time with the game's real-time clock, and measures the result: a test can
// then hear a whole battle, headless, in the figures of its mixer.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"

namespace engine {

struct AudioPlay {
    std::string clip;
    float volume = 1.0f;  ///< source volume × one-shot scale
    std::string source;   ///< label of the source that played it
    bool loop = false;
    bool oneShot = false;
    bool muted = false;   ///< started on a muted source (silent until unmuted)
};

class NullAudioOutput : public AudioOutput {
public:
    const char* name() const override { return "null"; }
    std::optional<float> Load(const std::string& clip, const std::filesystem::path& file) override;
    void Play(int voice, const std::string& source, const std::string& clip, float volume, bool loop,
              bool muted) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void PlayOneShot(const std::string& source, const std::string& clip, float volume) override;
    void StopAll() override;

    /// Every start since the last ClearPlays, oldest first.
    const std::vector<AudioPlay>& plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }
    /// The clip a voice is playing (empty when none) and its current volume.
    std::string VoiceClip(int voice) const;
    float VoiceVolume(int voice) const;

    /// From now on mixes and measures what plays (a mixer with metering, at 44.1 kHz);
    /// with `logLevels`, the loudness of every second is logged when the mixing stops.
    void StartMixing(bool logLevels = false);
    /// Back to recording only (the world's reset does this).
    void StopMixing();
    /// The mixer, brought up to the present real time first; null until StartMixing.
    Mixer* mixer();

private:
    /// Mixes the time that passed since the last call.
    void CatchUp();
    PcmClipPtr Pcm(const std::string& clip);

    struct Voice {
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
        double endsAt = 0.0;  ///< real time the clip ends (one play)
    };
    std::vector<AudioPlay> plays_;
    std::unordered_map<int, Voice> voices_;
    std::unordered_map<std::string, float> lengths_;
    std::unordered_map<std::string, std::filesystem::path> files_;
    std::unique_ptr<Mixer> mixer_;
    std::unordered_map<std::string, PcmClipPtr> pcm_;
    bool logLevels_ = false;
    double mixStart_ = 0.0;    ///< real time the mixing started
    uint64_t mixedFrames_ = 0;
    std::vector<int16_t> scratch_;
};

}  // namespace engine
