/*
 * Checks a text table and gathers everything wrong with it as a list of problems, each with its
 * line number. A first pass splits each line strictly, compares that with the game's own reader,
 * and checks field counts and format places. Texts are then looked up in their language's font,
 * and the ids the game needs are looked up among those listed. The file entry point collects those
 * ids from a built-in list and the scene files, runs the check and prints the result.
 */
#include "core/text_table_check.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>

#include "core/localization_ctr.h"
#include "engine/app_folder.h"
#include "engine/render/font_coverage.h"
#include "util/f_script.h"
#include "util/split_line.h"
#include "util/text_file.h"
#include "util/text_format.h"

namespace text_table_check {
namespace {

/// The ids the code asks for, gathered from the sources at build time.
constexpr const char* kCodeTextIds[] = {
#include "game_text_ids.inc"
};

// Formats places for a message: 0 and 2 become "{0} {2}", and an empty list becomes "none".
std::string Places(const std::vector<size_t>& places) {
    if (places.empty()) return "none";
    std::string out;
    for (size_t p : places) out += (out.empty() ? "{" : " {") + std::to_string(p) + "}";
    return out;
}

/// One field of a line as the table's writer typed it.
struct RawField {
    std::string text;
    bool quoted = false;
};

/// The fields of a line read strictly (a text in double quotes, or plain up to the next
/// comma), so that an empty field or a trailing comma is seen where the game's reader
/// would quietly join or drop it. `fault` says what cannot be read.
std::vector<RawField> StrictFields(std::string_view line, std::string& fault) {
    std::vector<RawField> fields;
    size_t i = 0;
    auto skipSpaces = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    };
    while (true) {
        skipSpaces();
        RawField f;
        if (i < line.size() && line[i] == '"') {
            // The next quote always closes the text; there is no escape for a quote inside it.
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                fault = "a quote at character " + std::to_string(i + 1) + " is never closed";
                return fields;
            }
            f.text = std::string(line.substr(i + 1, close - i - 1));
            f.quoted = true;
            i = close + 1;
            skipSpaces();
            if (i < line.size() && line[i] != ',') {
                fault = "text after the closing quote at character " + std::to_string(close + 1) +
                        " (a quote inside a text ends it)";
                return fields;
            }
        } else {
            // A field that does not start with a quote runs to the next comma, so a quote further
            // in is an ordinary character. After a trailing comma `i` equals the line's size,
            // which find and substr both accept, and the field comes out empty.
            const size_t comma = line.find(',', i);
            const size_t end = comma == std::string_view::npos ? line.size() : comma;
            f.text = std::string(util::TrimLine(line.substr(i, end - i)));
            i = end;
        }
        fields.push_back(std::move(f));
        if (i >= line.size()) return fields;
        ++i;  // past the comma: another field follows, even an empty one at the end
    }
}

// Falls back to the index, as in "language 0", when the header gave no name for it.
std::string LanguageName(const std::vector<std::string>& languages, size_t L) {
    return L < languages.size() ? languages[L] : "language " + std::to_string(L);
}

// These lines carry settings by language instead of shown texts, so they skip the format and glyph
// checks.
bool IsSetupLine(const std::string& id) {
    return id == LocalizationCtr::kFontLineId || id == LocalizationCtr::kLocaleLineId;
}

}  // namespace
}  // namespace text_table_check

