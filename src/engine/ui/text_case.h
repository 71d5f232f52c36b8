#pragma once
// Upper-casing of interface texts through ICU's full case mapping, so that every
// language the game ships comes out right: "straße" becomes "STRASSE", "щит" "ЩИТ",
// "élan" "ÉLAN". A text that is not valid UTF-8 is returned as it stands.

#include <string>
#include <string_view>

namespace engine {

/// `text` in capitals. `locale` is an ICU locale name ("de", "tr"); empty: the rules
/// shared by most languages (Turkish and Lithuanian have their own for i and j).
std::string UpperCase(std::string_view text, const char* locale = "");

}  // namespace engine
