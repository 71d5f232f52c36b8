/*
 * Cuts text into lines and a line into fields, and tells table lines with content from blank or
 * comment lines. The splitters return copies, while TrimLine returns a view into its argument,
 * which must outlive it; IsSkippedLine expects that trimmed view.
 */
#include "util/split_line.h"

#include "engine/log.h"

namespace util {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t from = 0;
    // The "<=" admits one last pass at the end of the text, so empty text yields one empty line.
    while (from <= text.size()) {
        size_t lf = text.find('\n', from);
        if (lf == std::string_view::npos) lf = text.size();
        std::string_view piece = text.substr(from, lf - from);
        if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
        lines.emplace_back(piece);
        from = lf + 1;
    }
    return lines;
}

std::vector<std::string> SplitLine(std::string_view line) {
    std::vector<std::string> fields;
    const size_t size = line.size();
    size_t start = 0;
    size_t len = 0;
    while (start + len <= size) {
        const size_t i = start + len;
        if (i == size || line[i] == ',') {
            if (len > 0) {
                fields.emplace_back(line.substr(start, len));
                start = i + 1;
                len = 0;
                continue;
            }
            if (i == size) break;
            // An empty field: its comma opens the next field.
            len = 1;
            continue;
        }
        if (line[i] == '"' && i != 0 && line[i - 1] != '\\') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                engine::Log().warn("<color=yellow>No end quote character</color>");
                fields.emplace_back(line.substr(i + 1));
                break;
            }
            // Commas between the quotes belong to the field: 1,"x,y",z gives 1, then x,y, then z.
            // Whatever stands between the closing quote and the next comma is skipped.
            fields.emplace_back(line.substr(i + 1, close - i - 1));
            const size_t comma = line.find(',', close + 1);
            if (comma == std::string_view::npos) break;
            start = comma + 1;
            len = 0;
            continue;
        }
        ++len;
    }
    return fields;
}

std::string_view TrimLine(std::string_view line) {
    constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
    const size_t first = line.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    const size_t last = line.find_last_not_of(kWhiteSpace);
    return line.substr(first, last - first + 1);
}

// Searching backwards from position 0 can match only at the very start.
bool IsSkippedLine(std::string_view trimmed) { return trimmed.empty() || trimmed.rfind("//", 0) == 0; }

}  // namespace util
