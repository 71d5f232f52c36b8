#pragma once
// The splitter of comma-separated lines of the game's text tables. A field in double
// quotes may hold commas; an empty field does not end a field, so in "a,,b" the second
// comma starts the last field (",b"); a trailing comma adds nothing.

#include <string>
#include <string_view>
#include <vector>

namespace util {

/// The fields of one line. An opening quote without its closing quote logs
/// "<color=yellow>No end quote character</color>" and keeps the rest of the line as the
/// last field, so a broken line still shows its words.
std::vector<std::string> SplitLine(std::string_view line);

}  // namespace util
