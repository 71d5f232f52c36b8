#pragma once
// The output of headless runs and tests: it plays nothing and records every start of
// a sound (clip, volume, source), and keeps each voice's state so that a source reads
// as playing for the clip's length (for ever when it loops).

#include <unordered_map>
#include <vector>

#include "engine/audio/audio_output.h"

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

private:
    struct Voice {
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
        double endsAt = 0.0;  ///< real time the clip ends (one play)
    };
    std::vector<AudioPlay> plays_;
    std::unordered_map<int, Voice> voices_;
    std::unordered_map<std::string, float> lengths_;
};

}  // namespace engine
