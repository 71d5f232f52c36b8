/*
 * Remembers the last copied text and hands it to SDL's clipboard when video is running. A world
 * reset forgets the remembered text but leaves the system clipboard alone.
 */
#include "engine/device/clipboard.h"

#include <SDL.h>

#include "engine/log.h"
#include "engine/world.h"

namespace engine {
namespace {

std::string& Kept() {
    static std::string text;
    static const bool hooked = (World::Get().AddResetHook([] { text.clear(); }), true);
    (void)hooked;
    return text;
}

}  // namespace

bool Clipboard::SetText(const std::string& text) {
    // Stored before any check, so lastText() is right even when false is returned.
    Kept() = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log().warn("clipboard: the text could not be copied ({})", SDL_GetError());
        return false;
    }
    return true;
}

const std::string& Clipboard::lastText() { return Kept(); }

void Clipboard::Reset() { Kept().clear(); }

}  // namespace engine
