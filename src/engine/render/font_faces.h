#pragma once
// Font faces by family name ("DejaVu Sans", "Noto Sans CJK JP"): which files draw a
// text whose Text::font names that family. The empty name is the default face, DejaVu
// Sans of fonts-dejavu-core. On a desktop with fontconfig the family is looked up as
// fc-match would, keeping only a match of that very family (fontconfig answers every
// name with its closest face, which for a missing family is some other one); without
// fontconfig, or when it has no such family, a small table of known faces is tried. A
// family found nowhere falls back to the default face, with one log line per name.

#include <optional>
#include <string>

namespace engine {

struct FontFace {
    std::string family;   ///< the family asked for ("" for the default face)
    std::string regular;  ///< file of the regular style
    std::string bold;     ///< file of the bold style; equal to `regular` when the family has none
    bool found = true;    ///< false: the family is not installed and this is the default face
};

/// The files of `family` (looked up once per name and kept for the run).
const FontFace& FindFontFace(const std::string& family);
/// The default face (DejaVu Sans).
const FontFace& DefaultFontFace();

/// The lookups behind FindFontFace, uncached and without the log line (for tests).
/// The file of `family` in the bold or regular style through fontconfig; nullopt when
/// fontconfig is not built in or has no face of that family.
std::optional<std::string> FontconfigFile(const std::string& family, bool bold);
/// The known face `family` (case does not matter) whose files exist; nullopt otherwise.
std::optional<FontFace> KnownFontFace(const std::string& family);

}  // namespace engine
