// The army and knight pages played from a fresh data folder by the shipped script: the
// pictures are taken, and the saved player data, decrypted, holds exactly the levels,
// unlocks and balances that the pages showed.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/dt_ctr.h"
#include "core/save_file.h"
#include "support/run_program.h"
#include "support/shipped_script.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// The text an element shows in a dump, found by the end of its path.
std::string Shown(const json& dump, const std::string& pathEnd) {
    for (const json& e : dump) {
        const std::string path = e.value("path", "");
        if (path.size() >= pathEnd.size() && path.compare(path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
            return e.value("text", "");
    }
    ADD_FAILURE() << pathEnd << " is not on screen";
    return {};
}

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

TEST(PagesPlayScript, SpendsOnBothPagesAndTheSaveHoldsWhatThePagesShowed) {
    testing_support::TempFolder folder("wavehold-pages-play");
    const fs::path script = folder.path() / "pages.txt", data = folder.path() / "data";
    std::ofstream(script) << testing_support::ShippedScript("pages.txt", folder.path());
    const auto run = testing_support::RunProgram(
        "wavehold", "--headless --dev-tools --consent decline --skip-tutorials --data-dir '" + data.string() + "' --play '" + script.string() + "'", true);
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* shot : {"pages-army-before", "pages-army-after", "pages-knight-before", "pages-knight-mira",
                             "pages-knight-after"}) {
        const fs::path png = folder.path() / (std::string(shot) + ".png");
        EXPECT_TRUE(fs::exists(png) && fs::file_size(png) > 1000) << png;
    }

    const json army = ReadJson(folder.path() / "pages-army.json");
    const json arthur = ReadJson(folder.path() / "pages-knight-arthur.json");
    const json knight = ReadJson(folder.path() / "pages-knight.json");
    // Two attack levels: 9, 10.5, then 12; the archer's row is there and the horseman is next.
    EXPECT_EQ(Shown(army, "RowSwordsman/Current/TxDmg"), "12");
    EXPECT_EQ(Shown(army, "RowSwordsman/Dmg/TxNext"), "+13.5");
    EXPECT_EQ(Shown(army, "RowArcher/Current/TxDmg"), "16");
    EXPECT_EQ(Shown(army, "BoxUnlockNewArmy/TxName"), "Horseman");
    EXPECT_EQ(Shown(arthur, "BoxIndex/Attack/TxValue"), "93.6") << "Arthur's attack at level 1";
    EXPECT_EQ(Shown(knight, "BoxHero/Level/TxName"), "Mira");
    EXPECT_EQ(Shown(knight, "Hero/Using/TxUsing"), "IN USE");
    const std::string miraLevel = Shown(knight, "BoxHero/Level/TxLevel");

    const json gd = json::parse(DTCtr::AESDecryption(SaveFile::ReadText(data / "GD.jto")));
    const json& units = gd.at("ArmyPage").at("ArmyManager");
    EXPECT_EQ(units.at("Swordsman").at("Attack").at("Level"), 2) << units.dump();
    EXPECT_EQ(units.at("Swordsman").at("Health").at("Level"), 0);
    EXPECT_EQ(units.at("Archer").at("IsUnlock"), true);
    EXPECT_EQ(units.at("Horseman").at("IsUnlock"), false);
    const json& heroes = gd.at("KnightPage").at("HeroManager");
    EXPECT_EQ(heroes.at("Arthur").at("Attack").at("Level"), 1) << heroes.dump();
    EXPECT_EQ(heroes.at("Mira").at("IsUnlock"), true);
    EXPECT_EQ(heroes.at("IdHeroUse"), 1);
    EXPECT_EQ("lv." + std::to_string(heroes.at("Mira").at("Level").at("Level").get<int>() + 1), miraLevel);
    // A new player starts with nothing, so the balance is all that was gained less the
    // prices the pages showed: 41 + 55 gold for the swordsman, 41 for Arthur; 20 gems for
    // the archer, 100 for Mira.
    const double gold = gd.at("Gold").at("GoldValue"), totalGold = gd.at("Gold").at("TotalGold");
    const double gems = gd.at("Gem").at("GemValue"), totalGems = gd.at("Gem").at("TotalGem");
    EXPECT_DOUBLE_EQ(gold, totalGold - (41 + 55 + 41));
    EXPECT_DOUBLE_EQ(gems, totalGems - (20 + 100));
    EXPECT_GE(totalGold, 400);
    EXPECT_GE(totalGems, 300);
}

}  // namespace
