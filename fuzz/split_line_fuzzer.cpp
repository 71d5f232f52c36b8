// The line splitter of the text tables, on any line and on lines written from fields.
//
// Any line: the splitter ends, and its fields are pieces of the line, in order, never
// overlapping. A line written from fields: plain fields (no comma, no quote, not empty)
// joined by commas, and any field without a quote written in quotes (never the first,
// since a quote opening the line is a plain character), split back into those fields.
// The lines of a text joined by line feeds split back into the same lines.

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "util/split_line.h"

namespace {

/// Every field is a piece of `line` found after the previous field: fields never invent
/// characters, and never reuse or reorder them.
void CheckFieldsArePiecesInOrder(std::string_view line, const std::vector<std::string>& fields) {
    size_t from = 0;
    size_t total = 0;
    for (const std::string& f : fields) {
        const size_t at = line.find(f, from);
        FUZZ_CHECK(at != std::string_view::npos, "a field is a piece of the line, after the one before it");
        from = at + f.size();
        total += f.size();
    }
    FUZZ_CHECK(total <= line.size(), "the fields together are no longer than the line");
}

/// Fields and their line, as a table would be written: each input byte 0x01 to 0x03
/// ends a field (plain, quoted, or quoted and empty), 0x0A ends a line of the text.
struct Written {
    std::vector<std::vector<std::string>> fields;  ///< per line
    std::vector<std::string> lines;
};

Written Write(std::string_view input) {
    Written w;
    std::vector<std::string> fields;
    std::string line, field;
    auto endField = [&](int kind) {
        const bool first = fields.empty();
        if (kind == 1 || first) {
            // Plain: not empty, no comma or quote anywhere in it.
            std::string plain;
            for (char c : field)
                if (c != ',' && c != '"') plain += c;
            if (plain.empty()) plain = "x";
            field = plain;
            line += first ? "" : ",";
            line += field;
        } else {
            std::string quoted;
            if (kind == 2)
                for (char c : field)
                    if (c != '"') quoted += c;
            field = quoted;
            line += ",\"" + field + "\"";
        }
        fields.push_back(field);
        field.clear();
    };
    auto endLine = [&] {
        if (!field.empty()) endField(1);
        w.fields.push_back(fields);
        w.lines.push_back(line);
        fields.clear();
        line.clear();
    };
    for (char c : input) {
        if (c == '\n') endLine();
        else if (c == '\r') continue;  // a line's closing CR is the file's, not the text's
        else if (c >= 1 && c <= 3) endField(c);
        else field += c;
    }
    endLine();
    return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::AsText(data, size);

    for (const std::string& line : util::SplitLines(input)) {
        FUZZ_CHECK(line.find('\n') == std::string::npos, "a line holds no line feed");
        CheckFieldsArePiecesInOrder(line, util::SplitLine(line));
    }

    const Written w = Write(input);
    std::string text;
    for (size_t i = 0; i < w.lines.size(); ++i) text += (i ? "\n" : "") + w.lines[i];
    const std::vector<std::string> lines = util::SplitLines(text);
    FUZZ_CHECK(lines == w.lines, "the lines of a text come back as they were joined");
    for (size_t i = 0; i < w.lines.size(); ++i) {
        const std::vector<std::string> got = util::SplitLine(w.lines[i]);
        if (got != w.fields[i]) {
            std::string want, have;
            for (const auto& f : w.fields[i]) want += "[" + f + "]";
            for (const auto& f : got) have += "[" + f + "]";
            fuzz::Fail("a written line splits back into its fields", want, have);
        }
    }
    return 0;
}
