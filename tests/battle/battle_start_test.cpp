// Battles started straight after loading: the player's own, on his own progress and
// saved as usual, and the developer's trial, on the stage's usual profile with every
// save held. The player recruits through the spawn points; only the developer's
// --auto-recruit lets the battle coins buy the army in the stage's usual order.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "battle/battle_fixture.h"
#include "battle/stage_profile.h"
#include "engine/app_folder.h"
#include "engine/input/input.h"
#include "game/g_ctr.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class BattleStartTest : public battle_testing::BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        ASSERT_FALSE(folder_.path().empty());
        engine::AppFolder::SetDataDir(folder_.path());
    }
    void TearDown() override {
        engine::AppFolder::Reset();
        BattleWorld::TearDown();
    }
    static std::map<ArmyType, int> ArmyByType() {
        std::map<ArmyType, int> n;
        for (AlliesCtr* unit : LivingUnits()) ++n[unit->_type];
        return n;
    }
    static auto& Hero() { return *DTCtr::GD.KnightPage.HeroManager.GetHero(0); }
    static auto& Army(ArmyType t) { return *DTCtr::GD.ArmyPage.ArmyManager.GetArmy(static_cast<int>(t)); }

    testing_support::TempFolder folder_{"wavehold-battle-start"};
};

TEST_F(BattleStartTest, TheOwnBattleKeepsTheProgressAndLeavesTheRecruitingToThePlayer) {
    Hero().Level.Level = 3;
    scene::BattleStart start;
    start.stage = 1;
    ASSERT_TRUE(scene::StartBattle(start));
    Frames(2);
    EXPECT_TRUE(ArmyByType().empty()) << "nothing is bought without the player";
    EXPECT_EQ(DTCtr::GD.Coin.coin(), 40.0);
    EXPECT_EQ(Hero().Level.Level, 3);
    DTCtr::SaveAllGameData(false);
    EXPECT_TRUE(fs::exists(DTCtr::PATH_GAME_DATA()));
}

TEST_F(BattleStartTest, ATrialWithAutoRecruitPlaysTheStagesUsualProfileAndSavesNothing) {
    GCtr::autoRecruit = true;
    scene::BattleStart start;
    start.stage = 3;
    start.trial = true;
    ASSERT_TRUE(scene::StartBattle(start));
    EXPECT_EQ(DTCtr::GD.BattlePage.Stages.StageCurrent, 2);
    EXPECT_EQ(Hero().Level.Level, StageProfiles::Typical(3).heroLevel);
    EXPECT_EQ(Army(ArmyType::Mage).Attack.Level, StageProfiles::Typical(3).armyLevel);
    EXPECT_TRUE(Army(ArmyType::Mage).GetIsUnlock());
    Frames(2);
    // 40 coins: a swordsman (10), an archer (12) and a mage (16); the next swordsman waits.
    EXPECT_EQ(ArmyByType(),
              (std::map<ArmyType, int>{{ArmyType::Swordman, 1}, {ArmyType::Archer, 1}, {ArmyType::Mage, 1}}));
    EXPECT_EQ(DTCtr::GD.Coin.coin(), 2.0);
    DTCtr::SaveAllGameData(true);
    EXPECT_FALSE(fs::exists(DTCtr::PATH_GAME_DATA())) << "a trial must leave the saved game alone";
}

TEST_F(BattleStartTest, ATrialTakesTheLevelsItIsGivenAndRefusesAStageThatDoesNotExist) {
    scene::BattleStart start;
    start.stage = 2;
    start.trial = true;
    start.heroLevel = 7;
    start.armyLevel = 4;
    ASSERT_TRUE(scene::StartBattle(start));
    EXPECT_EQ(Hero().Level.Level, 7);
    EXPECT_EQ(Hero().Attack.Level, 7);
    EXPECT_EQ(Army(ArmyType::Swordman).Health.Level, 4);

    start.stage = 6;
    EXPECT_FALSE(scene::StartBattle(start));
}

}  // namespace
