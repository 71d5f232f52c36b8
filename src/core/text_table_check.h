#pragma once
// The check of a text table before it ships or after a translator edited it: the header
// with the package and the languages, then every line: an id and exactly one text per
// language, none of them empty, no id listed twice, texts with numbered places ({0})
// written well and the same places in every language, every character drawable in the
// language's font, and a text for every id the game shows. The program's --check-texts
// prints what it finds.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

/// One thing wrong with a table: the file's line number (1-based; 0 for the whole
/// table) and what is wrong, in words.
struct TextTableProblem {
    int line = 0;
    std::string message;
};

/// What a check asks beyond the table's own rules.
struct TextTableCheckOptions {
    /// Ids the table must have (the game shows them); empty: none asked for.
    std::vector<std::string> requiredIds;
    /// Whether every text's characters are looked up in its language's font.
    bool checkGlyphs = false;
};

/// The problems of a table's text, in line order (missing ids last).
std::vector<TextTableProblem> CheckTextTable(const std::string& text, const TextTableCheckOptions& options = {});

/// The ids the game shows: those its code asks for and those its scene files name.
std::vector<std::string> GameTextIds();

/// Checks the table in `file` against the game's ids and fonts, writes the problems (or
/// that it is usable) to `out` and answers the exit status: 0 usable, 1 not.
int CheckTextTableFile(const std::filesystem::path& file, std::ostream& out);
