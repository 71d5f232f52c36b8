// The saved JSON forms of the configuration and the player data.

#include <gtest/gtest.h>

#include "data/game_datas_json.h"
#include "data_world.h"

namespace {

using data_test::DataWorld;
using datajson::Json;

class DataJson : public DataWorld {};

TEST_F(DataJson, DefaultPlayerRoundTripsExactly) {
    ClientDatas::GameDatas fresh;
    fresh.Ini();
    const Json first = datajson::ToJson(fresh);
    auto back = datajson::ReadGameDatas(first);
    back.Ini();  // as at every start: the pack values come from the game, not the file
    EXPECT_EQ(first.dump(), datajson::ToJson(back).dump());
}

TEST_F(DataJson, PlayedPlayerRoundTripsWithEverySavedValue) {
    auto& p = gd();
    p.Tutorial.ActFirstGame.TutArmyUnlock = false;
    p.System.TimeQuitTick = 638712345678901234LL;
    p.Gold.GoldValue = 1234.75;
    p.Gold.TotalGold = 98765.5;
    p.Gem.GemValue = 0.1;
    p.Coin.TotalCoin = 31.0;
    p.ArmyPage.IsUnlock = true;
    p.ArmyPage.ArmyManager.Pikemen.IsUnlock = true;
    p.ArmyPage.ArmyManager.Pikemen.Attack.Level = 17;
    p.ArmyPage.ArmyManager.Catapult.MoveSpeed.MoveSpeedBase = 0.3f;
    p.KnightPage.HeroManager.IdHeroUse = 2;
    p.KnightPage.HeroManager.Eldara.IsUnlock = true;
    p.KnightPage.HeroManager.Eldara.Level.Level = 12;
    p.KnightPage.HeroManager.Eldara.Level.Exp = 33.3f;
    p.KnightPage.HeroManager.Eldara.Defence.Level = 9;
    p.KnightPage._charFromSkillManager()._illusionGareth().Health.Level = 4;
    p.BattlePage.Stages.StageBest = p.BattlePage.Stages.StageCurrent = 3;
    p.BattlePage.Stages.WaveBest = {9, 9, 9, 4};
    p.BattlePage.Stages.RewardCheck = {true, false, true};
    p.StorePage.ExpertPack.IsUnlock = true;
    p.StorePage.FreeGem.TimeToFreeGem.timeTick = 638712345678901234LL;
    p.StorePage.FreeGem.TimeToFreeGem.timeSave = 90.5;

    const Json saved = datajson::ToJson(p);
    auto back = datajson::ParseGameDatas(saved.dump());
    back.Ini();
    EXPECT_EQ(datajson::ToJson(back).dump(), saved.dump());
    EXPECT_EQ(back.Gold.GoldValue, 1234.75);
    EXPECT_EQ(back.Gem.GemValue, 0.1);
    EXPECT_EQ(back.KnightPage.HeroManager.Eldara.Level.Exp, 33.3f);
    EXPECT_EQ(back.StorePage.FreeGem.TimeToFreeGem.timeTick, 638712345678901234LL);
    EXPECT_EQ(back.KnightPage._charFromSkillManager()._illusionGareth().Health.Level, 4);
}

TEST_F(DataJson, MembersAreWrittenInTheGameOrder) {
    const Json j = datajson::ToJson(gd());
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"Tutorial", "System", "Gold", "Coin", "Gem", "StorePage", "ArmyPage",
                                              "BattlePage", "KnightPage", "DungeonPage"}));
    EXPECT_EQ(j["ArmyPage"]["_lvKnightToUnlock"], 2);
    EXPECT_EQ(j["StorePage"]["_lvKnightToUnlock"], 3);
    EXPECT_EQ(j["ArmyPage"]["ArmyManager"]["Swordsman"]["MoveSpeed"]["_buff"], Json::object());
    EXPECT_FALSE(j["Coin"].contains("_coin"));  // the balance of a battle is never saved
}

