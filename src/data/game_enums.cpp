/*
 * Resolves a configuration string to an enumeration value for ParseEnum, trying a number when the
 * text starts with a digit or sign and a name otherwise.
 */
#include "data/game_enums.h"

#include <cctype>
#include <charconv>

std::optional<int> ParseEnumValue(std::string_view text, const std::string_view* names, int count) {
    auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;

    char first = text.front();
    if (std::isdigit(static_cast<unsigned char>(first)) || first == '-' || first == '+') {
        // from_chars accepts a minus but no plus, so the plus is removed first: "+3" becomes 3.
        std::string_view digits = first == '+' ? text.substr(1) : text;
        long long value = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The whole text must be consumed, so "3x" fails instead of yielding 3.
        if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
        if (value < 0 || value >= count) return std::nullopt;
        return static_cast<int>(value);
    }

    for (int i = 0; i < count; ++i) {
        std::string_view name = names[i];
        // Lengths must match, which rules out prefixes such as "Boss" for "Boss1".
        if (name.size() != text.size()) continue;
        bool same = true;
        for (size_t k = 0; k < name.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(name[k])) == std::tolower(static_cast<unsigned char>(text[k]));
        if (same) return i;
    }
    return std::nullopt;
}
