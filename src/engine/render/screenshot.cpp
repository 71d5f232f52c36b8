/*
 * Reads a renderer's pixels back into a surface, forces them opaque and writes them as PNG; a
 * second function proposes a file name from the local time.
 */
#include "engine/render/screenshot.h"

#include <SDL_image.h>

#include <ctime>
#include <filesystem>

namespace engine {

bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string* error) {
    // Callers may pass no error string; the result is false either way.
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return fail(std::string("no picture to save: ") + SDL_GetError());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return fail(std::string("cannot make a picture: ") + SDL_GetError());
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    // The message is taken at once, before further SDL calls can replace it.
    std::string why = ok ? "" : std::string("cannot read the picture: ") + SDL_GetError();
    if (ok) {
        // A picture of an opaque screen: no see-through pixels in the file.
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        // Alpha is the top byte of ARGB8888, so 0x00336699 becomes 0xFF336699. Rows are stepped by
        // pitch, in bytes, because it may exceed w * 4.
        auto* px = static_cast<Uint32*>(surface->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[y * (surface->pitch / 4) + x] |= 0xFF000000u;
        ok = IMG_SavePNG(surface, path.c_str()) == 0;
        if (!ok) why = "cannot write " + path + ": " + IMG_GetError();
    }
    SDL_FreeSurface(surface);
    return ok ? true : fail(why);
}

std::string TimestampedScreenshotName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = std::string("wavehold-") + stamp;
    std::string name = base + ".png";
    // The name has no folder, so the working directory is checked. If the plain name exists, "-2"
    // is tried next, then "-3".
    for (int i = 2; std::filesystem::exists(name) && i < 1000; ++i) name = base + "-" + std::to_string(i) + ".png";
    return name;
}

}  // namespace engine
