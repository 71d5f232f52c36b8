// Font faces by family: the lookup, the fallback to DejaVu Sans with one log line per
// missing family, and the text drawing that uses the family's files.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/render/font_faces.h"
#include "engine/render/glyph_cache.h"
#include "engine/render/null_target.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/engine/test_world.h"

namespace {

using namespace engine;

// Compares file names only, since the font directory differs between systems. The length check has
// to come first: without it a shorter string would wrap the unsigned subtraction, and compare
// would throw for a position past the end.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(FontFaces, FindsInstalledFamiliesByNameInEitherCase) {
    struct Case {
        const char* family;
        const char* regular;
        const char* bold;
    } cases[] = {
        {"", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
        {"DejaVu Sans", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
        {"DejaVu Sans Mono", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"},
        {"dejavu serif", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"},
    };
    for (const Case& c : cases) {
        const FontFace& face = FindFontFace(c.family);
        // The found flag tells a real match from the fallback, which also returns usable files.
        EXPECT_TRUE(face.found) << c.family;
        EXPECT_TRUE(EndsWith(face.regular, c.regular)) << c.family << ": " << face.regular;
        EXPECT_TRUE(EndsWith(face.bold, c.bold)) << c.family << ": " << face.bold;
        // The built-in table alone knows them too (a phone has no fontconfig).
        if (*c.family) {
            std::optional<FontFace> known = KnownFontFace(c.family);
            // An assertion that stops the test, because the optional is dereferenced right after
            // it.
            ASSERT_TRUE(known) << c.family;
            EXPECT_TRUE(EndsWith(known->regular, c.regular)) << c.family;
        }
    }
}

TEST(FontFaces, AMissingFamilyFallsBackToDejaVuSansWithOneLogLine) {
    const std::string family = "Wavehold Missing Runes";
    // Both sources have to miss, the built-in table and fontconfig, or the fallback below would
    // not be reached.
    EXPECT_FALSE(KnownFontFace(family));
    EXPECT_FALSE(FontconfigFile(family, false)) << "fontconfig's nearest other face is not taken";
    const FontFace& face = FindFontFace(family);
    EXPECT_FALSE(face.found);
    // The face keeps the name that was asked for, although its files are those of the default
    // face.
    EXPECT_EQ(face.family, family);
    EXPECT_EQ(face.regular, DefaultFontFace().regular);
    EXPECT_EQ(face.bold, DefaultFontFace().bold);
    FindFontFace(family);
    FindFontFace(family);
    // Three lookups but a single line naming the family: the miss has to be remembered, or text
    // drawn every frame would fill the log.
    EXPECT_EQ(testing_support::CountLogLines(family), 1);
}

TEST(FontFaces, TheGlyphCacheDrawsEachFamilyFromItsOwnFiles) {
    // A software renderer on a memory surface gives the cache something to draw with and needs no
    // window.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner block ends the cache's life before the renderer it was given is destroyed
        // below.
        GlyphCache glyphs(renderer);
        ASSERT_TRUE(glyphs.ok());
        EXPECT_TRUE(EndsWith(glyphs.FontFileOf("DejaVu Sans Mono", true), "DejaVuSansMono-Bold.ttf"));
        EXPECT_EQ(glyphs.FontFileOf("Wavehold Missing Runes", false), DefaultFontFace().regular);
        // A narrow letter is wider in the monospaced face than in the default one; a
        // missing family measures as the default face.
        const float sans = glyphs.Measure("iiii", 40, false);
        const float mono = glyphs.Measure("iiii", 40, false, "DejaVu Sans Mono");
        // In a monospaced face an i takes as much room as any other letter, while a proportional
        // one gives it a narrow advance. The factor of 1.5 keeps the two clearly apart.
        EXPECT_GT(mono, sans * 1.5f);
        EXPECT_EQ(glyphs.Measure("iiii", 40, false, "Wavehold Missing Runes"), sans);
        // Same text and size as the first measurement, now that the other face has been used. A
        // cache that left the family out of its key could hand back the monospaced glyphs here.
        EXPECT_EQ(glyphs.Measure("iiii", 40, false), sans) << "the faces keep their own glyphs";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

class FontFaceDrawing : public testing_support::TestWorld {};

TEST_F(FontFaceDrawing, ATextIsDrawnInTheFamilyItNames) {
    Renderer::Install();
    Canvas::SetScreenSize({1080, 1920});
    // This target records what is painted, so the test can read which family each text entry asked
    // for.
    NullRenderTarget target({1080, 1920});
    target.nullPainter().SetRecording(true);
    // The renderer keeps a pointer to this local target, so it is detached at the end of the test,
    // before the target goes out of scope.
    Renderer::SetTarget(&target);
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (const char* family : {"DejaVu Serif", ""}) {
        auto* o = GameObject::Create("Label", canvas);
        o->AddComponent<RectTransform>()->sizeDelta = {400, 100};
        auto* text = o->AddComponent<Text>();
        text->text = "Wave 3";
        text->font = family;
    }
    Frames(1);
    std::vector<std::string> fonts;
    for (const auto& e : target.nullPainter().entries())
        if (e.kind == NullPainter::Entry::Kind::Text) fonts.push_back(e.font);
    // Entries come in the order the labels were created, so the comparison checks order as well as
    // names.
    EXPECT_EQ(fonts, (std::vector<std::string>{"DejaVu Serif", ""}));

    // The chosen language's family reaches every text that names none.
    Text::defaultFont = "DejaVu Sans Mono";
    // Without this, the entries of the first frame would be counted again with those of the
    // second.
    target.nullPainter().ClearEntries();
    Frames(1);
    fonts.clear();
    for (const auto& e : target.nullPainter().entries())
        if (e.kind == NullPainter::Entry::Kind::Text) fonts.push_back(e.font);
    // The default is static and shared by every text, so it is cleared before it can reach other
    // tests.
    Text::defaultFont.clear();
    // Only the label that names no family takes the default; a family set on the text itself wins.
    EXPECT_EQ(fonts, (std::vector<std::string>{"DejaVu Serif", "DejaVu Sans Mono"}));
    Renderer::SetTarget(nullptr);
}

}  // namespace
