#include "engine/render/glyph_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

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

}  // namespace

const char* GlyphCache::kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* GlyphCache::kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

GlyphCache::GlyphCache(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_WasInit() || TTF_Init() == 0) ttfStarted_ = true;
    else LogOnce("ttf-init", std::string("text cannot be drawn: TTF_Init failed: ") + TTF_GetError());
}

GlyphCache::~GlyphCache() { Clear(); }

void GlyphCache::Clear() {
    for (auto& [key, g] : glyphs_)
        if (g.texture) SDL_DestroyTexture(g.texture);
    glyphs_.clear();
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
}

bool GlyphCache::ok() { return FontFor(20, false) != nullptr; }

TTF_Font* GlyphCache::FontFor(int size, bool bold) {
    if (!ttfStarted_) return nullptr;
    int key = size * 2 + (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(bold ? kBoldFont : kRegularFont, size);
    if (!font && bold) font = TTF_OpenFont(kRegularFont, size);
    if (!font)
        LogOnce("font-missing", std::string("text cannot be drawn: cannot open ") + kRegularFont + " (" +
                                    TTF_GetError() + "); install fonts-dejavu-core");
    fonts_[key] = font;
    return font;
}

const GlyphCache::Glyph& GlyphCache::GlyphFor(uint32_t codepoint, int size, bool bold) {
    uint64_t key = (static_cast<uint64_t>(codepoint) << 20) | (static_cast<uint64_t>(size) << 1) | (bold ? 1 : 0);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    if (glyphs_.size() >= kMaxGlyphs) {
        for (auto& [k, g] : glyphs_)
            if (g.texture) SDL_DestroyTexture(g.texture);
        glyphs_.clear();
    }
    Glyph glyph;
    if (TTF_Font* font = FontFor(size, bold)) {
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
float GlyphCache::Measure(const std::string& line, float pixelSize, bool bold) {
    int size = SizeKey(pixelSize);
    int width = 0;
    for (size_t i = 0; i < line.size();) width += GlyphFor(NextCodepoint(line, i), size, bold).advance;
    return static_cast<float>(width);
}

void GlyphCache::Draw(const std::string& line, float x, float y, float pixelSize, SDL_Color color, bool bold) {
    int size = SizeKey(pixelSize);
    TTF_Font* font = FontFor(size, bold);
    if (!font) return;
    // The glyph surfaces are one line tall with the baseline at the font's ascent; the
    // em box is placed at `y`, so move up by the part of the line above the em.
    float lift = (static_cast<float>(TTF_FontHeight(font)) - static_cast<float>(size)) * 0.5f;
    float pen = std::floor(x + 0.5f);
    float top = std::floor(y - lift + 0.5f);  // whole pixels keep the glyphs crisp
    for (size_t i = 0; i < line.size();) {
        const Glyph& g = GlyphFor(NextCodepoint(line, i), size, bold);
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
