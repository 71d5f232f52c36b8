#pragma once
// Where sound goes: the sound device (SDL2_mixer) or, headless and when no device
// opens, a null output that plays nothing and records what it was asked to play.
//
// Sources own one voice each (a looping or replaced clip: music, the walking loop);
// one-shot sounds overlap on a shared pool of voices.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual const char* name() const = 0;

    /// Loads a clip file under `clip`; its length in seconds, or none when the file
    /// cannot be read as a sound.
    virtual std::optional<float> Load(const std::string& clip, const std::filesystem::path& file) = 0;

    /// Starts a loaded clip from its start on `voice`, replacing what played there; a
    /// muted start plays silently until the voice's volume is raised.
    virtual void Play(int voice, const std::string& source, const std::string& clip, float volume, bool loop,
                      bool muted) = 0;
    virtual void Stop(int voice) = 0;
    /// Volume of what the voice plays, 0 .. 1 (0 while its source is muted).
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    /// Plays a loaded clip once, over whatever else plays.
    virtual void PlayOneShot(const std::string& source, const std::string& clip, float volume) = 0;
    virtual void StopAll() = 0;
};

}  // namespace engine
