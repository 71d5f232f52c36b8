#include "engine/render/font_coverage.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/render/font_faces.h"

namespace engine {
namespace {

constexpr int kProbeSize = 16;  ///< any size answers whether a glyph exists

/// Decodes the UTF-8 sequence at `i` and moves past it; 0xFFFD for a bad byte.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    const int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

/// The open probe font of each file, kept for the run (a check reads many texts).
TTF_Font* ProbeFont(const std::string& file) {
    static std::map<std::string, TTF_Font*> open;
    if (auto it = open.find(file); it != open.end()) return it->second;
    TTF_Font* font = (TTF_WasInit() || TTF_Init() == 0) ? TTF_OpenFont(file.c_str(), kProbeSize) : nullptr;
    return open.emplace(file, font).first->second;
}

}  // namespace

std::vector<uint32_t> MissingGlyphs(const std::string& family, std::string_view text, bool* ok) {
    const FontFace& face = FindFontFace(family);
    // A family that is not installed is drawn in the default face: check that one.
    TTF_Font* font = ProbeFont(face.regular);
    if (ok) *ok = face.found && font != nullptr;
    std::vector<uint32_t> missing;
    if (!font) return missing;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n' || cp == '\r' || cp == ' ') continue;
        if (std::find(missing.begin(), missing.end(), cp) != missing.end()) continue;
        if (cp == 0xFFFD || !TTF_GlyphIsProvided32(font, cp)) missing.push_back(cp);
    }
    return missing;
}

std::string DescribeCodepoint(uint32_t codepoint) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(codepoint));
    std::string out = buf;
    if (codepoint >= 0x20 && codepoint != 0x7F && codepoint != 0xFFFD) {
        out += " '";
        AppendUtf8(out, codepoint);
        out += "'";
    }
    return out;
}

}  // namespace engine
