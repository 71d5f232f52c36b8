#include "engine/render/glyph_cache.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/log.h"
#include "engine/render/font_faces.h"

namespace engine {
namespace {

constexpr size_t kMaxGlyphs = 8192;  ///< beyond this the cache starts over
constexpr int kMinSize = 4;
constexpr int kMaxSize = 512;

/// Decodes one UTF-8 sequence at `i` and moves past it (bad bytes read as '?').
uint32_t NextCodepoint(const std::string& s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) return '?';
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

int SizeKey(float pixelSize) { return std::clamp(static_cast<int>(std::lround(pixelSize)), kMinSize, kMaxSize); }

const std::string& FileOf(const FontFace& face, bool bold) { return bold ? face.bold : face.regular; }

}  // namespace

GlyphCache::GlyphCache(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_WasInit() || TTF_Init() == 0) ttfStarted_ = true;
    else LogOnce("ttf-init", std::string("text cannot be drawn: TTF_Init failed: ") + TTF_GetError());
}

GlyphCache::~GlyphCache() { Clear(); }

void GlyphCache::Clear() {
    for (auto& [key, g] : glyphs_)
        if (g.texture) SDL_DestroyTexture(g.texture);
    glyphs_.clear();
    // A family whose file would not open shares the default face's fonts: close each once.
    std::unordered_set<TTF_Font*> open;
    for (auto& [key, f] : fonts_)
        if (f) open.insert(f);
    for (TTF_Font* f : open) TTF_CloseFont(f);
    fonts_.clear();
}

size_t GlyphCache::glyphPixels() const {
    size_t pixels = 0;
    for (const auto& [key, g] : glyphs_) pixels += static_cast<size_t>(g.w) * static_cast<size_t>(g.h);
    return pixels;
}

bool GlyphCache::ok() { return FontFor(0, 20, false) != nullptr; }

int GlyphCache::FaceIndex(std::string_view family) {
    if (family.empty()) return 0;
    for (size_t i = 1; i < faces_.size(); ++i)
        if (faces_[i] == family) return static_cast<int>(i);
    for (const std::string& name : missingFaces_)
        if (name == family) return 0;
    // A family that is not installed draws in the default face and shares its glyphs.
    if (!FindFontFace(std::string(family)).found) {
        missingFaces_.emplace_back(family);
        return 0;
    }
    faces_.emplace_back(family);
    return static_cast<int>(faces_.size() - 1);
}

std::string GlyphCache::FontFileOf(std::string_view family, bool bold) {
    return FileOf(FindFontFace(std::string(family)), bold);
}

TTF_Font* GlyphCache::FontFor(int face, int size, bool bold) {
    if (!ttfStarted_) return nullptr;
    int key = (face * 1024 + size) * 2 + (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const FontFace& files = FindFontFace(faces_[static_cast<size_t>(face)]);
    TTF_Font* font = TTF_OpenFont(FileOf(files, bold).c_str(), size);
    if (!font && bold) font = TTF_OpenFont(files.regular.c_str(), size);
    if (!font && face != 0) {
        // The family's file was found but does not open (removed, or not a font): its
        // texts are drawn in the default face.
        LogOnce("font-open:" + files.regular, "cannot open the font file " + files.regular + " (" + TTF_GetError() +
                                                  "); its texts use DejaVu Sans");
        font = FontFor(0, size, bold);
    }
    if (!font && face == 0)
        LogOnce("font-missing", "text cannot be drawn: cannot open " + DefaultFontFace().regular + " (" +
                                    TTF_GetError() + "); install fonts-dejavu-core");
    fonts_[key] = font;
    return font;
}

const GlyphCache::Glyph& GlyphCache::GlyphFor(uint32_t codepoint, int face, int size, bool bold) {
    // 21 bits of code point, 22 of face, 10 of size, 1 of weight.
    uint64_t key = (static_cast<uint64_t>(codepoint) << 33) | (static_cast<uint64_t>(face) << 11) |
                   (static_cast<uint64_t>(size) << 1) | (bold ? 1 : 0);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    if (glyphs_.size() >= kMaxGlyphs) {
        for (auto& [k, g] : glyphs_)
            if (g.texture) SDL_DestroyTexture(g.texture);
        glyphs_.clear();
    }
    Glyph glyph;
    TTF_Font* font = FontFor(face, size, bold);
    // A glyph the family lacks comes from the default face (DejaVu covers the game's
    // languages); only one that face lacks too is drawn as '?'.
    if (font && face != 0 && !TTF_GlyphIsProvided32(font, codepoint)) {
        if (TTF_Font* fallback = FontFor(0, size, bold); fallback && TTF_GlyphIsProvided32(fallback, codepoint))
            font = fallback;
    }
    if (font) {
        if (!TTF_GlyphIsProvided32(font, codepoint)) codepoint = '?';
        int minx, maxx, miny, maxy;
        if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &glyph.advance) != 0) glyph.advance = 0;
        if (codepoint != ' ') {
            SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
            if (surface) {
                glyph.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                glyph.w = surface->w;
                glyph.h = surface->h;
                SDL_FreeSurface(surface);
                if (glyph.texture) SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
            }
        }
    }
    return glyphs_.emplace(key, glyph).first->second;
}

// Glyphs are drawn at the whole pixel size nearest the one asked for and never scaled:
// a scaled small glyph loses rows and columns in the software renderer.
float GlyphCache::Measure(const std::string& line, float pixelSize, bool bold, std::string_view family) {
    int size = SizeKey(pixelSize);
    int face = FaceIndex(family);
    int width = 0;
    for (size_t i = 0; i < line.size();) width += GlyphFor(NextCodepoint(line, i), face, size, bold).advance;
    return static_cast<float>(width);
}

void GlyphCache::Draw(const std::string& line, float x, float y, float pixelSize, SDL_Color color, bool bold,
                      std::string_view family) {
    int size = SizeKey(pixelSize);
    int face = FaceIndex(family);
    TTF_Font* font = FontFor(face, size, bold);
    if (!font) return;
    // The glyph surfaces are one line tall with the baseline at the font's ascent; the
    // em box is placed at `y`, so move up by the part of the line above the em.
    float lift = (static_cast<float>(TTF_FontHeight(font)) - static_cast<float>(size)) * 0.5f;
    float pen = std::floor(x + 0.5f);
    float top = std::floor(y - lift + 0.5f);  // whole pixels keep the glyphs crisp
    for (size_t i = 0; i < line.size();) {
        const Glyph& g = GlyphFor(NextCodepoint(line, i), face, size, bold);
        if (g.texture) {
            SDL_SetTextureColorMod(g.texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(g.texture, color.a);
            SDL_FRect dst{pen, top, static_cast<float>(g.w), static_cast<float>(g.h)};
            SDL_RenderCopyF(renderer_, g.texture, nullptr, &dst);
        }
        pen += static_cast<float>(g.advance);
    }
}

}  // namespace engine
