/*
 * Passes an address through a strict filter, then to the replacement opener if one is set,
 * otherwise to SDL.
 */
#include "engine/device/open_url.h"

#include <SDL.h>

#include "engine/log.h"

namespace engine {

namespace {

std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

constexpr const char* kScheme = "https://";

}  // namespace

bool OpenUrl::IsSafe(const std::string& url) {
    const std::string scheme = kScheme;
    if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0) return false;
    if (url[scheme.size()] == '/') return false;  // no host
    // As unsigned char, the bytes of non-ASCII UTF-8 text are 0x80 or above and are refused.
    for (unsigned char c : url)
        if (c <= ' ' || c >= 0x7f || c == '"' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
    return true;
}

bool OpenUrl::Open(const std::string& url) {
    if (!IsSafe(url)) {
        Log().warn("not opened: \"{}\" is not an https address", url.substr(0, 120));
        return false;
    }
    if (Opener()) return Opener()(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log().warn("the address could not be opened: {}", SDL_GetError());
        return false;
    }
    return true;
}

void OpenUrl::SetOpener(std::function<bool(const std::string&)> opener) { Opener() = std::move(opener); }

}  // namespace engine
