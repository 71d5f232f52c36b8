// The configuration check on the shipped configuration and on broken ones.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/config_check.h"
#include "data_world.h"

namespace {

using datajson::Json;

// Breaks copies of the shipped configuration and looks at where the check finds fault.
// CheckGameConfigs returns the problems that make a configuration unusable, ConfigWarnings the
// oddities it still runs with, and CheckConfigFile reads a file, writes a report and returns 0 or
// 1. Places are named by dotted paths with array indexes from 0. The counts expected of a broken
// copy hold only while the shipped configuration itself has neither problems nor warnings, which
// is tested as well.
const std::string kStages = "BattlePage.StageManager.TotalStage";

// Keeps the paths in the order reported and drops the messages, so the tests that use it do not
// depend on the wording.
std::vector<std::string> PathsOf(const Json& config) {
    std::vector<std::string> paths;
    for (const auto& p : datajson::CheckGameConfigs(config)) paths.push_back(p.path);
    return paths;
}

TEST(ConfigCheck, TheShippedConfigurationIsUsable) {
    const auto problems = datajson::CheckGameConfigs(data_test::ShippedConfigJson());
    EXPECT_TRUE(problems.empty()) << datajson::FormatProblems(problems);
}

TEST(ConfigCheck, NamesEachProblemWithItsPath) {
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
        std::string path;
    };
    // The return type must be spelled out as a reference. Without it the lambda would return a
    // copy, and the edits below would leave the configuration unchanged.
    auto stage = [](Json& c, const char* key) -> Json& { return c["BattlePage"]["StageManager"]["TotalStage"][key]; };
    // A path names the smallest part that can be blamed. A wave whose quantities sum to zero is
    // reported at its TotalEnemys list, not at one Quantity, and a stage left with eight waves at
    // its TotalWaves list. An entry set to null counts as missing, like an erased one.
    const std::vector<Case> cases = {
        {"empty wave", [&](Json& c) { stage(c, "Stage2")["TotalWaves"][4]["TotalEnemys"] = Json::array(); },
         kStages + ".Stage2.TotalWaves[4].TotalEnemys"},
        {"wave of zero enemies", [&](Json& c) { stage(c, "Stage1")["TotalWaves"][0]["TotalEnemys"][0]["Quantity"] = 0; },
         kStages + ".Stage1.TotalWaves[0].TotalEnemys"},
        {"missing stage", [&](Json& c) { c["BattlePage"]["StageManager"]["TotalStage"].erase("Stage3"); },
         kStages + ".Stage3"},
        {"dragon", [&](Json& c) { stage(c, "Stage4")["TotalWaves"][8]["TotalEnemys"][1]["EnemyType"] = "Dragon"; },
         kStages + ".Stage4.TotalWaves[8].TotalEnemys[1].EnemyType"},
        {"stage key", [&](Json& c) { c["BattlePage"]["StageManager"]["TotalStage"]["stage6"] = Json::object(); },
         kStages + ".stage6"},
        {"eight waves", [&](Json& c) { stage(c, "Stage5")["TotalWaves"].erase(0); }, kStages + ".Stage5.TotalWaves"},
        {"unreadable number", [](Json& c) { c["EnemyManager"]["Mage"]["Health"]["HealthBase"] = "many"; },
         "EnemyManager.Mage.Health.HealthBase"},
        {"negative cost", [](Json& c) { c["ArmyPage"]["ArmyManager"]["Horseman"]["GemCostToUnlock"] = -1; },
         "ArmyPage.ArmyManager.Horseman.GemCostToUnlock"},
        {"negative upgrade cost",
         [](Json& c) { c["KnightPage"]["HeroManager"]["Mira"]["AttackBase"]["GoldCostToUpgradeBase"] = -10; },
         "KnightPage.HeroManager.Mira.AttackBase.GoldCostToUpgradeBase"},
        {"missing enemy", [](Json& c) { c["EnemyManager"].erase("Wolf"); }, "EnemyManager.Wolf"},
        {"missing unit", [](Json& c) { c["ArmyPage"]["ArmyManager"]["Catapult"] = nullptr; },
         "ArmyPage.ArmyManager.Catapult"},
        {"boss without its skill", [](Json& c) { c["EnemyManager"]["Boss4"]["SkillOfBoss4"] = nullptr; },
         "EnemyManager.Boss4.SkillOfBoss4"},
        {"gift of nothing", [&](Json& c) { stage(c, "Stage1")["GiftPassWave"]["GiftPassWave6"]["ResourceType"] = "Stars"; },
         kStages + ".Stage1.GiftPassWave.GiftPassWave6.ResourceType"},
        {"half a level", [](Json& c) { c["ArmyPage"]["ArmyManager"]["Mage"]["AttackBase"]["MaxLevelUpgrade"] = 2.5; },
         "ArmyPage.ArmyManager.Mage.AttackBase.MaxLevelUpgrade"},
    };
    for (const auto& c : cases) {
        // Parsed afresh for each case, so the breaks do not add up.
        Json config = data_test::ShippedConfigJson();
        c.breakIt(config);
        // A list of exactly one path: a break must not set off follow-up problems elsewhere, even
        // when a whole stage or enemy is gone.
        EXPECT_EQ(PathsOf(config), std::vector<std::string>{c.path}) << c.what;
    }
}