TEST_F(DataJson, MissingMembersKeepTheirStartValues) {
    const auto p = datajson::ParseGameDatas(R"({"Gold": {"GoldValue": 12}})");
    const auto& t = p.Tutorial.ActFirstGame;
    EXPECT_TRUE(t.TutFirstGame && t.TutUpgradeKnight && t.TutArmyUnlock && t.TutStoreUnlock);
    EXPECT_EQ(p.Gold.GoldValue, 12.0);
    EXPECT_EQ(p.Gold.TotalGold, 0.0);
    EXPECT_TRUE(p.BattlePage.Stages.WaveBest.empty());
}

TEST_F(DataJson, UnknownMembersBuffsAndDisplayValuesAreNotReadBack) {
    const auto p = datajson::ParseGameDatas(R"({
        "Extra": [1, 2, 3],
        "StorePage": {"_lvKnightToUnlock": 99,
                      "StarterPack": {"IsUnlock": true, "GoldIncome": 50, "GemReward": 9999, "Shiny": 1}},
        "ArmyPage": {"_lvKnightToUnlock": 0,
                     "ArmyManager": {"Archer": {"MoveSpeed": {"MoveSpeedBase": 2.5,
                                                             "_buff": {"_isBuff": true, "_buffPercentage": 9}}}}}
    })");
    EXPECT_EQ(p.StorePage._lvKnightToUnlock(), 3);
    EXPECT_EQ(p.ArmyPage._lvKnightToUnlock(), 2);
    EXPECT_TRUE(p.StorePage.StarterPack.IsUnlock);
    EXPECT_EQ(p.StorePage.StarterPack.GemReward(), 0);  // set by the store's Ini, not by the file
    EXPECT_FLOAT_EQ(p.ArmyPage.ArmyManager.Archer.MoveSpeed.MoveSpeedBase, 2.5f);
    EXPECT_FALSE(p.ArmyPage.ArmyManager.Archer.MoveSpeed._buff().isBuff());
}

TEST_F(DataJson, UnreadableValuesNameTheirMember) {
    struct Case {
        const char* text;
        const char* path;
    };
    const Case cases[] = {
        {R"({"Gold": {"GoldValue": "lots"}})", "Gold.GoldValue"},
        {R"({"BattlePage": {"Stages": {"WaveBest": [1, "x"]}}})", "BattlePage.Stages.WaveBest[1]"},
        {R"({"KnightPage": {"HeroManager": {"Mira": {"Level": {"Level": 2.5}}}}})",
         "KnightPage.HeroManager.Mira.Level.Level"},
        {R"({"ArmyPage": 3})", "ArmyPage"},
        {R"([1, 2])", "(root)"},
        {R"({"Gold": )", "(text)"},
    };
    for (const auto& c : cases) {
        try {
            datajson::ParseGameDatas(c.text);
            ADD_FAILURE() << "read without complaint: " << c.text;
        } catch (const datajson::ReadError& e) {
            EXPECT_EQ(e.path(), c.path) << e.what();
        }
    }
}

// A value nested a million lists deep, or a text of a megabyte, where a number belongs: the
// error names the member and says what is there in a few words (writing the value out
// whole overran the stack and crashed the loading).
TEST_F(DataJson, ValuesOfAnySizeAreRefusedWithAShortDescription) {
    const size_t deep = 1'000'000;
    const std::string nested = std::string(deep, '[') + std::string(deep, ']');
    struct Case {
        std::string text;
        std::string path;
        std::string described;
    };
    const Case cases[] = {
        {R"({"Gold": {"GoldValue": )" + nested + "}}", "Gold.GoldValue", "got a list of 1 entry"},
        {R"({"BattlePage": {"Stages": {"WaveBest": [)" + nested + "]}}}", "BattlePage.Stages.WaveBest[0]",
         "got a list of 1 entry"},
        {R"({"System": {"TimeQuitTick": ")" + std::string(1 << 20, '7') + "x\"}}", "System.TimeQuitTick",
         "got \"777"},
        {R"({"Gem": {"GemValue": [1, [2, {"a": 3}]]}})", "Gem.GemValue", R"(got [1,[2,{"a":3}]])"},
    };
    for (const auto& c : cases) {
        try {
            datajson::ParseGameDatas(c.text);
            ADD_FAILURE() << "read without complaint: " << c.path;
        } catch (const datajson::ReadError& e) {
            EXPECT_EQ(e.path(), c.path);
            EXPECT_NE(std::string(e.what()).find(c.described), std::string::npos) << e.what();
            EXPECT_LT(std::string(e.what()).size(), 200u) << c.path;
        }
    }
}