std::vector<TextTableProblem> CheckTextTable(const std::string& text, const TextTableCheckOptions& options) {
    using namespace text_table_check;
    std::vector<TextTableProblem> problems;
    const std::vector<std::string> lines = util::SplitLines(text);
    std::vector<std::string> languages;
    std::map<std::string, int> firstLine;  // id -> the line it was first listed on
    std::vector<std::string> fonts;        // the "_font" line, by language
    struct Texts {
        int line;
        std::string id;
        std::vector<std::string> texts;
    };
    std::vector<Texts> forGlyphs;  // texts to look up in the fonts once the "_font" line is known
    bool header = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string_view line = util::TrimLine(lines[i]);
        if (util::IsSkippedLine(line)) continue;
        // Only the first line that is not skipped can be the header. When it does not name the
        // package it is reported and then falls through to be checked as an ordinary text line,
        // with no languages known.
        if (!header) {
            header = true;
            if (line.find(FScript::kPackageId) == std::string_view::npos) {
                problems.push_back({number, std::string("the first line is no header: it names neither the package (") +
                                                FScript::kPackageId + ") nor the languages"});
            } else {
                const std::vector<std::string> fields = util::SplitLine(line);
                // Field 0 is not a language, so the names start at field 1; their order gives the
                // index L used for texts and fonts below.
                for (size_t f = 1; f < fields.size(); ++f) languages.emplace_back(util::TrimLine(fields[f]));
                if (languages.empty()) problems.push_back({number, "the header names no language"});
                continue;
            }
        }
        // At least one text is expected for each id, even when the header named no language.
        const size_t count = std::max<size_t>(1, languages.size());
        std::string fault;
        const std::vector<RawField> raw = StrictFields(line, fault);
        const std::string id = raw.empty() ? std::string() : raw[0].text;
        if (id.empty()) {
            problems.push_back({number, "a line without a text id"});
            continue;
        }
        if (!fault.empty()) {
            problems.push_back({number, id + ": " + fault});
            continue;
        }
        // emplace keeps the first line number, so a third listing still points to the first. The
        // repeated line is checked like any other.
        if (auto [at, fresh] = firstLine.emplace(id, number); !fresh)
            problems.push_back({number, id + " is listed again (first on line " + std::to_string(at->second) + ")"});
        // Cannot wrap below zero: a line without fields has an empty id and was dropped above.
        const size_t have = raw.size() - 1;
        if (have < count) {
            std::string missing;
            // With three languages and one text, `have` is 1 and `count` is 3, so languages 1 and
            // 2 are named.
            for (size_t L = have; L < count; ++L) missing += (missing.empty() ? "" : ", ") + LanguageName(languages, L);
            // Extra fields that are all empty are told apart from real extra texts: with one
            // language, tx1,"a", has two fields after its id and the second is empty, so the comma
            // is blamed.
            problems.push_back({number, id + " has no text for " + missing});
        } else if (have > count && std::all_of(raw.begin() + 1 + static_cast<long>(count), raw.end(),
                                               [](const RawField& f) { return f.text.empty(); })) {
            problems.push_back({number, id + " ends with a comma too many (an empty field after its last text)"});
        } else if (have > count) {
            problems.push_back({number, id + " has " + std::to_string(have) + " fields after its id where the header names " +
                                            std::to_string(count) + (count == 1 ? " language" : " languages")});
        }
        std::vector<std::string> texts;
        bool empty = false;
        // Stops at the smaller number, so missing texts and surplus fields, already reported, are
        // not touched here.
        for (size_t L = 0; L < std::min(have, count); ++L) {
            texts.push_back(raw[1 + L].text);
            if (raw[1 + L].text.empty()) {
                problems.push_back({number, id + " has an empty field for " + LanguageName(languages, L)});
                empty = true;
            }
        }
        // The game's own reader joins an empty field to the next one: the strict
        // reading above already said so; anything else it reads differently is named.
        if (!empty) {
            const std::vector<std::string> read = util::SplitLine(line);
            // Only the first language that differs is reported, since one misread field can shift
            // those after it.
            for (size_t L = 0; L < texts.size(); ++L)
                if (1 + L >= read.size() || read[1 + L] != texts[L]) {
                    problems.push_back({number, id + " (" + LanguageName(languages, L) +
                                                    ") is read by the game differently from how it is typed; "
                                                    "write every text in double quotes"});
                    break;
                }
        }
        if (IsSetupLine(id)) {
            // Only the first usable font line counts; a repeated one is reported above but does
            // not change the fonts.
            if (id == LocalizationCtr::kFontLineId && fonts.empty()) fonts = texts;
            continue;
        }
        std::vector<size_t> firstPlaces;
        for (size_t L = 0; L < texts.size(); ++L) {
            const std::string& t = texts[L];
            if (const std::string formatFault = util::FormatFault(t); !formatFault.empty()) {
                problems.push_back({number, id + " (" + LanguageName(languages, L) + ") is badly written: " + formatFault});
                continue;
            }
            const std::vector<size_t> places = util::FormatPlaces(t);
            // The first language sets the places the others must fill: if it has {0} and another
            // has {0} {1}, the other is reported.
            if (L == 0) firstPlaces = places;
            else if (places != firstPlaces)
                problems.push_back({number, id + " (" + LanguageName(languages, L) + ") fills " + Places(places) +
                                                " where " + (languages.empty() ? "the first language" : languages[0]) +
                                                " fills " + Places(firstPlaces)});
        }
        // Kept for later because the font line may come after this one. A badly written text is
        // kept too, as the `continue` above only leaves the language loop.
        if (options.checkGlyphs) forGlyphs.push_back({number, id, std::move(texts)});
    }
    // No header means that every line was skipped, or that there were none.
    if (!header) problems.push_back({0, "the table is empty"});

    if (options.checkGlyphs) {
        const int fontLine = firstLine.count(LocalizationCtr::kFontLineId) ? firstLine[LocalizationCtr::kFontLineId] : 0;
        // An empty name stands for the default font, as for a language the font line does not
        // cover.
        auto fontOf = [&](size_t L) { return L < fonts.size() && !fonts[L].empty() ? fonts[L] : std::string(); };
        std::set<std::string> reported;
        for (size_t L = 0; L < std::max<size_t>(1, languages.size()); ++L) {
            bool ok = true;
            // An empty text has no glyphs to miss; the call is made only to learn through `ok`
            // whether the font opens.
            engine::MissingGlyphs(fontOf(L), "", &ok);
            // A font shared by several languages is reported once, under the first of them.
            if (!ok && reported.insert(fontOf(L)).second)
                problems.push_back({fontLine, "the font '" + fontOf(L) + "' of " + LanguageName(languages, L) +
                                                  " is not installed or cannot be opened"});
        }
        for (const Texts& t : forGlyphs)
            for (size_t L = 0; L < t.texts.size(); ++L) {
                const std::vector<uint32_t> missing = engine::MissingGlyphs(fontOf(L), t.texts[L]);
                if (missing.empty()) continue;
                std::string names;
                for (uint32_t cp : missing) names += (names.empty() ? "" : ", ") + engine::DescribeCodepoint(cp);
                const std::string font = fontOf(L).empty() ? std::string("the default font") : "the font '" + fontOf(L) + "'";
                problems.push_back({t.line, t.id + " (" + LanguageName(languages, L) + "): " + font + " has no glyph for " + names});
            }
        // Glyph problems were added after all the others; sorting by line puts them beside their
        // line's other problems, and a stable sort keeps the order found within a line.
        std::stable_sort(problems.begin(), problems.end(),
                         [](const TextTableProblem& a, const TextTableProblem& b) { return a.line < b.line; });
    }

    if (header)
        for (const std::string& id : options.requiredIds)
            if (!firstLine.count(id)) problems.push_back({0, id + " is shown by the game but the table has no line for it"});
    return problems;
}