TEST(ConfigCheck, ReportsEveryProblemAtOnce) {
    Json config = data_test::ShippedConfigJson();
    // A reference into the configuration, so the edits below change it. Each break sits in a stage
    // of its own, so none can hide another.
    auto& total = config["BattlePage"]["StageManager"]["TotalStage"];
    total["Stage1"]["TotalWaves"][2]["TotalEnemys"] = Json::array();
    total.erase("Stage3");
    total["Stage2"]["TotalWaves"][0]["TotalEnemys"][0]["EnemyType"] = "Dragon";
    EXPECT_EQ(datajson::CheckGameConfigs(config).size(), 3u);
    // A root that is an array has none of the expected sections, and the check must report that
    // rather than throw.
    EXPECT_FALSE(datajson::CheckGameConfigs(Json::array()).empty());
}

TEST(ConfigCheck, ABrokenFileFailsAndListsItsProblems) {
    Json config = data_test::ShippedConfigJson();
    auto& total = config["BattlePage"]["StageManager"]["TotalStage"];
    total["Stage1"]["TotalWaves"][2]["TotalEnemys"] = Json::array();
    total.erase("Stage3");
    total["Stage2"]["TotalWaves"][0]["TotalEnemys"][0]["EnemyType"] = "Dragon";
    const auto file = std::filesystem::temp_directory_path() / "wavehold_broken_config.json";
    // The unnamed stream closes at the end of the statement, so the whole file is on disk before
    // it is checked.
    std::ofstream(file) << config.dump(2);
    std::ostringstream out;
    EXPECT_EQ(datajson::CheckConfigFile(file, out), 1);
    // The report is already in out, so the file can go before the expectations that may fail. The
    // EXPECT above does not end the test, so this line is reached even when it fails.
    std::filesystem::remove(file);
    // The ": " added to each path below makes it match in full: "Stage3: " is not found in a line
    // about something inside Stage3.
    for (const std::string& path : {kStages + ".Stage1.TotalWaves[2].TotalEnemys", kStages + ".Stage3",
                                   kStages + ".Stage2.TotalWaves[0].TotalEnemys[0].EnemyType"})
        EXPECT_NE(out.str().find(path + ": "), std::string::npos) << path << " in\n" << out.str();
    // The report must quote the offending value as well as its place.
    EXPECT_NE(out.str().find("Dragon"), std::string::npos);
}

