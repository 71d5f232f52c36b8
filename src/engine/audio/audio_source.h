#pragma once
// A source of sound on a scene object: one clip of its own that it plays, loops,
// stops and switches (music, a walking loop), and one-shot sounds that overlap
// (effects). Volume and mute apply to both. A muted source keeps its own clip going
// silently, so unmuting resumes the music where it is; one-shots of a muted source are
// not played. Deactivating the object stops the source's clip.

#include <string>

#include "engine/game_object.h"

namespace engine {

class AudioSource : public Component {
public:
    explicit AudioSource(std::string label = "source") : label_(std::move(label)) {}
    ~AudioSource() override;

    /// Names the source in log lines and in the null output's records ("music", "effects").
    const std::string& label() const { return label_; }

    /// The clip Play() starts; switching it does not stop what plays.
    std::string clip;
    bool loop = false;

    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    /// Starts `clip` from its start, replacing what this source played.
    void Play();
    void Stop();
    /// Whether this source's own clip is playing (a muted clip still plays).
    bool isPlaying() const;
    /// Plays a clip once at volume() × `volumeScale`, over anything else playing.
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);

    /// The output's voice of this source's own clip (0 before its first play).
    int voice() const { return voice_; }

    void OnDisable() override;

private:
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

    std::string label_;
    float volume_ = 1.0f;
    bool mute_ = false;
    int voice_ = 0;
};

}  // namespace engine
