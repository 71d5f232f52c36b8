#pragma once
// Which characters of a text a font family cannot draw: the check of a text table's
// translations against the font each language is shown in. Works without a window.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The code points of `text` (UTF-8) that the regular face of `family` ("" the default
/// face) has no glyph for, each once, in the order met. Line breaks and spaces are not
/// asked for. A family that is not installed is checked in the default face it is drawn
/// in, and `ok` (when given) is set false, as when the file cannot be opened.
std::vector<uint32_t> MissingGlyphs(const std::string& family, std::string_view text, bool* ok = nullptr);

/// "U+00DF 'ß'": a code point as a person can read it.
std::string DescribeCodepoint(uint32_t codepoint);

}  // namespace engine
