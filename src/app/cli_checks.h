#pragma once
// Checks of the programs' flag values with messages in plain words ("--frames: -1 is
// out of range: give a number of frames, 0 or more"), never the numeric limits of the
// value's type; and the parse of a command line with the usual exit statuses.

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace app_checks {

/// A whole number from `lo` to `hi`; `what` names it in the message ("a stage").
inline CLI::Validator WholeNumber(const std::string& what, int64_t lo, int64_t hi) {
    auto range = [lo, hi]() -> std::string {
        if (hi == INT64_MAX) return std::to_string(lo) + " or more";
        return "from " + std::to_string(lo) + " to " + std::to_string(hi);
    };
    return CLI::Validator(
        [what, lo, hi, range](std::string& text) -> std::string {
            errno = 0;
            char* end = nullptr;
            const long long v = std::strtoll(text.c_str(), &end, 10);
            if (text.empty() || end == text.c_str() || *end != '\0')
                return "'" + text + "' is not a number: give " + what + ", " + range();
            if (errno == ERANGE || v < lo || v > hi) return text + " is out of range: give " + what + ", " + range();
            return "";
        },
        "", what);
}

/// Parses the command line; on a mistake prints it and answers the exit status (2; 0
/// for --help and --version), otherwise nothing.
inline std::optional<int> Parse(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : 2;
    }
}

}  // namespace app_checks