TEST(ConfigCheck, ATimedSkillWithoutDurationIsUsableButWarned) {
    const std::string heroes = "KnightPage.HeroManager.";
    // The baseline for the counts below: with a warning in the shipped file, 1 and 0 would prove
    // nothing.
    EXPECT_TRUE(datajson::ConfigWarnings(data_test::ShippedConfigJson()).empty()) << "the shipped file is clean";
    struct Case {
        const char* hero;
        bool warned;  ///< Arthur's blow and Eldara's heal do not run on the buff timer
    };
    for (const Case c : {Case{"Mira", true}, Case{"Gareth", true}, Case{"Arthur", false}, Case{"Eldara", false}}) {
        SCOPED_TRACE(c.hero);
        Json config = data_test::ShippedConfigJson();
        // Zero is accepted as a number, unlike the negative costs above, so it can lead to a
        // warning but not to a problem.
        config["KnightPage"]["HeroManager"][c.hero]["Skill"]["BuffDurationBase"] = 0;
        EXPECT_TRUE(datajson::CheckGameConfigs(config).empty()) << "the game runs on it";
        const auto warnings = datajson::ConfigWarnings(config);
        const std::string at = heroes + c.hero + ".Skill.BuffDurationBase";
        // ASSERT rather than EXPECT, because warnings[0] is read next and must not be taken from
        // an empty list.
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(warnings[0].path, at);
        }
    }
}

TEST(ConfigCheck, ABossSharingItsWaveWithOtherEnemiesIsWarned) {
    // A wave is cleared when every enemy that came out has fallen: a strong army fells
    // them at the doors, and a boss still behind one never comes.
    struct Case {
        const char* what;
        Json entries;
        bool warned;
    };
    // What counts is who comes out, not what is listed: swordmen with quantity 0 are nobody, so
    // the boss beside them is alone, and several bosses together are no mix either. In the braces,
    // a list of key and value pairs becomes a JSON object, and Json::array makes the list around
    // them.
    const Case cases[] = {
        {"a boss with swordsmen", Json::array({{{"EnemyType", "Swordman"}, {"Quantity", 4}},
                                               {{"EnemyType", "Boss5"}, {"Quantity", 1}}}),
         true},
        {"bosses alone", Json::array({{{"EnemyType", "Boss1"}, {"Quantity", 1}}, {{"EnemyType", "Boss5"}, {"Quantity", 2}}}),
         false},
        {"no boss", Json::array({{{"EnemyType", "Wolf"}, {"Quantity", 3}}, {{"EnemyType", "Archer"}, {"Quantity", 2}}}),
         false},
        {"a boss with an empty entry", Json::array({{{"EnemyType", "Swordman"}, {"Quantity", 0}},
                                                    {{"EnemyType", "Boss2"}, {"Quantity", 1}}}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json config = data_test::ShippedConfigJson();
        // Replaces the whole list of the fifth wave, so what the shipped wave holds has no
        // influence.
        config["BattlePage"]["StageManager"]["TotalStage"]["Stage2"]["TotalWaves"][4]["TotalEnemys"] = c.entries;
        EXPECT_TRUE(datajson::CheckGameConfigs(config).empty()) << "the game runs on it";
        const auto warnings = datajson::ConfigWarnings(config);
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            // The warning points at the wave's list, since the mix is at fault and not one entry.
            EXPECT_EQ(warnings[0].path, kStages + ".Stage2.TotalWaves[4].TotalEnemys");
        }
    }
}

TEST(ConfigCheck, FileVerdictAndExitStatus) {
    std::ostringstream out;
    EXPECT_EQ(datajson::CheckConfigFile(engine::AppFolder::AssetsDir() / "config" / "GameConfigs.json", out), 0);
    EXPECT_NE(out.str().find("usable"), std::string::npos);
    std::ostringstream missing;
    // A file that cannot be read gives the same status as a broken one, so only the text tells
    // them apart.
    EXPECT_EQ(datajson::CheckConfigFile("/nonexistent/GameConfigs.json", missing), 1);
    EXPECT_NE(missing.str().find("cannot be read"), std::string::npos);
}

}  // namespace
