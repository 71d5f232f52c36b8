#pragma once
// Filling the numbered places of a game text: "Stage {0}", "{0}/{1}", "Reach knight
// level {0} to unlock". "{{" and "}}" stand for single braces. A text that is written
// wrong (a stray brace, a place with no value) is shown as it stands, with one log line
// per such text, and never stops the game: the texts come from a table that translators
// edit by hand.

#include <charconv>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace util {

/// `format` with every "{N}" replaced by `args[N]`; the raw `format` when it is badly written.
std::string FormatText(std::string_view format, const std::vector<std::string>& args);

/// What is wrong with `format` as a text of numbered places (a stray brace, a place that
/// is no number), with the character it is at; empty when it is well written.
std::string FormatFault(std::string_view format);
/// The numbers of the places `format` uses, in order, each once ({1} {0} {1}: 0, 1).
std::vector<size_t> FormatPlaces(std::string_view format);

/// The text of one value as the game shows it: strings as they are, whole numbers in
/// full, other numbers in their shortest exact form ("2.5", "0.1").
inline std::string ToText(std::string_view s) { return std::string(s); }
inline std::string ToText(const std::string& s) { return s; }
inline std::string ToText(const char* s) { return s ? std::string(s) : std::string(); }
template <class T>
    requires std::is_arithmetic_v<T>
std::string ToText(T value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else {
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, value);
        return std::string(buf, res.ptr);
    }
}

/// FormatText with any values: Format("{0}/{1}", 3, 4) is "3/4".
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatText(format, std::vector<std::string>{ToText(args)...});
}

}  // namespace util
