// The buy rule of the recruit buttons: coins, the hero, and what is unlocked decide.

#include <gtest/gtest.h>

#include "battle/battle_fixture.h"
#include "ui/battle/recruit_buy.h"

namespace {

using battle_testing::BattleWorld;

// Each test starts in a running battle without waves, so no enemy interferes with the unit counts
// or the coins it checks.
class RecruitBuyTest : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        SetWaves({});
        Play();
    }
    // SetCoin adds its argument to the balance, so the difference is passed: with 30 coins held,
    // SetCoins(100) adds 70, and SetCoins(10) adds -20.
    static void SetCoins(double coins) { DTCtr::GD.Coin.SetCoin(static_cast<float>(coins - DTCtr::GD.Coin.coin())); }
    static float Price(ArmyType t) { return DTCtr::GD.ArmyPage.ArmyManager.GetArmy(static_cast<int>(t))->GetCoinCostToBuy(); }
    static int Units(ArmyType t) { return Chars().GetCountAlliesByType(static_cast<int>(t)); }
};

TEST_F(RecruitBuyTest, ThePriceMustBeCoveredAndLeavesTheRest) {
    const float price = Price(ArmyType::Swordman);
    // One coin short is the nearest refusal. It must show notice 0, place nobody and leave the
    // balance as it was.
    SetCoins(price - 1);
    EXPECT_EQ(RecruitBuy::BtBuy(ArmyType::Swordman), RecruitResult::NotEnoughCoins);
    EXPECT_EQ(notices_, std::vector<int>{0});
    EXPECT_EQ(Units(ArmyType::Swordman), 0);
    EXPECT_DOUBLE_EQ(DTCtr::GD.Coin.GetValueCoin(), price - 1);

    // Exactly the price is enough, so the comparison includes equality and the balance ends at 0.
    SetCoins(price);
    EXPECT_EQ(RecruitBuy::BtBuy(ArmyType::Swordman), RecruitResult::Bought);
    EXPECT_EQ(Units(ArmyType::Swordman), 1);
    EXPECT_DOUBLE_EQ(DTCtr::GD.Coin.GetValueCoin(), 0.0);
    const engine::Vec3 spawn = Stage()._posSpawnAllies[0].GetSpawnPos();
    // The distance is squared, so the limit of 1 means within one unit of the point; the unit need
    // not stand exactly on it.
    EXPECT_LT(CharCtr::SqrDistance(LivingUnits()[0]->transform().position(), spawn), 1.0f);
}

TEST_F(RecruitBuyTest, NoRecruitingOnceTheHeroHasFallen) {
    // Plenty of coins, so the refusal below can only come from the ended battle and not from the
    // price.
    SetCoins(1000);
    PlayerCtr::ins()->_lifeManager->SetDead();
    // The hero was the last ally, so the battle is lost and nothing more is sold.
    EXPECT_FALSE(MainGamesCtr::_battleIsPlay);
    EXPECT_EQ(RecruitBuy::BtBuy(ArmyType::Swordman), RecruitResult::NoBattle);
    EXPECT_EQ(Units(ArmyType::Swordman), 0);
}

TEST_F(RecruitBuyTest, HeroDownWhileTheArmyFightsOnShowsNoticeFour) {
    SetCoins(1000);
    // A living swordsman is needed before the hero falls. Without him the battle would be lost at
    // once and the answer would be NoBattle instead of HeroDown.
    ASSERT_EQ(RecruitBuy::BtBuy(ArmyType::Swordman), RecruitResult::Bought);
    PlayerCtr::ins()->_lifeManager->SetDead();
    ASSERT_TRUE(MainGamesCtr::_battleIsPlay);
    EXPECT_EQ(RecruitBuy::BtBuy(ArmyType::Swordman), RecruitResult::HeroDown);
    // The list holds notice 4 alone, which also shows that the successful purchase before it
    // raised none.
    EXPECT_EQ(notices_, std::vector<int>{4});
    EXPECT_EQ(Units(ArmyType::Swordman), 1);
    // Only the first swordsman was paid for; the refused purchase took nothing.
    EXPECT_DOUBLE_EQ(DTCtr::GD.Coin.GetValueCoin(), 1000 - Price(ArmyType::Swordman));
}

TEST_F(RecruitBuyTest, ATypeSellsOnlyWhenItAndThePageOfItsGroupAreUnlocked) {
    // Enough for every purchase here, so each refusal comes from a lock.
    SetCoins(10000);
    auto& army = DTCtr::GD.ArmyPage.ArmyManager;
    EXPECT_EQ(RecruitBuy::BtBuy(ArmyType::Archer), RecruitResult::Locked);
    army.Crossbowman.IsUnlock = true;  // bought out of order: the archers' page is still closed
    EXPECT_EQ(RecruitBuy::BtBuy(ArmyType::Crossbowman), RecruitResult::Locked);
    // Unlocking the archer opens the page for the whole group, and the crossbowman unlocked
    // earlier can now be bought as well.
    army.Archer.IsUnlock = true;
    EXPECT_EQ(RecruitBuy::BtBuy(ArmyType::Crossbowman), RecruitResult::Bought);
    EXPECT_EQ(RecruitBuy::BtBuy(ArmyType::Archer), RecruitResult::Bought);
    // Archer and crossbowman belong to one group and share recruit point 1, while swordsmen use
    // point 0.
    const engine::Vec3 spawn = Stage()._posSpawnAllies[1].GetSpawnPos();
    for (AlliesCtr* unit : LivingUnits()) EXPECT_LT(CharCtr::SqrDistance(unit->transform().position(), spawn), 1.0f);
    EXPECT_EQ(RecruitBuy::BtBuy(ArmyType::Catapult), RecruitResult::Locked);
    EXPECT_DOUBLE_EQ(DTCtr::GD.Coin.GetValueCoin(), 10000 - Price(ArmyType::Archer) - Price(ArmyType::Crossbowman));
    // A locked type is refused silently, unlike missing coins or a fallen hero, which show a
    // notice.
    EXPECT_TRUE(notices_.empty());
}

TEST_F(RecruitBuyTest, AUnitThatCannotBePlacedCostsNothing) {
    SetCoins(Price(ArmyType::Archer) + Price(ArmyType::Swordman));
    DTCtr::GD.ArmyPage.ArmyManager.Archer.IsUnlock = true;
    // A stage laid out with a single recruit point: the archers have nowhere to stand.
    Stage()._posSpawnAllies.resize(1);
    // With one point left, index 1 of the archers does not exist. The purchase must fail before
    // any coins are taken.
    EXPECT_EQ(RecruitBuy::BtBuy(ArmyType::Archer), RecruitResult::NotPlaced);
    EXPECT_EQ(Units(ArmyType::Archer), 0);
    EXPECT_DOUBLE_EQ(DTCtr::GD.Coin.GetValueCoin(), Price(ArmyType::Archer) + Price(ArmyType::Swordman));
    // The failed purchase leaves the shop usable: the swordsman still finds point 0, and only his
    // price is gone afterwards.
    EXPECT_EQ(RecruitBuy::BtBuy(ArmyType::Swordman), RecruitResult::Bought) << "the swordsmen's point is there";
    EXPECT_DOUBLE_EQ(DTCtr::GD.Coin.GetValueCoin(), Price(ArmyType::Archer));
}

}  // namespace
