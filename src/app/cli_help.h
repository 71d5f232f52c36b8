#pragma once
// The --help page of the programs, laid out for an 80-column terminal: each flag with
// the kind of value it takes ("N", "FILE"), its description wrapped in a column of its
// own (or below the flag when the flag is long), and a footer for what no flag says.

#include <CLI/CLI.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace app_help {

constexpr size_t kWidth = 80;
constexpr size_t kNameColumn = 26;  ///< where descriptions start

/// `text` broken into lines of at most `width` characters at spaces.
inline std::vector<std::string> Wrap(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

class WrappedFormatter : public CLI::Formatter {
public:
    std::string make_option(const CLI::Option* opt, bool isPositional) const override {
        std::string name = "  " + make_option_name(opt, isPositional);
        if (!opt->get_option_text().empty()) name += " " + opt->get_option_text();
        const std::vector<std::string> desc = Wrap(opt->get_description(), kWidth - kNameColumn);
        std::string out = name;
        size_t at = 0;
        if (name.size() + 2 > kNameColumn) {
            out += "\n";
        } else if (!desc.empty()) {
            out += std::string(kNameColumn - name.size(), ' ') + desc[0] + "\n";
            at = 1;
        } else {
            out += "\n";
        }
        for (; at < desc.size(); ++at) out += std::string(kNameColumn, ' ') + desc[at] + "\n";
        return out;
    }
    std::string make_footer(const CLI::App* app) const override {
        const std::string footer = app->get_footer();
        return footer.empty() ? "" : footer + "\n";
    }
};

/// Gives `app` the wrapped layout.
inline void Use(CLI::App& app) { app.formatter(std::make_shared<WrappedFormatter>()); }

}  // namespace app_help
