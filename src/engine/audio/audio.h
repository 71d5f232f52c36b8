#pragma once
// The audio module: which output sounds go to, and the clips by name.
//
// Clips are WAV files in the sounds folder (assets/sounds/, synthesised by
// scripts/make-sounds), named by their file name without ".wav": "click",
// "BgrHome". A clip is loaded on its first use; a name with no readable file is
// logged once and plays nothing.
//
// Until OpenDevice() succeeds, sounds go to the null output, which records them: that
// is the state of headless runs and of tests.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/audio_output.h"

namespace engine {

class NullAudioOutput;

class Audio {
public:
    /// Opens the sound device; false (and the null output stays) when it cannot.
    static bool OpenDevice();
    /// Goes back to the null output (closes the device when it was open).
    static void Close();
    static bool deviceOpen();

    static AudioOutput& output();
    /// The recording output when it is the one in use, else null.
    static NullAudioOutput* recorder();

    static std::filesystem::path SoundsDir();
    /// Takes clips from another folder (tests); empty goes back to the default.
    static void SetSoundsDir(const std::filesystem::path& dir);
    /// Loads the clip when needed; its length in seconds, or none when it cannot play.
    static std::optional<float> Prepare(const std::string& clip);

    /// A new voice for a source.
    static int NewVoice();

    /// Registers the reset hook (once per run; called on first use as well). A reset
    /// stops every sound, forgets the loaded clips and clears the null output's records
    /// (and stops its mixing).
    static void Install();
};

}  // namespace engine
