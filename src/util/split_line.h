#pragma once
// The splitter of comma-separated lines of the game's text tables. A field in double
// quotes may hold commas; an empty field does not end a field, so in "a,,b" the second
// comma starts the last field (",b"); a trailing comma adds nothing.

#include <string>
#include <string_view>
#include <vector>

namespace util {

/// The lines of a text, split at every line feed; a carriage return that ends a line
/// (files saved with CR LF) is dropped. A text ending with a line feed ends with an
/// empty line.
std::vector<std::string> SplitLines(std::string_view text);

/// The fields of one line. An opening quote without its closing quote logs
/// "<color=yellow>No end quote character</color>" and keeps the rest of the line as the
/// last field, so a broken line still shows its words.
std::vector<std::string> SplitLine(std::string_view line);

/// A table line without the white space around it.
std::string_view TrimLine(std::string_view line);
/// Whether a trimmed table line holds no text: blank, or a comment starting with "//"
/// (a "//" further on, in a link, is part of a text).
bool IsSkippedLine(std::string_view trimmed);

}  // namespace util
