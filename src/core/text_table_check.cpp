#include "core/text_table_check.h"

#include <map>
#include <string_view>

#include "util/f_script.h"
#include "util/split_line.h"
#include "util/text_file.h"
#include "util/text_format.h"

namespace {

std::string Places(const std::vector<size_t>& places) {
    if (places.empty()) return "none";
    std::string out;
    for (size_t p : places) out += (out.empty() ? "{" : " {") + std::to_string(p) + "}";
    return out;
}

}  // namespace

std::vector<TextTableProblem> CheckTextTable(const std::string& text) {
    std::vector<TextTableProblem> problems;
    const std::vector<std::string> lines = util::SplitLines(text);
    std::vector<std::string> languages;
    std::map<std::string, int> firstLine;  // id -> the line it was first listed on
    bool header = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string_view line = util::TrimLine(lines[i]);
        if (util::IsSkippedLine(line)) continue;
        std::vector<std::string> fields = util::SplitLine(line);
        if (!header) {
            header = true;
            if (line.find(FScript::kPackageId) == std::string_view::npos) {
                problems.push_back({number, std::string("the first line is no header: it names neither the package (") +
                                                FScript::kPackageId + ") nor the languages"});
            } else {
                for (size_t f = 1; f < fields.size(); ++f) languages.emplace_back(util::TrimLine(fields[f]));
                if (languages.empty()) problems.push_back({number, "the header names no language"});
                continue;
            }
        }
        const size_t count = std::max<size_t>(1, languages.size());
        const std::string id(fields.empty() ? std::string_view() : util::TrimLine(fields[0]));
        if (id.empty()) {
            problems.push_back({number, "a line without a text id"});
            continue;
        }
        if (auto [at, fresh] = firstLine.emplace(id, number); !fresh)
            problems.push_back({number, id + " is listed again (first on line " + std::to_string(at->second) + ")"});
        const size_t have = fields.size() - 1;
        if (have < count) {
            std::string missing;
            for (size_t L = have; L < count; ++L)
                missing += (missing.empty() ? "" : ", ") + (L < languages.size() ? languages[L] : "language " + std::to_string(L));
            problems.push_back({number, id + " has no text for " + missing});
        }
        std::vector<size_t> firstPlaces;
        for (size_t L = 0; L < std::min(have, count); ++L) {
            const std::string& t = fields[1 + L];
            const std::string language = L < languages.size() ? languages[L] : "language " + std::to_string(L);
            if (const std::string fault = util::FormatFault(t); !fault.empty()) {
                problems.push_back({number, id + " (" + language + ") is badly written: " + fault});
                continue;
            }
            const std::vector<size_t> places = util::FormatPlaces(t);
            if (L == 0) firstPlaces = places;
            else if (places != firstPlaces)
                problems.push_back({number, id + " (" + language + ") fills " + Places(places) + " where " +
                                                (languages.empty() ? "the first language" : languages[0]) +
                                                " fills " + Places(firstPlaces)});
        }
    }
    if (!header) problems.push_back({0, "the table is empty"});
    return problems;
}

int CheckTextTableFile(const std::filesystem::path& file, std::ostream& out) {
    const std::string name = file.string();
    constexpr std::uintmax_t kMaxTableBytes = 8u << 20;  // the shipped one is a few KB
    std::string text, why;
    if (!util::ReadTextFile(file, kMaxTableBytes, "a text table", text, why)) {
        out << name << ": " << why << "\n";
        return 1;
    }
    const std::vector<TextTableProblem> problems = CheckTextTable(text);
    if (problems.empty()) {
        out << name << ": the text table is usable\n";
        return 0;
    }
    out << name << ": " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << "\n";
    for (const TextTableProblem& p : problems)
        out << (p.line > 0 ? "line " + std::to_string(p.line) + ": " : std::string()) << util::Printable(p.message)
            << "\n";
    return 1;
}
