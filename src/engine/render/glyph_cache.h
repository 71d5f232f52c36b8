#pragma once
// Text for the SDL back end: the files of a font family (font_faces.h; DejaVu Sans by
// default) opened per pixel size with SDL2_ttf, and one white texture per glyph, face
// and size, tinted when drawn. Glyphs are rendered once and kept until the cache is
// cleared (the window closes or the cache grows too big).

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GlyphCache {
public:
    explicit GlyphCache(SDL_Renderer* renderer);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    /// Whether a font could be opened (without one, text draws nothing and is logged once).
    bool ok();
    /// Width in pixels of `line` (UTF-8) in the font of `pixelSize` pixels of the family
    /// `family` (empty: the default face).
    float Measure(const std::string& line, float pixelSize, bool bold, std::string_view family = {});
    /// Draws `line` with its top-left corner at (x, y).
    void Draw(const std::string& line, float x, float y, float pixelSize, SDL_Color color, bool bold,
              std::string_view family = {});
    /// Frees every font and glyph texture.
    void Clear();
    size_t glyphCount() const { return glyphs_.size(); }
    /// Pixels of every glyph texture kept (four bytes each).
    size_t glyphPixels() const;
    /// The file the text of `family` is drawn from (after any fallback).
    std::string FontFileOf(std::string_view family, bool bold);

private:
    struct Glyph {
        SDL_Texture* texture = nullptr;  ///< null for blank glyphs such as a space
        int w = 0, h = 0;
        int advance = 0;
    };
    /// A small number per family name met so far (0: the default face).
    int FaceIndex(std::string_view family);
    TTF_Font* FontFor(int face, int size, bool bold);
    const Glyph& GlyphFor(uint32_t codepoint, int face, int size, bool bold);

    SDL_Renderer* renderer_;
    bool ttfStarted_ = false;
    std::vector<std::string> faces_{""};              ///< family names by face index
    std::vector<std::string> missingFaces_;           ///< families drawn in the default face
    std::unordered_map<int, TTF_Font*> fonts_;        ///< key: (face * 1024 + size) * 2 + bold
    std::unordered_map<uint64_t, Glyph> glyphs_;      ///< key: codepoint, face, size, bold
};

}  // namespace engine
