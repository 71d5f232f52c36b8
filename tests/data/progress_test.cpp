// Player progress: currencies, army unlocks and upgrades, heroes, experience and the
// page unlock and red-dot rules.

#include <gtest/gtest.h>

#include "data/data_hooks.h"
#include "engine/game_object.h"
#include "data_world.h"

namespace {

using data_test::DataWorld;
using GroupPageDatas::ArmyPages;
using GroupPageDatas::KnightPages;

// Checks player progress by changing currencies, levels and flags in the player data from gd(),
// setting costs and caps in the configuration from gc(), and reading the results back through the
// game's own methods. The accessors return references into the live data, so a price written
// through armyCfg() is what the next call on army() works with. Displays, sounds, the page unlock
// pass and the spawning of illusions are reached through DataHooks. A test that needs one of these
// assigns a lambda that records the call or stands in for it, and does so before the step that
// triggers it.
class Progress : public DataWorld {
protected:
    ArmyPages::ArmyManagers& army() { return gd().ArmyPage.ArmyManager; }
    KnightPages::HeroManagers& heroes() { return gd().KnightPage.HeroManager; }
    ConfigDatas::ArmyPages::ArmyManages& armyCfg() { return *gc().ArmyPage->ArmyManager; }
};

TEST_F(Progress, BalancesNeverGoBelowZeroAndTotalsOnlyGrow) {
    auto& gold = gd().Gold;
    // SetGold adds a signed amount. 30 - 50 stops at 0, and only gains count towards TotalGold, so
    // it stays 30.
    gold.SetGold(30.0f);
    gold.SetGold(-50.0f);
    EXPECT_EQ(gold.GoldValue, 0.0);
    EXPECT_EQ(gold.TotalGold, 30.0);

    gold.GoldValue = 0.0;
    gold.SetGold(10.5f);
    EXPECT_EQ(gold.GoldValue, 10.5);
    // The getter rounds halves to the even number, so 10.5 reads as 10. The stored balance keeps
    // its fraction, which is why one more gold makes 11.5 and not 11.
    EXPECT_EQ(gold.GetValueGold(), 10.0);
    gold.SetGold(1.0f);
    EXPECT_EQ(gold.GetValueGold(), 12.0);  // 11.5 to the even 12

    gd().Gem.SetGem(7.0f);
    gd().Gem.SetGem(-3.0f);
    EXPECT_EQ(gd().Gem.GemValue, 4.0);
    EXPECT_EQ(gd().Gem.TotalGem, 7.0);
}

TEST_F(Progress, BattleCoinsRestartAtTheConfiguredAmount) {
    auto& coin = gd().Coin;
    // ResetCoin takes its amount from the configuration, so this is set first. The reset replaces
    // the balance of 500 instead of adding to it, and TotalCoin keeps what was earned.
    gc().BattlePage->StageManager->FreeCoinOnBattleStart = 40;
    coin.SetCoin(500.0f);
    coin.ResetCoin();
    EXPECT_EQ(coin.GetValueCoin(), 40.0);
    EXPECT_EQ(coin.TotalCoin, 500.0);
}

TEST_F(Progress, CurrencyChangesRefreshTheirDisplays) {
    std::vector<std::string> calls;
    DataHooks::refreshGoldText = [&] { calls.push_back("gold"); };
    DataHooks::refreshGemText = [&] { calls.push_back("gem"); };
    DataHooks::refreshCoinText = [&] { calls.push_back("coin"); };
    DataHooks::refreshRecruitBuyButtons = [&] { calls.push_back("recruit"); };
    gd().Gold.SetGold(1.0f);
    gd().Gem.SetGem(1.0f);
    gd().Coin.SetCoin(1.0f);
    // The coin change refreshes two displays, its own text first and then the recruit buttons.
    // Gold and gems refresh only their text. The vector comparison also fixes the order.
    EXPECT_EQ(calls, (std::vector<std::string>{"gold", "gem", "coin", "recruit"}));
}

TEST_F(Progress, NextArmyOfferFollowsTheLastUnlockedUnit) {
    // A unit with a gem cost above 0 is locked until its flag is set, and one with cost 0 counts
    // as unlocked. Giving these three a price leaves the swordsmen at index 0 as the last unlocked
    // unit, so the next offer is index 1.
    for (auto* a : {&armyCfg().Archer, &armyCfg().Horseman, &armyCfg().Mage}) (*a)->GemCostToUnlock = 10.0f;
    EXPECT_EQ(army().CanUnlockNextArmy(), 1);  // the free swordsmen only
    EXPECT_EQ(&army().GetArmyUnlockNext(), &army().Archer);

    armyCfg().Archer->GemCostToUnlock = 0.0f;
    armyCfg().Horseman->GemCostToUnlock = 0.0f;
    // Archer and Horseman, at indices 1 and 2, are now free, so the offer moves to index 3 without
    // either flag being set.
    EXPECT_EQ(army().CanUnlockNextArmy(), 3);
    EXPECT_EQ(&army().GetArmyUnlockNext(), &army().Mage);

    armyCfg().Horseman->GemCostToUnlock = 10.0f;
    army().Mage.IsUnlock = true;  // a gap: Horseman is still locked
    // The offer follows the highest unlocked index, not the first locked one. Mage is index 3, so
    // the result is 4 and Horseman is passed over.
    EXPECT_EQ(army().CanUnlockNextArmy(), 4);
    EXPECT_EQ(&army().GetArmyUnlockNext(), &army().Crossbowman);

    army().Catapult.IsUnlock = true;
    // Catapult is the last of the eight units at index 7. The result 8 lies one past the end and
    // means there is no unit left to offer.
    EXPECT_EQ(army().CanUnlockNextArmy(), 8);
}

TEST_F(Progress, UnlockingSpendsGemsOnceAndFreeUnitsCostNothing) {
    armyCfg().Archer->GemCostToUnlock = 30.0f;
    // 29.4 gems do not cover a price of 30, so the call below leaves the unit locked.
    gd().Gem.GemValue = 29.4;
    army().Archer.SetUnlock();
    EXPECT_FALSE(army().Archer.IsUnlock);
    gd().Gem.GemValue = 45.0;
    army().Archer.SetUnlock();
    // The second call finds the unit unlocked and spends nothing: 45 - 30 leaves 15.
    army().Archer.SetUnlock();
    EXPECT_TRUE(army().Archer.GetIsUnlock());
    EXPECT_EQ(gd().Gem.GemValue, 15.0);

    army().Swordsman.SetUnlock();  // gem cost 0: unlocked already, nothing spent
    // The saved flag stays false for a free unit, because GetIsUnlock answers from the cost as
    // well. Code that asks whether a unit is available must use GetIsUnlock, not the flag.
    EXPECT_FALSE(army().Swordsman.IsUnlock);
    EXPECT_TRUE(army().Swordsman.GetIsUnlock());
    EXPECT_EQ(gd().Gem.GemValue, 15.0);
}

TEST_F(Progress, ArmyUpgradeSpendsTheCostAndStopsAtTheMaximum) {
    auto& atk = army().Swordsman.Attack;
    // The cap is lowered to 2 so that the third upgrade below is refused although gold is
    // plentiful.
    armyCfg().Swordman->AttackBase->MaxLevelUpgrade = 2;
    // The cost belongs to the current level, so it is read before SetUpgrade raises the level.
    const float cost0 = atk.GetGoldCostToUpgrade();
    gd().Gold.GoldValue = 1e6;
    const float before = atk.GetValue();
    EXPECT_FLOAT_EQ(atk.GetNextValue(), before + armyCfg().Swordman->AttackBase->X1);
    atk.SetUpgrade();
    EXPECT_EQ(atk.Level, 1);
    EXPECT_EQ(gd().Gold.GoldValue, 1e6 - cost0);
    atk.SetUpgrade();
    atk.SetUpgrade();
    EXPECT_EQ(atk.Level, 2);
    EXPECT_TRUE(atk.GetIsMaxLevel());

    // With the cap far off, the empty purse alone must stop this upgrade.
    gd().Gold.GoldValue = 0.0;
    army().Swordsman.Health.SetUpgrade();
    EXPECT_EQ(army().Swordsman.Health.Level, 0);
}

TEST_F(Progress, HeroStatsNeedUpgradePointsFromTheHeroLevel) {
    auto& arthur = heroes().Arthur;
    // Gold is made ample so that only the upgrade points can refuse an upgrade.
    gd().Gold.GoldValue = 1e9;
    // The points left are hero level + 1 - stat level. A new hero has 0 + 1 - 0 = 1 for each stat,
    // and one upgrade uses it up.
    EXPECT_EQ(arthur.Attack.GetPointToCanUpgrade(), 1);
    arthur.Attack.SetUpgrade();
    EXPECT_EQ(arthur.Attack.Level, 1);
    EXPECT_EQ(arthur.Attack.GetPointToCanUpgrade(), 0);  // level = hero level + 1
    EXPECT_FALSE(arthur.Attack.CheckIsCanUpgrade());
    arthur.Attack.SetUpgrade();
    EXPECT_EQ(arthur.Attack.Level, 1);

    // The red dot goes off once all four upgrades of the browsed hero are used up.
    gd().KnightPage.CheckShowRedNoti(false);
    EXPECT_TRUE(gd().KnightPage.isShowRedNoti());
    // Attack is already used up. After Skill and Health only Defence has a point left, and that
    // single point must keep the dot on. CheckShowRedNoti works the dot out again, while
    // isShowRedNoti only reports the last result, so the check is repeated after each change.
    arthur.Skill.SetUpgrade();
    arthur.Health.SetUpgrade();
    gd().KnightPage.CheckShowRedNoti(false);
    EXPECT_TRUE(gd().KnightPage.isShowRedNoti());
    arthur.Defence.SetUpgrade();
    EXPECT_TRUE(heroes().CheckShowTextDesUpgrade());
    gd().KnightPage.CheckShowRedNoti(false);
    EXPECT_FALSE(gd().KnightPage.isShowRedNoti());
}

TEST_F(Progress, ExperienceGivesOneLevelOnlyAboveTheThreshold) {
    auto& lv = heroes().Arthur.Level;
    const float need = gc().KnightPage->HeroManager->Arthur->ExpBase;
    int levelUps = 0;
    DataHooks::playHeroLevelUpSound = [&](float volume) {
        EXPECT_FLOAT_EQ(volume, 0.5f);
        ++levelUps;
    };
    lv.SetAddExp(need);  // equal: no level
    EXPECT_EQ(lv.Level, 0);
    // GetExpValue is the share of the threshold reached, here need / need = 1. A full bar is not
    // yet a level, as the experience must exceed the threshold.
    EXPECT_FLOAT_EQ(lv.GetExpValue(), 1.0f);
    lv.SetAddExp(0.5f);
    EXPECT_EQ(lv.Level, 1);
    EXPECT_EQ(lv.Exp, 0.0f);
    lv.SetAddExp(need * 100.0f);  // still one level, the excess is lost
    EXPECT_EQ(lv.Level, 2);
    EXPECT_EQ(lv.Exp, 0.0f);
    // The sound plays once for each level gained, and not for the first call, which only filled
    // the bar.
    EXPECT_EQ(levelUps, 2);
}

TEST_F(Progress, LevelUpRunsThePageUnlockRules) {
    int checks = 0;
    // Stands in for the game's unlock pass over the pages. Passing on force = false makes each
    // page test its own level condition.
    DataHooks::checkUnlockFunctions = [&](bool force) {
        EXPECT_FALSE(force);
        ++checks;
        gd().ArmyPage.CheckSetUnlock(force);
        gd().StorePage.CheckSetUnlock(force);
    };
    auto& lv = heroes().Arthur.Level;
    lv.SetAddExp(lv.GetExpMax() + 1.0f);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(gd().ArmyPage.IsUnlock);  // level 1 opens the army page
    EXPECT_FALSE(gd().StorePage.IsUnlock);
    EXPECT_TRUE(gd().ArmyPage.isShowRedNoti());
    // The threshold is asked for again, so the step works whatever the new level requires. The
    // added 1 is needed because reaching it exactly gives no level.
    lv.SetAddExp(lv.GetExpMax() + 1.0f);
    EXPECT_TRUE(gd().StorePage.IsUnlock);  // level 2 the store
}

TEST_F(Progress, ForcedUnlockShowsTheRedDotOnItsTab) {
    std::vector<std::pair<int, bool>> dots;
    int tabRefreshes = 0;
    DataHooks::showTabRedDot = [&](int tab, bool show) { dots.emplace_back(tab, show); };
    DataHooks::refreshTabLocks = [&] { ++tabRefreshes; };
    gd().KnightPage.CheckSetUnlock(false);
    EXPECT_FALSE(gd().KnightPage.IsUnlock);  // no condition of its own
    gd().DungeonPage.CheckSetUnlock(true);
    // The page is already unlocked, so this call must do nothing. That is why just one dot on tab
    // 4 and one tab refresh are expected below.
    gd().DungeonPage.CheckSetUnlock(true);
    EXPECT_TRUE(gd().DungeonPage.IsUnlock);
    EXPECT_EQ(dots, (std::vector<std::pair<int, bool>>{{4, true}}));
    EXPECT_EQ(tabRefreshes, 1);
    // Passing true switches the dot off, whereas false works it out from the page's state.
    gd().DungeonPage.CheckShowRedNoti(true);
    EXPECT_FALSE(gd().DungeonPage.isShowRedNoti());
}

TEST_F(Progress, BrowsingStaysWithinTheFourHeroes) {
    // true steps back and false steps forward. Both ends hold without wrapping: stepping back from
    // 0 stays at 0, and five steps forward stop at 3.
    heroes().SetChangeHero(true);
    EXPECT_EQ(heroes().GetHeroSelect(), 0);
    for (int i = 0; i < 5; ++i) heroes().SetChangeHero(false);
    EXPECT_EQ(heroes().GetHeroSelect(), 3);
    // The browsed hero and the hero in use are separate. Index 3 is browsed while IdHeroUse is
    // still 0, and SetResetHeroSelect returns the browsing to the hero in use.
    EXPECT_TRUE(heroes().GetIsNotUse());
    heroes().SetUse();  // Gareth is locked and not free
    EXPECT_EQ(heroes().IdHeroUse, 0);
    heroes().SetResetHeroSelect();
    EXPECT_EQ(heroes().GetHeroCurrent(), &heroes().Arthur);
}

TEST_F(Progress, ABoughtHeroStartsAtHalfTheBestLevel) {
    struct Case {
        int levels[2];  // Arthur, Mira; Eldara (bought) and Gareth at 0
        int expected;
    };
    // The start level is half the best level, rounded down, but at least 1 once any hero has a
    // level: 7 gives 3, 2 gives 1, and 1 also gives 1 instead of 0.
    const Case cases[] = {{{0, 0}, 0}, {{0, 1}, 1}, {{7, 3}, 3}, {{2, 2}, 1}};
    for (const auto& c : cases) {
        // Each case needs a new player, since Eldara would stay bought from the case before. Ini
        // must follow the assignment to link the new data.
        DataRoots::GD() = ClientDatas::GameDatas{};
        DataRoots::GD().Ini();
        heroes().Arthur.Level.Level = c.levels[0];
        heroes().Mira.Level.Level = c.levels[1];
        gd().Gem.GemValue = 10000.0;
        // SetBuy acts on the browsed hero, and two steps forward from Arthur reach Eldara at index
        // 2. Buying her also puts her in use.
        heroes().SetChangeHero(false);
        heroes().SetChangeHero(false);
        heroes().SetBuy();
        EXPECT_TRUE(heroes().Eldara.IsUnlock);
        EXPECT_EQ(heroes().Eldara.Level.Level, c.expected) << c.levels[0] << "," << c.levels[1];
        EXPECT_EQ(heroes().IdHeroUse, 2);
        EXPECT_EQ(gd().Gem.GemValue, 10000.0 - gc().KnightPage->HeroManager->Eldara->GemCostToUnlock);
    }
}

TEST_F(Progress, HeroSkillValues) {
    auto& mira = heroes().Mira;
    const auto& skill = *gc().KnightPage->HeroManager->Mira->Skill;
    EXPECT_FLOAT_EQ(mira.Skill.GetValue(), skill.SkillValueBase->ValueBase);
    // The skill value is a percentage and the buff a fraction, so a value of 50 becomes 0.5.
    EXPECT_FLOAT_EQ(mira.Skill.GetValueBuffPercentageAttackSpeed(), skill.SkillValueBase->ValueBase / 100.0f);
    mira.SetOnBuffAttackSpeed();
    EXPECT_FLOAT_EQ(mira.GetAttackSpeed()->_buff().buffPercentage(), skill.SkillValueBase->ValueBase / 100.0f);
    mira.SetOffBuffAttackSpeed();
    EXPECT_FALSE(mira.GetAttackSpeed()->_buff().isBuff());

    auto& arthur = heroes().Arthur;
    const float atk = arthur.Attack.GetValue(0);
    // Arthur's skill deals a percentage of his attack: a skill value of 150 on an attack of 10
    // gives 15. The expected value goes through the same rounding as the game's.
    EXPECT_FLOAT_EQ(arthur.Skill.GetValueDamage(), roundTo(arthur.Skill.GetValue() / 100.0f * atk, 1));

    auto& eldara = heroes().Eldara;
    auto& heal = eldara.Skill.GetEffectHealers();
    // Eldara's heal is a percentage of her own health: a skill value of 50 with 200 health heals
    // 100 in total over the duration.
    EXPECT_FLOAT_EQ(heal.RegenerationValueBase, roundTo(eldara.Skill.GetValue() / 100.0f * eldara.Health.GetValue(0), 1));
    EXPECT_FLOAT_EQ(heal.HealDurationBase, gc().KnightPage->HeroManager->Eldara->Skill->BuffDurationBase);
    EXPECT_EQ(&eldara.Skill.GetEffectHealers(), &heal);  // one reused record
}

TEST_F(Progress, IllusionsShareGarethsSpeedsAndTakeHisSkillDamageAndHealth) {
    auto& gareth = heroes().Gareth;
    auto& illusion = gd().KnightPage._charFromSkillManager()._illusionGareth();
    const auto* entry = illusion.armyBase();
    ASSERT_NE(entry, nullptr);
    // These compare addresses, not values. The illusion's entry must hold Gareth's own speed
    // records, because a copy would miss buffs set on him later.
    EXPECT_EQ(entry->AttackSpeed.get(), gareth.GetAttackSpeed());
    EXPECT_EQ(entry->MoveSpeed.get(), gareth.GetMoveSpeeds());
    EXPECT_FLOAT_EQ(illusion.GetAttackRange(), gareth.GetAttackRange());
    EXPECT_FLOAT_EQ(illusion.Attack.GetValue(), gareth.Skill.GetValueDamage());
    EXPECT_FLOAT_EQ(illusion.Health.GetValue(), gareth.Health.GetValue(0));
    illusion.Attack.Level = 5;
    // The illusion's own attack level has no effect, since its damage comes from Gareth's skill
    // alone.
    EXPECT_FLOAT_EQ(illusion.Attack.GetValue(), gareth.Skill.GetValueDamage());
    EXPECT_EQ(illusion.GetCoinCostToBuy(), 0.0f);
    EXPECT_TRUE(illusion.GetIsUnlock());

    // A buff on Gareth's entry reaches the illusions.
    gareth.GetAttackSpeed()->_buff().SetOnBuff(2.0f);
    EXPECT_LT(illusion.GetAttackCooldown(0.0f), gareth.GetAttackSpeed()->AttackCooldownBase);
}

TEST_F(Progress, IllusionsAreCalledInFoursAndKilledTogether) {
    std::vector<engine::GameObject*> killed;
    DataHooks::spawnIllusionGareth = [&](engine::Vec3) { return engine::GameObject::Create("illusion"); };
    DataHooks::killIllusionGareth = [&](engine::GameObject* o) { killed.push_back(o); };
    auto& skill = gd().KnightPage._charFromSkillManager();
    // false calls a group and true removes it. One call asks the spawn hook for four illusions and
    // keeps them in illusionsOnField, which the later kill walks through and empties.
    skill.SetCreateIllusionGareths(false, {1, 2, 0});
    EXPECT_EQ(skill.illusionsOnField().size(), 4u);
    skill.SetCreateIllusionGareths(true, {});
    EXPECT_EQ(killed.size(), 4u);
    EXPECT_TRUE(skill.illusionsOnField().empty());
    skill.SetCreateIllusionGareths(true, {});  // none on the field: nothing to kill
    EXPECT_EQ(killed.size(), 4u);
}

TEST_F(Progress, IllusionsCalledAfterAnUpgradeCarryGarethsNewStats) {
    DataHooks::spawnIllusionGareth = [](engine::Vec3) { return engine::GameObject::Create("illusion"); };
    auto& gareth = heroes().Gareth;
    auto& skill = gd().KnightPage._charFromSkillManager();
    auto& illusion = skill._illusionGareth();
    const float damageBefore = illusion.Attack.GetValue(), healthBefore = illusion.Health.GetValue();
    // Upgrades on the knight page during the session, long after the game started.
    gareth.Skill.Level += 3;
    // Levels are raised directly, so no upgrade method runs that could pass the new stats on. The
    // illusions must have picked them up by the time they are called.
    gareth.Attack.Level += 2;
    gareth.Health.Level += 4;
    skill.SetCreateIllusionGareths(false, {});
    EXPECT_FLOAT_EQ(illusion.Attack.GetValue(), gareth.Skill.GetValueDamage());
    EXPECT_FLOAT_EQ(illusion.Health.GetValue(), gareth.Health.GetValue(0));
    EXPECT_GT(illusion.Attack.GetValue(), damageBefore);
    EXPECT_GT(illusion.Health.GetValue(), healthBefore);
    skill.SetCreateIllusionGareths(true, {});
}

TEST_F(Progress, ACopiedPlayerLinksToItsOwnUnits) {
    // The check below compares addresses: once Ini has run, the copy must offer its own Archer and
    // not the one inside gd().
    ClientDatas::GameDatas copy = gd();
    copy.Ini();
    EXPECT_EQ(&copy.ArmyPage.ArmyManager.GetArmyUnlockNext(), &copy.ArmyPage.ArmyManager.Archer);
    copy.Ini();  // linking again keeps eight units
    EXPECT_EQ(copy.ArmyPage.ArmyManager.listCount(), 8u);
}

}  // namespace
