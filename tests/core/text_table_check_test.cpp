// The text table's check: what a translator's slip looks like to the check, line by line.

#include "core/text_table_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app_folder.h"
#include "support/temp_folder.h"

namespace {

std::vector<std::string> Messages(const std::string& table) {
    std::vector<std::string> out;
    for (const auto& p : CheckTextTable(table)) out.push_back("line " + std::to_string(p.line) + ": " + p.message);
    return out;
}

const std::string kHeader = "com.wavehold.game,English,French\n";

TEST(TextTableCheck, NamesEachSlipWithItsLine) {
    struct Case {
        const char* what;
        std::string table;
        std::vector<std::string> expected;
    };
    // Positions count from 1 but in two ways. A brace is placed within its text: in "Niveau {0" it
    // is character 8. A quote is placed within the whole line: in tx1,"A","B the open one is
    // character 9. English, the first language, is the measure for the places that the other texts
    // fill.
    const std::vector<Case> cases = {
        {"a good table", kHeader + "// menus\ntx1,\"Store\",\"Boutique\"\n\ntx2,\"Stage {0}\",\"Niveau {0}\"\n", {}},
        {"a text missing", kHeader + "tx1,\"Store\"\n", {"line 2: tx1 has no text for French"}},
        {"an id twice", kHeader + "tx1,\"A\",\"B\"\ntx1,\"C\",\"D\"\n", {"line 3: tx1 is listed again (first on line 2)"}},
        {"a stray brace", kHeader + "tx2,\"Stage {0}\",\"Niveau {0\"\n",
         {"line 2: tx2 (French) is badly written: a '{' that is never closed, at character 8"}},
        {"other places", kHeader + "tx3,\"{0} of {1}\",\"{0}\"\n",
         {"line 2: tx3 (French) fills {0} where English fills {0} {1}"}},
        {"no header", "tx1,\"Store\"\n",
         {"line 1: the first line is no header: it names neither the package (com.wavehold.game) nor the languages"}},
        {"empty", "\n// nothing\n", {"line 0: the table is empty"}},
        {"an empty text", kHeader + "tx1,\"Store\",\"\"\n", {"line 2: tx1 has an empty field for French"}},
        {"an empty field the game would join to the next", kHeader + "tx1,,\"Boutique\"\n",
         {"line 2: tx1 has an empty field for English"}},
        {"a trailing comma", kHeader + "tx1,\"A\",\"B\",\n",
         {"line 2: tx1 ends with a comma too many (an empty field after its last text)"}},
        {"a language too many", kHeader + "tx1,\"A\",\"B\",\"C\"\n",
         {"line 2: tx1 has 3 fields after its id where the header names 2 languages"}},
        {"a quote never closed", kHeader + "tx1,\"A\",\"B\n", {"line 2: tx1: a quote at character 9 is never closed"}},
        {"a quote inside a text", kHeader + "tx1,\"A \"big\" one\",\"B\"\n",
         {"line 2: tx1: text after the closing quote at character 8 (a quote inside a text ends it)"}},
    };
    // The whole list is compared, so a slip that also set off a second message would fail.
    for (const Case& c : cases) EXPECT_EQ(Messages(c.table), c.expected) << c.what;
}

TEST(TextTableCheck, NamesIdsTheGameShowsAndGlyphsTheFontLacks) {
    TextTableCheckOptions options;
    // tx1 has a row and tx9 has none, so only tx9 may be reported.
    options.requiredIds = {"tx1", "tx9"};
    // The _font row gives the face of each language column. DejaVu Sans must be installed where
    // this runs, or the list would hold further font messages.
    options.checkGlyphs = true;
    std::vector<std::string> messages;
    const std::string table = "com.wavehold.game,English,Русский,日本語\n"
                              "_font,\"DejaVu Sans\",\"DejaVu Sans\",\"No Such Face Sans\"\n"
                              "tx1,\"Shield\",\"Щит\",\"盾\"\n";
    for (const auto& p : CheckTextTable(table, options)) messages.push_back("line " + std::to_string(p.line) + ": " + p.message);
    // The order counts too: problems of rows come first by line, and the missing id, which has no
    // line, comes last. The font that cannot be opened is reported once for itself and once for
    // the glyph that it cannot show.
    const std::vector<std::string> expected = {
        "line 2: the font 'No Such Face Sans' of 日本語 is not installed or cannot be opened",
        "line 3: tx1 (日本語): the font 'No Such Face Sans' has no glyph for U+76FE '盾'",
        "line 0: tx9 is shown by the game but the table has no line for it",
    };
    EXPECT_EQ(messages, expected);
}

TEST(TextTableCheck, RefusesABrokenCopyOfTheShippedTableNamingEachLine) {
    std::ifstream in(engine::AppFolder::AssetsDir() / "texts" / "Localization.csv", std::ios::binary);
    std::stringstream shipped;
    shipped << in.rdbuf();
    std::vector<std::string> lines;
    for (std::string line; std::getline(shipped, line);) lines.push_back(line);
    // Finds the row that starts with the prefix and returns its number counted from 1. The comma
    // belongs to the prefix: "tx13" alone would also match a row such as tx130.
    auto lineOf = [&](const std::string& prefix) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i) + 1;
        ADD_FAILURE() << prefix << " is not in the shipped table";
        return 0;
    };
    // The numbers are looked up before anything is replaced, so rows added to the shipped table do
    // not upset the expected lines.
    const int store = lineOf("tx13,"), army = lineOf("tx14,"), unlock = lineOf("tx54,");
    lines[static_cast<size_t>(store) - 1] = "tx13,\"Store\",\"\",\"Laden\",\"Магазин\"";           // an empty field
    // The report names the later row as the repeated one, so the expected message relies on tx13
    // standing before tx14 in the shipped table.
    lines[static_cast<size_t>(army) - 1] = "tx13,\"Army\",\"Armée\",\"Armee\",\"Армия\"";           // tx13 again, tx14 gone
    lines[static_cast<size_t>(unlock) - 1] = "tx54,\"Reach level {0}\",\"Niveau {0\",\"Stufe {0}\",\"Уровень {0}\"";  // a stray brace
    std::string broken;
    // Each line gets back the break that getline removed, which keeps the line numbers equal to
    // those found above.
    for (const std::string& l : lines) broken += l + "\n";
    testing_support::TempFolder folder{"wavehold-texts"};
    const auto file = folder.path() / "Localization.csv";
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the check reads it.
    std::ofstream(file, std::ios::binary) << broken;

    std::ostringstream out;
    EXPECT_EQ(CheckTextTableFile(file, out), 1);
    const std::string report = out.str();
    for (const std::string& expected :
         {"line " + std::to_string(store) + ": tx13 has an empty field for Français",
          "line " + std::to_string(army) + ": tx13 is listed again (first on line " + std::to_string(store) + ")",
          "line " + std::to_string(unlock) + ": tx54 (Français) is badly written: a '{' that is never closed",
          std::string("tx14 is shown by the game but the table has no line for it")})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << "\n" << report;
    // Three replaced rows make four problems, because the second one both repeats tx13 and loses
    // tx14. The unclosed brace counts once: no message about differing places is added for the
    // same text.
    EXPECT_NE(report.find(": 4 problems"), std::string::npos) << report;
}

TEST(TextTableCheck, TheShippedTableIsUsable) {
    std::ostringstream out;
    EXPECT_EQ(CheckTextTableFile(engine::AppFolder::AssetsDir() / "texts" / "Localization.csv", out), 0) << out.str();
    std::ostringstream folder;
    // The folder that holds the table is refused with status 1 and a message of its own.
    EXPECT_EQ(CheckTextTableFile(engine::AppFolder::AssetsDir() / "texts", folder), 1);
    EXPECT_NE(folder.str().find("is a folder, not a text table"), std::string::npos) << folder.str();
}

}  // namespace