// The largest float is written as 3.4028235e+38, just above the largest float itself: it
// must read back, or a file the game wrote would be set aside as damaged at the next start.
TEST_F(DataJson, FloatsAtTheEdgeOfTheirRangeReadBackAfterWriting) {
    struct Case {
        const char* number;
        bool readable;
    };
    const Case cases[] = {
        {"3.4028234e38", true},          // rounds to the largest float
        {"3.4028235e+38", true},         // how the largest float is written
        {"-3.4028235e+38", true},
        {"3.4028235677973362e38", true}, // just under half a step above it
        {"3.4028235677973366e38", false},// half a step above: would round to infinity
        {"1e39", false},
        {"1e-46", true},                 // below the smallest float: reads as 0
    };
    for (const auto& c : cases) {
        const std::string text = std::string(R"({"KnightPage":{"HeroManager":{"Mira":{"Level":{"Exp":)") + c.number +
                                 "}}}}}";
        if (!c.readable) {
            EXPECT_THROW(datajson::ParseGameDatas(text), datajson::ReadError) << c.number;
            continue;
        }
        const auto first = datajson::ParseGameDatas(text);
        const std::string written = datajson::WriteGameDatas(first);
        ClientDatas::GameDatas again;
        ASSERT_NO_THROW(again = datajson::ParseGameDatas(written)) << c.number << " written as " << written;
        EXPECT_EQ(again.KnightPage.HeroManager.Mira.Level.Exp, first.KnightPage.HeroManager.Mira.Level.Exp);
        const std::string config = std::string(R"({"System":{"TimeAutoSaveGame":)") + c.number + "}}";
        ASSERT_NO_THROW(datajson::ParseGameConfigs(datajson::WriteGameConfigs(datajson::ParseGameConfigs(config))))
            << c.number;
    }
}

TEST_F(DataJson, ShippedConfigurationRoundTripsExactly) {
    const Json first = datajson::ToJson(gc());
    const auto back = datajson::ParseGameConfigs(first.dump());
    EXPECT_EQ(datajson::ToJson(back).dump(), first.dump());
    // Floats are written as their shortest text.
    EXPECT_EQ(first["EnemyManager"]["XAttack"].dump(), "1.014");
    EXPECT_TRUE(first["EnemyManager"]["Swordman"]["SkillOfBoss2"].is_null());
    EXPECT_EQ(first["ArmyPage"]["ArmyManager"]["Ballista"]["BallistaProperty"], Json::object());
}

TEST_F(DataJson, ConfigurationReadingRules) {
    const auto c = datajson::ParseGameConfigs(R"({
        "EnemyManager": {"XHealth": "1.5",
                         "Wolf": {"AttackSpeed": {"AttackSpeedBase": 2, "_buff": {"_isBuff": true}}}},
        "Unknown": {"a": 1}
    })");
    EXPECT_FLOAT_EQ(c.EnemyManager->XHealth, 1.5f);  // a number in a text reads as the number
    ASSERT_TRUE(c.EnemyManager->Wolf);
    EXPECT_FALSE(c.EnemyManager->Wolf->AttackSpeed->_buff().isBuff());
    EXPECT_EQ(c.EnemyManager->Archer, nullptr);  // absent: no entry
    ASSERT_NE(c.System, nullptr);                // the root's members always exist
    ASSERT_NE(c.DungeonPage, nullptr);
    EXPECT_FLOAT_EQ(c.EnemyManager->Wolf->AttackSpeed->AttackCooldownBase, 0.0f);
    EXPECT_FLOAT_EQ(c.EnemyManager->Wolf->Attack ? 1.0f : 0.0f, 0.0f);
}

}  // namespace
