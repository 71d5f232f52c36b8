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

/// `text` case-folded, for comparing texts regardless of case in any language
/// ("Straße", "STRASSE" and "strasse" fold alike).
std::string FoldCase(std::string_view text);

}  // namespace engine
