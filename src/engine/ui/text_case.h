#pragma once
// Upper-casing of interface texts: ASCII letters and the Latin-1 lower-case letters
// (à ... þ) of UTF-8 text; every other character is left as it stands.

#include <string>
#include <string_view>

namespace engine {

std::string UpperCase(std::string_view text);

}  // namespace engine
