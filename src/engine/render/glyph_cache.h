#pragma once
// Text for the SDL back end: DejaVu fonts opened per pixel size (SDL2_ttf), and one
// white texture per glyph and size, tinted when drawn. Glyphs are rendered once and
// kept until the cache is cleared (the window closes or the cache grows too big).

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class GlyphCache {
public:
    explicit GlyphCache(SDL_Renderer* renderer);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    /// Whether a font could be opened (without one, text draws nothing and is logged once).
    bool ok();
    /// Width in pixels of `line` (UTF-8) in the font of `pixelSize` pixels.
    float Measure(const std::string& line, float pixelSize, bool bold);
    /// Draws `line` with its top-left corner at `topLeft`.
    void Draw(const std::string& line, float x, float y, float pixelSize, SDL_Color color, bool bold);
    /// Frees every font and glyph texture.
    void Clear();
    size_t glyphCount() const { return glyphs_.size(); }

    /// The regular and bold font files (DejaVu Sans of fonts-dejavu-core).
    static const char* kRegularFont;
    static const char* kBoldFont;

private:
    struct Glyph {
        SDL_Texture* texture = nullptr;  ///< null for blank glyphs such as a space
        int w = 0, h = 0;
        int advance = 0;
    };
    TTF_Font* FontFor(int size, bool bold);
    const Glyph& GlyphFor(uint32_t codepoint, int size, bool bold);

    SDL_Renderer* renderer_;
    bool ttfStarted_ = false;
    std::unordered_map<int, TTF_Font*> fonts_;        ///< key: size * 2 + bold
    std::unordered_map<uint64_t, Glyph> glyphs_;      ///< key: codepoint, size, bold
};

}  // namespace engine
