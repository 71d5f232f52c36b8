#include "engine/ui/text_case.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace engine {
namespace {

/// Turkish and Azeri capitalise the plain i as İ, so even ASCII needs ICU there.
bool DottedI(const char* locale) {
    if (!locale) return false;
    const std::string_view l(locale);
    return l.rfind("tr", 0) == 0 || l.rfind("az", 0) == 0;
}

bool IsAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

}  // namespace

std::string UpperCase(std::string_view text, const char* locale) {
    // Most interface texts are plain ASCII: no need to go through UTF-16 for them.
    if (IsAscii(text) && !DottedI(locale)) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return out;
    }
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // fromUTF8 turns bad bytes into U+FFFD; such a text is shown as it came.
    if (u.indexOf(static_cast<UChar32>(0xFFFD)) >= 0 && text.find("\xEF\xBF\xBD") == std::string_view::npos)
        return std::string(text);
    u.toUpper(icu::Locale(locale ? locale : ""));
    std::string out;
    u.toUTF8String(out);
    return out;
}

std::string FoldCase(std::string_view text) {
    if (IsAscii(text)) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    u.foldCase();
    std::string out;
    u.toUTF8String(out);
    return out;
}

}  // namespace engine
