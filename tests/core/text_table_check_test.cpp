// The text table's check: what a translator's slip looks like to the check, line by line.

#include "core/text_table_check.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/app_folder.h"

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
    };
    for (const Case& c : cases) EXPECT_EQ(Messages(c.table), c.expected) << c.what;
}

TEST(TextTableCheck, TheShippedTableIsUsable) {
    std::ostringstream out;
    EXPECT_EQ(CheckTextTableFile(engine::AppFolder::AssetsDir() / "texts" / "Localization.csv", out), 0) << out.str();
    std::ostringstream folder;
    EXPECT_EQ(CheckTextTableFile(engine::AppFolder::AssetsDir() / "texts", folder), 1);
    EXPECT_NE(folder.str().find("is a folder, not a text table"), std::string::npos) << folder.str();
}

}  // namespace
