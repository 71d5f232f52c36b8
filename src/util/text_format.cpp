/*
 * Scans a format once from left to right, copying plain characters, folding doubled braces and
 * replacing each numbered place with an argument. The same scan serves three callers: FormatText
 * fills in the caller's values, FormatFault fills in empty strings just to learn where the scan
 * stops, and FormatPlaces fills in marked numbers and reads them back out of the result. A scan
 * that meets a fault returns an empty string, so only the Fault tells a bad format from one whose
 * result is empty.
 */
#include "util/text_format.h"

#include <algorithm>

#include "engine/log.h"

namespace util {
namespace {

/// Why `format` cannot be filled, at which character; empty `why` when it can.
struct Fault {
    std::string why;
    // Counted from 0; the messages add 1, so a stray brace at the very start is reported at
    // character 1.
    size_t at = 0;
};

// Stops at the first fault and drops what was built so far. `fault` is not cleared on success, so
// callers must pass a fresh one.
std::string Fill(std::string_view format, const std::vector<std::string>& args, Fault& fault) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            fault = {"a '}' that closes nothing", i};
            return {};
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            fault = {"a '{' that is never closed", i};
            return {};
        }
        // In "a{12}b", i is 1 and close is 4, so this takes 2 characters from offset 2: "12".
        std::string_view number = format.substr(i + 1, close - i - 1);
        size_t index = 0;
        auto res = std::from_chars(number.data(), number.data() + number.size(), index);
        // from_chars stops without error at the first character that is no digit, so "1x" is
        // caught only by comparing res.ptr with the end.
        if (number.empty() || res.ec != std::errc{} || res.ptr != number.data() + number.size()) {
            fault = {"a place that is not a number: {" + std::string(number) + "}", i};
            return {};
        }
        if (index >= args.size()) {
            fault = {"place {" + std::string(number) + "} but only " + std::to_string(args.size()) +
                         " value(s) to fill in",
                     i};
            return {};
        }
        out += args[index];
        // The loop's own ++i then steps past the brace. The inserted value is never scanned, so
        // braces inside it are kept as they are.
        i = close;
    }
    return out;
}

/// Values enough for any place a game text may hold.
constexpr size_t kAnyPlaces = 100;

}  // namespace

std::string FormatFault(std::string_view format) {
    Fault fault;
    const std::vector<std::string> args(kAnyPlaces);
    Fill(format, args, fault);
    if (fault.why.empty()) return {};
    return fault.why + ", at character " + std::to_string(fault.at + 1);
}

std::vector<size_t> FormatPlaces(std::string_view format) {
    std::vector<std::string> args(kAnyPlaces);
    // The marks on both sides keep neighbours apart: "{1}{2}" would otherwise read back as 12.
    for (size_t i = 0; i < args.size(); ++i) args[i].append(1, '\x01').append(std::to_string(i)).append(1, '\x02');
    Fault fault;
    const std::string filled = Fill(format, args, fault);
    std::vector<size_t> places;
    for (size_t at = filled.find('\x01'); at != std::string::npos; at = filled.find('\x01', at + 1)) {
        const size_t end = filled.find('\x02', at);
        places.push_back(static_cast<size_t>(std::stoul(filled.substr(at + 1, end - at - 1))));
    }
    std::sort(places.begin(), places.end());
    // unique drops only equal neighbours, hence the sort before it.
    places.erase(std::unique(places.begin(), places.end()), places.end());
    return places;
}

std::string FormatText(std::string_view format, const std::vector<std::string>& args) {
    Fault fault;
    std::string out = Fill(format, args, fault);
    if (fault.why.empty()) return out;
    engine::LogOnce("text-format:" + std::string(format),
                    "the text \"" + std::string(format) + "\" is badly written (" + fault.why + ", at character " +
                        std::to_string(fault.at + 1) + "); shown as it stands");
    return std::string(format);
}

}  // namespace util