std::vector<std::string> GameTextIds() {
    // A set, because an id used in both the code and a scene, or in several scenes, must be asked
    // for once.
    std::set<std::string> ids(std::begin(text_table_check::kCodeTextIds), std::end(text_table_check::kCodeTextIds));
    // ... and the ids of the texts in the scene files.
    const std::regex idMember("\"id\"\\s*:\\s*\"(tx[0-9]+)\"");
    std::error_code ec;
    // With the error code, a scene folder that cannot be opened gives an empty loop instead of an
    // exception, and the ids from the code are still returned.
    for (const auto& entry : std::filesystem::directory_iterator(engine::AppFolder::AssetsDir() / "scene", ec)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        const std::string s = content.str();
        // Each match points into `s`, which must therefore outlive the loop; group 1 is the id
        // without its quotes. An id that is not "tx" and digits does not match.
        for (std::sregex_iterator m(s.begin(), s.end(), idMember), end; m != end; ++m) ids.insert((*m)[1]);
    }
    std::vector<std::string> out(ids.begin(), ids.end());
    // The set is in plain text order, where "tx10" comes before "tx2"; comparing lengths first
    // puts the numbers in order.
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;  // tx2 before tx10
    });
    return out;
}

// Returns 0 for a usable table and 1 when it cannot be read or has any problem, with the reason
// written to `out` in either case.
int CheckTextTableFile(const std::filesystem::path& file, std::ostream& out) {
    const std::string name = file.string();
    constexpr std::uintmax_t kMaxTableBytes = 8u << 20;  // the shipped one is a few KB
    std::string text, why;
    if (!util::ReadTextFile(file, kMaxTableBytes, "a text table", text, why)) {
        out << name << ": " << why << "\n";
        return 1;
    }
    TextTableCheckOptions options;
    options.requiredIds = GameTextIds();
    options.checkGlyphs = true;
    const std::vector<TextTableProblem> problems = CheckTextTable(text, options);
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
