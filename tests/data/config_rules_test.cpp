// Configuration answers that depend on the player: enemy growth, the gold drop roll,
// affordability, maximum levels and the stage tables.

#include <gtest/gtest.h>

#include "data_world.h"
#include "util/f_script.h"

namespace {

using data_test::DataWorld;

// Sets single fields of the configuration and of the player, then compares the answers with
// numbers worked out by hand. The configuration objects look up the player's stage, wave, packs
// and gold in the shared roots instead of taking them as arguments, so a test must set the player
// before it asks. The fixture loads both roots anew for each test, so changes do not carry over.
class ConfigRules : public DataWorld {
protected:
    ConfigDatas::EnemyManagers::Enemys& swordman() { return *gc().EnemyManager->Swordman; }
};

TEST_F(ConfigRules, EnemiesGrowOnePowerPerWaveAndEightPerStage) {
    auto& e = swordman();
    gc().EnemyManager->XAttack = 1.1f;
    gc().EnemyManager->XHealth = 1.2f;
    e.Attack->AttackBase = 10.04f;
    e.Health->HealthBase = 50.06f;
    // The first wave of the first stage has power 0, so both growth factors are 1 and only the
    // rounding shows.
    gd().BattlePage.Stages.ResetWave();
    EXPECT_FLOAT_EQ(e.Attack->GetDamage(), 10.0f);  // first wave: the base, rounded
    EXPECT_FLOAT_EQ(e.Health->GetHealth(), 50.1f);

    auto& stages = gd().BattlePage.Stages;
    stages.StageBest = stages.StageCurrent = 1;
    for (int i = 0; i < 3; ++i) stages.SetNextWave();
    // Stages count from 0: 8 x 1 for the second stage plus 3 waves makes 11.
    ASSERT_EQ(stages.GetEnemiesLevel(), 11);
    // The base goes into the product unrounded: 1.1^11 x 10.04 is about 28.65 and gives 28.6,
    // while a base rounded first to 10.0 would give 28.5.
    EXPECT_FLOAT_EQ(e.Attack->GetDamage(), roundTo(powf32(1.1f, 11.0f) * 10.04f, 1));
    EXPECT_FLOAT_EQ(e.Health->GetHealth(), roundTo(powf32(1.2f, 11.0f) * 50.06f, 1));
}

TEST_F(ConfigRules, DamageBoostIsSharedByTheTypeUntilSwitchedOff) {
    auto& a = *gc().EnemyManager->Boss3->Attack;
    a.AttackBase = 20.0f;
    a.SetDamageBoost(2.5f);
    EXPECT_FLOAT_EQ(a.GetAttack(), 50.0f);
    EXPECT_FLOAT_EQ(a.GetDamage(), 50.0f);
    a.SetOffDamageBoost();
    EXPECT_FLOAT_EQ(a.GetDamage(), 20.0f);
}

TEST_F(ConfigRules, GoldDropRollAndPackIncome) {
    auto& e = swordman();
    e.GoldDropBase = 5.0f;
    e.GoldDropRateBase = 0.0f;
    for (int i = 0; i < 200; ++i) ASSERT_EQ(e.GetGold(), 0.0f);

    // The rate is a percentage, so 100 drops on each roll and makes the amounts below exact.
    e.GoldDropRateBase = 100.0f;
    gd().StorePage.Ini();
    EXPECT_FLOAT_EQ(e.GetGold(), 5.0f);
    gd().StorePage.StarterPack.IsUnlock = true;
    EXPECT_FLOAT_EQ(e.GetGold(), 10.0f);
    // The packs multiply instead of adding up: 2 for the starter and 3 for the expert give 5 x 2 x
    // 3 = 30, and the expert alone gives 15.
    gd().StorePage.ExpertPack.IsUnlock = true;
    EXPECT_FLOAT_EQ(e.GetGold(), 30.0f);  // six times the drop
    gd().StorePage.StarterPack.IsUnlock = false;
    EXPECT_FLOAT_EQ(e.GetGold(), 15.0f);

    // Of 2000 rolls about 1000 drop, with a standard deviation near 22. The limits lie 150 away,
    // so chance alone will practically not fail this.
    e.GoldDropRateBase = 50.0f;
    int drops = 0;
    for (int i = 0; i < 2000; ++i) drops += e.GetGold() > 0.0f;
    EXPECT_GT(drops, 850);
    EXPECT_LT(drops, 1150);
}

TEST_F(ConfigRules, AffordabilityUsesTheRoundedBalance) {
    ConfigDatas::ArmyPages::CalculationMethod c;
    c.GoldCostToUpgradeBase = 99.0f;  // cost at level 0: 100
    c.Y2 = 1.0f;
    // Unrounded, 99.5 would fall short of the cost of 100. 98.5 goes to the even 98 and stays
    // short.
    gd().Gold.GoldValue = 99.5;  // rounds to the even 100
    EXPECT_TRUE(c.GetIsEnoughGold(0));
    gd().Gold.GoldValue = 100.5;  // also 100
    EXPECT_TRUE(c.CheckIsCanUpgrade(0));
    gd().Gold.GoldValue = 98.5;  // 98
    EXPECT_FALSE(c.GetIsEnoughGold(0));
}

TEST_F(ConfigRules, MaximumLevels) {
    struct Case {
        int max, level;
        bool atMax;
    };
    // A maximum of 0 means no limit, so even level 100000 is not at it. Above 0 the limit is
    // reached at the level itself and stays reached beyond it.
    const Case cases[] = {{0, 0, false}, {0, 100000, false}, {10, 9, false}, {10, 10, true}, {10, 11, true}};
    // Enough gold that only the maximum level can refuse an upgrade.
    gd().Gold.GoldValue = 1e9;
    for (const auto& c : cases) {
        ConfigDatas::ArmyPages::CalculationMethod a;
        a.MaxLevelUpgrade = c.max;
        ConfigDatas::KnightPages::Heros::CalculationMethod h;
        h.MaxLevelUpgrade = c.max;
        EXPECT_EQ(a.GetIsMaxLevel(c.level), c.atMax) << c.max << "/" << c.level;
        EXPECT_EQ(h.GetIsMaxLevel(c.level), c.atMax);
        EXPECT_EQ(a.CheckIsCanUpgrade(c.level), !c.atMax);
    }
}

TEST_F(ConfigRules, HeroCurveTypesAndUnusedGoldTerms) {
    ConfigDatas::KnightPages::Heros::CalculationMethod h;
    h.ValueBase = 10.0f;
    h.XValue = 2.0f;
    h.YValue = 1.5f;
    h.GoldCostToUpgradeBase = 30.0f;
    EXPECT_FLOAT_EQ(h.GetValue(0, 0), 11.0f);
    EXPECT_FLOAT_EQ(h.GetValue(2, 0), 16.2f);  // 2.25 + 4 + 10 = 16.25 exactly: a tie, to the even 16.2
    // Type 0 adds the power term, type 1 is the plain line: 10 + 2 x 2 = 14.
    EXPECT_FLOAT_EQ(h.GetValue(2, 1), 14.0f);
    // Taken before XGold and YGold change, to show that the cost does not depend on them.
    const float cost = h.GetGoldCostToUpgrade(4);
    h.XGold = 1000.0f;
    h.YGold = 7.0f;
    EXPECT_FLOAT_EQ(h.GetGoldCostToUpgrade(4), cost);
    EXPECT_FLOAT_EQ(h.GetValue(4, 0), roundTo(powf32(1.5f, 4.0f) + 18.0f, 1));
}

TEST_F(ConfigRules, IllusionStatsAreFixedAtTheirBase) {
    ConfigDatas::ArmyPages::CalculationMethod c;
    c.ValueBase = 5.0f;
    c.X1 = 3.0f;
    EXPECT_FLOAT_EQ(c.GetValue(4), 17.0f);
    // Before this call the value grows as 5 + 3 x 4 = 17. Afterwards the given number replaces the
    // curve at each level asked.
    c.SetIsBase(42.0f);
    EXPECT_FLOAT_EQ(c.GetValue(0), 42.0f);
    EXPECT_FLOAT_EQ(c.GetValue(9), 42.0f);
}

TEST_F(ConfigRules, StageTablesFollowThePlayer) {
    auto& sm = *gc().BattlePage->StageManager;
    auto& stages = gd().BattlePage.Stages;
    stages.StageCurrent = 2;
    // Index 2 means the key "Stage3". Addresses are compared, so the answer must be the table's
    // own entry and not an equal copy.
    EXPECT_EQ(&sm.GetStageCurrent(), &sm.TotalStage.at("Stage3"));
    // The gift has a stage index of its own: it follows Stage2 while the current stage stays
    // Stage3.
    stages.StageForGift = 1;
    EXPECT_EQ(&sm.GetGiftPassWave(), sm.TotalStage.at("Stage2").GiftPassWave.get());
    stages.ResetWave();
    stages.SetNextWave();
    EXPECT_EQ(&sm.GetStageCurrent().GetWaveCurrent(), &sm.TotalStage.at("Stage3").TotalWaves[1]);
}

}  // namespace
