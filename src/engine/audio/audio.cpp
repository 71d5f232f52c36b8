/*
 * Owns the single audio output and the table of prepared clips. Sound starts on a null output,
 * OpenDevice() swaps in the SDL one and Close() swaps back. Each swap empties the clip table,
 * because clips are loaded into a particular output. Prepare() fills the table on demand, and a
 * world reset silences and clears everything but leaves an open device open.
 */
#include "engine/audio/audio.h"

#include <memory>
#include <unordered_map>

#include "engine/app_folder.h"
#include "engine/audio/mixer.h"
#include "engine/audio/null_audio_output.h"
#include "engine/audio/sdl_audio_output.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {
namespace {

struct AudioState {
    std::unique_ptr<AudioOutput> output = std::make_unique<NullAudioOutput>();
    // True exactly while the output is the SDL one; recorder() relies on this for its cast to the
    // null output.
    bool device = false;
    std::filesystem::path soundsDir;
    // An entry without a length records a failed load, so the file is not tried again until the
    // table is cleared.
    std::unordered_map<std::string, std::optional<float>> clips;  ///< loaded (or failed) clips
    int nextVoice = 1;
    bool installed = false;
};

// Never freed: sources still stop their voices while the world is torn down at exit.
AudioState& S() {
    static AudioState* s = new AudioState;
    return *s;
}

}  // namespace

bool Audio::OpenDevice() {
    // Must come before the swap, since Install() may cast the current output to the null one.
    Install();
    AudioState& s = S();
    if (s.device) return true;
    auto sdl = SdlAudioOutput::Open();
    // On failure the null output and its clips stay in use.
    if (!sdl) return false;
    s.output->StopAll();
    s.output = std::move(sdl);
    s.device = true;
    s.clips.clear();  // clips load again into the device
    return true;
}

void Audio::Close() {
    AudioState& s = S();
    if (!s.device) return;
    s.output = std::make_unique<NullAudioOutput>();
    s.device = false;
    s.clips.clear();
}

bool Audio::deviceOpen() { return S().device; }

AudioOutput& Audio::output() {
    Install();
    return *S().output;
}

NullAudioOutput* Audio::recorder() { return S().device ? nullptr : static_cast<NullAudioOutput*>(S().output.get()); }

std::filesystem::path Audio::SoundsDir() {
    AudioState& s = S();
    return s.soundsDir.empty() ? AppFolder::AssetsDir() / "sounds" : s.soundsDir;
}

void Audio::SetSoundsDir(const std::filesystem::path& dir) {
    S().soundsDir = dir;
    // The same clip names may now lead to other files.
    S().clips.clear();
}

std::optional<float> Audio::Prepare(const std::string& clip) {
    Install();
    AudioState& s = S();
    if (auto it = s.clips.find(clip); it != s.clips.end()) return it->second;
    std::filesystem::path file = SoundsDir() / (clip + ".wav");
    std::optional<float> length;
    std::error_code ec;
    // An empty name is never looked up, as it would point to a file called just ".wav".
    if (!clip.empty() && std::filesystem::is_regular_file(file, ec)) length = s.output->Load(clip, file);
    if (!length)
        LogOnce("audio-clip:" + clip, "audio: no sound '" + clip + "' (" + file.string() +
                                          "); it stays silent. scripts/make-sounds writes the game's sounds");
    s.clips[clip] = length;
    return length;
}

// Numbers start at 1 and carry on across world resets, so one from before a reset is not handed
// out again to a new voice.
int Audio::NewVoice() { return S().nextVoice++; }

void Audio::Install() {
    AudioState& s = S();
    if (s.installed) return;
    s.installed = true;
    // Headless, the mix can still be measured: the null output then mixes on the game's
    // own clock, exactly as the device would have at full speed.
    if (MixLevelsWanted()) static_cast<NullAudioOutput*>(s.output.get())->StartMixing(true);
    World::Get().AddResetHook([] {
        AudioState& st = S();
        st.output->StopAll();
        st.clips.clear();
        st.soundsDir.clear();
        if (NullAudioOutput* rec = recorder()) {
            rec->ClearPlays();
            rec->StopMixing();
        }
    });
}

}  // namespace engine
