/*
 * Turns a family name into the font files that draw it. FindFontFace answers from a map and runs
 * Resolve on the first request for a name. Resolve asks fontconfig, then the table of known faces,
 * and ends with the default face marked as not found. Both lookups answer nullopt when they have
 * nothing, and that is what sends Resolve on to the next source.
 */
#include "engine/render/font_faces.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#ifdef WAVEHOLD_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "engine/log.h"

namespace engine {
namespace {

constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

struct KnownFace {
    const char* family;
    const char* regular;
    const char* bold;
};

/// The faces of fonts-dejavu-core, which every build installs.
constexpr KnownFace kKnownFaces[] = {
    {"DejaVu Sans", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
    {"DejaVu Sans Mono", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"},
    {"DejaVu Serif", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"},
};

// The sizes are compared first because this form of std::equal reads as many characters of `b` as
// `a` has. The casts matter too: std::tolower is undefined for negative values.
bool SameFamily(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The error_code overload makes a missing or unreadable path answer false instead of throwing.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The paths are put together without a look at the disk; `found` is true here by definition.
FontFace MakeDefaultFace() {
    return {"", std::string(kDejaVuFolder) + kKnownFaces[0].regular, std::string(kDejaVuFolder) + kKnownFaces[0].bold,
            true};
}

FontFace Resolve(const std::string& family) {
    if (family.empty()) return MakeDefaultFace();
    // The regular style decides whether the family exists. Bold is asked for only after that and
    // falls back to the regular file, so `bold` is never left empty.
    if (std::optional<std::string> regular = FontconfigFile(family, false)) {
        std::optional<std::string> bold = FontconfigFile(family, true);
        return {family, *regular, bold.value_or(*regular), true};
    }
    if (std::optional<FontFace> known = KnownFontFace(family)) return *known;
    FontFace fallback = MakeDefaultFace();
    // The name asked for is kept although the files are the default ones; `found` is what tells
    // callers of the substitution.
    fallback.family = family;
    fallback.found = false;
    return fallback;
}

}  // namespace

std::optional<FontFace> KnownFontFace(const std::string& family) {
    for (const KnownFace& k : kKnownFaces) {
        if (!SameFamily(family, k.family)) continue;
        FontFace face{family, std::string(kDejaVuFolder) + k.regular, std::string(kDejaVuFolder) + k.bold, true};
        // Without the regular file the face is of no use, while a missing bold file is merely
        // replaced by the regular one.
        if (!FileExists(face.regular)) return std::nullopt;
        if (!FileExists(face.bold)) face.bold = face.regular;
        return face;
    }
    return std::nullopt;
}

#ifdef WAVEHOLD_HAS_FONTCONFIG
std::optional<std::string> FontconfigFile(const std::string& family, bool bold) {
    static const bool ready = FcInit() == FcTrue;
    if (!ready) {
        LogOnce("fontconfig-init", "fontconfig could not start; font faces come from the built-in table");
        return std::nullopt;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions have to run before FcFontMatch: they apply the configured rules and fill
    // in the properties the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;

    std::optional<std::string> file;
    bool sameFamily = false;
    FcChar8* value = nullptr;
    // A font may carry several family names, so they are tried in turn until one equals the name
    // asked for.
    for (int i = 0; !sameFamily && FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        sameFamily = SameFamily(reinterpret_cast<const char*>(value), family);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    // A family without a bold style answers the bold query with its regular file; the
    // caller then thickens the regular one.
    const bool styleFits = !bold || weight >= FC_WEIGHT_DEMIBOLD;
    // `value` points into `match`, so the path is copied into `file` before the pattern is
    // destroyed.
    if (sameFamily && styleFits && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
        file = reinterpret_cast<const char*>(value);
    FcPatternDestroy(match);
    return file;
}
#else
std::optional<std::string> FontconfigFile(const std::string&, bool) { return std::nullopt; }
#endif

const FontFace& DefaultFontFace() {
    static const FontFace face = MakeDefaultFace();
    return face;
}

const FontFace& FindFontFace(const std::string& family) {
    if (family.empty()) return DefaultFontFace();
    static std::map<std::string, FontFace> faces;
    auto it = faces.find(family);
    // References to std::map elements survive later insertions, so a face handed out earlier stays
    // valid as families are added.
    if (it == faces.end()) it = faces.emplace(family, Resolve(family)).first;
    if (!it->second.found)
        LogOnce("font-face:" + family, "font face '" + family + "' is not installed; its texts use DejaVu Sans");
    return it->second;
}

}  // namespace engine
