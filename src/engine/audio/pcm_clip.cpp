/*
 * Decodes a WAV file in two SDL steps, loading it and then converting it to stereo floats at the
 * requested rate. The result is shared and read-only, and a failure returns null with SDL's
 * message in `error`.
 */
#include "engine/audio/pcm_clip.h"

#include <SDL.h>

#include <cstring>

namespace engine {

PcmClipPtr LoadPcmClip(const std::filesystem::path& file, int rate, std::string& error) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wav, &data, &bytes)) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // Returns 0 when the file already has the wanted form, so the bytes are then copied through
    // unconverted.
    const int built = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 2, rate);
    if (built < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(data);
        return nullptr;
    }
    // The conversion works in place in a buffer big enough for its widest step.
    std::vector<Uint8> work(static_cast<size_t>(bytes) * static_cast<size_t>(built ? cvt.len_mult : 1));
    std::memcpy(work.data(), data, bytes);
    SDL_FreeWAV(data);
    size_t outBytes = bytes;
    if (built > 0) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        outBytes = static_cast<size_t>(cvt.len_cvt);
    }
    auto clip = std::make_shared<PcmClip>();
    clip->rate = rate;
    // Rounds down to whole stereo frames: 20 bytes are 5 floats, of which 4 are kept.
    clip->samples.resize(outBytes / sizeof(float) / 2 * 2);
    std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(float));
    return clip;
}

}  // namespace engine
