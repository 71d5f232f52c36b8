#pragma once
// The check of a text table before it ships or after a translator edited it: the header
// with the package and the languages, then every line: an id, a text for each language,
// no id listed twice, texts with numbered places ({0}) written well and the same places
// in every language. The program's --check-texts prints what it finds.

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

/// The problems of a table's text, in line order.
std::vector<TextTableProblem> CheckTextTable(const std::string& text);

/// Checks the table in `file`, writes the problems (or that it is usable) to `out` and
/// answers the exit status: 0 usable, 1 not.
int CheckTextTableFile(const std::filesystem::path& file, std::ostream& out);
