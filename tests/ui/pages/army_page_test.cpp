// The army page as a player meets it with the shipped configuration: owned types in their
// slots and rows with their stats, the next level's value and its gold price; upgrades
// that happen on touch, or a notice when they cannot be paid; the next type on offer for
// gems; the maxed marker; the lock cover; the tab's red dot.

#include "pages_world.h"

#include "data/client_datas.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/ui/rect_transform.h"
#include "ui/pages/army_pages.h"

namespace {

using pages_test::PagesWorld;

// Listed in the order the types are offered, with the starting type first. The strings are also
// pasted into object names such as "RowArcher" and "BtDmgArcher", so they must match the scene's
// spelling.
constexpr const char* kUnits[] = {"Swordsman", "Archer",   "Horseman", "Mage",
                                  "Crossbowman", "Pikemen", "Ballista", "Catapult"};

// Opens the unlocked page for each test and finds its parts by path. Armies() returns the live
// data by reference: tests may write to it directly, but they then leave the tab and come back,
// because the page redraws when it is shown.
class ArmyPage : public PagesWorld {
protected:
    void SetUp() override {
        PagesWorld::SetUp();
        // Set before the tab opens, since the page decides on its lock cover when it is shown.
        DTCtr::GD.ArmyPage.IsUnlock = true;
        OpenTab(TabType::ArmyTab);
    }
    engine::GameObject& Army() { return Page("Army"); }
    engine::GameObject& Row(const std::string& unit) { return At(Army(), "BoxBottom/Scroll/Content/Row" + unit); }
    engine::GameObject& Offer() { return At(Army(), "BoxBottom/Scroll/Content/BoxUnlockNewArmy"); }
    engine::GameObject& Slot(const std::string& unit) { return At(Army(), "BoxTop/Slots/Slot" + unit); }
    engine::GameObject& DmgButton(const std::string& unit) { return At(Row(unit), "Dmg/BtDmg" + unit); }
    /// Attack: current, next, price; then the same for health.
    std::vector<std::string> RowTexts(const std::string& unit) {
        engine::GameObject& row = Row(unit);
        return {TextOf(row, "Current/TxDmg"), TextOf(row, "Dmg/TxNext"), TextOf(row, "Dmg/BtDmg" + unit + "/TxPrice"),
                TextOf(row, "Current/TxHp"),  TextOf(row, "Hp/TxNext"),  TextOf(row, "Hp/BtHp" + unit + "/TxPrice")};
    }
    static GroupPageDatas::ArmyPages::ArmyManagers& Armies() { return DTCtr::GD.ArmyPage.ArmyManager; }
    static double Gold() { return DTCtr::GD.Gold.GoldValue; }
    static double Gems() { return DTCtr::GD.Gem.GemValue; }
};

TEST_F(ArmyPage, TheSwordsmansRowShowsItsStatsTheNextLevelsValuesAndPricesAndAnUpgradeMovesThemOn) {
    // SetGold adds to the balance, it does not replace it. A new game has no gold, so this gives
    // 1000; further down, 40 and then 1 make 41.
    DTCtr::GD.Gold.SetGold(1000);
    // The "+" figure is the full value at the next level, not the gain: 9 is followed by "+10.5",
    // and after the upgrade the current attack reads 10.5.
    EXPECT_EQ(RowTexts("Swordsman"), (std::vector<std::string>{"9", "+10.5", "41", "80", "+92", "41"}));
    EXPECT_EQ(SpriteOf(Row("Swordsman"), "Dmg/BtDmgSwordsman"), "ui/bt_upgrade") << "the player can pay";

    Tap(DmgButton("Swordsman"));
    EXPECT_EQ(Armies().Swordsman.Attack.Level, 1);
    EXPECT_EQ(Gold(), 1000 - 41);
    // The attack moves on a level, from 9 to 10.5 with the price going from 41 to 55, while the
    // three health texts stay as they were. Comparing all six at once catches an upgrade that
    // touches the wrong stat.
    EXPECT_EQ(RowTexts("Swordsman"), (std::vector<std::string>{"10.5", "+12", "55", "80", "+92", "41"}));
    EXPECT_EQ(Plays("btUpgrade"), 1);
    EXPECT_EQ(NoticeShown(), "");
}

TEST_F(ArmyPage, APressThatCannotBePaidShowsNoticeOneAndChangesNothing) {
    DTCtr::GD.Gold.SetGold(40);  // one short of the first attack level
    // The button's picture shows whether the price can be paid, but the button still takes the
    // tap, which is how the player gets to see the notice.
    EXPECT_EQ(SpriteOf(Row("Swordsman"), "Dmg/BtDmgSwordsman"), "ui/bt_off");

    Tap(DmgButton("Swordsman"));
    EXPECT_EQ(Armies().Swordsman.Attack.Level, 0);
    EXPECT_EQ(Gold(), 40);
    EXPECT_EQ(RowTexts("Swordsman")[0], "9");
    EXPECT_EQ(Plays("btUpgrade"), 0) << "no upgrade, no upgrade sound";
    EXPECT_EQ(NoticeShown(), "Not enough gold, or already at the highest level");

    DTCtr::GD.Gold.SetGold(1);  // a gain reaches the page through the data, which redraws the face
    // The balance is now exactly the price of 41, so this also pins the boundary: having just
    // enough counts as enough.
    EXPECT_EQ(SpriteOf(Row("Swordsman"), "Dmg/BtDmgSwordsman"), "ui/bt_upgrade");
}

TEST_F(ArmyPage, OnlyOwnedTypesHaveRowsAndPortraitsAndTheNextTypeIsOfferedForGems) {
    // A new game owns the swordsman only, by its gem price of 0.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(kUnits[i]);
        // Ownership drives three things that must agree: the row, the slot's portrait and the
        // slot's locked picture. Only index 0 is owned here.
        EXPECT_EQ(Shown(Row(kUnits[i])), i == 0);
        EXPECT_EQ(Shown(Slot(kUnits[i]), "Portrait"), i == 0);
        EXPECT_EQ(Shown(Slot(kUnits[i]), "Locked"), i != 0);
    }
    EXPECT_EQ(TextOf(Offer(), "TxName"), "Archer");
    EXPECT_EQ(TextOf(Offer(), "BtBuyUnit/TxPrice"), "20");
    EXPECT_EQ(SpriteOf(Offer(), "BtBuyUnit"), "ui/bt_off");
    EXPECT_TRUE(Shown(Offer(), "Portraits/PortraitArcher"));
    EXPECT_FALSE(Shown(Offer(), "Portraits/PortraitHorseman"));

    DTCtr::GD.Gem.SetGem(19);
    Tap(At(Offer(), "BtBuyUnit"));
    // With 19 gems against a price of 20, the type, the balance and the sound must all stay
    // untouched; only the notice tells of the tap.
    EXPECT_FALSE(Armies().Archer.IsUnlock);
    EXPECT_EQ(Gems(), 19);
    EXPECT_EQ(Plays("btBuy"), 0);
    EXPECT_EQ(NoticeShown(), "Not enough gems!");

    DTCtr::GD.Gem.SetGem(1);
    // 19 + 1 reaches the price of 20, and the open page picks the change up without being shown
    // again.
    EXPECT_EQ(SpriteOf(Offer(), "BtBuyUnit"), "ui/bt_buy");
    Tap(At(Offer(), "BtBuyUnit"));
    EXPECT_TRUE(Armies().Archer.IsUnlock);
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(Plays("btBuy"), 1);
    EXPECT_TRUE(Shown(Row("Archer")));
    EXPECT_TRUE(Shown(Slot("Archer"), "Portrait"));
    // The offer moves on in the same step as the purchase, so a second tap here would be for the
    // Horseman at 40, not for the Archer again.
    EXPECT_EQ(TextOf(Offer(), "TxName"), "Horseman");
    EXPECT_EQ(TextOf(Offer(), "BtBuyUnit/TxPrice"), "40");
}

TEST_F(ArmyPage, AnOwnedTypesPortraitIsAliveAndAHiddenPageIsRefreshedWhenItIsShownAgain) {
    auto* skeleton = At(Slot("Swordsman"), "Portrait").GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->CurrentName(), "idle");
    const float before = skeleton->CurrentTime();
    Frames(10);
    // Compared for inequality, not for growth, because the time of a looping animation can wrap
    // back to a smaller value.
    EXPECT_NE(skeleton->CurrentTime(), before) << "the portrait moves";

    OpenTab(TabType::BattleTab);
    DTCtr::GD.Gold.SetGold(1000);
    // The gold arrived while the page was hidden, so its button keeps the old picture although
    // 1000 would pay the 41. Showing the tab again brings it up to date.
    EXPECT_EQ(SpriteOf(Row("Swordsman"), "Dmg/BtDmgSwordsman"), "ui/bt_off") << "hidden rows wait for the next showing";
    OpenTab(TabType::ArmyTab);
    EXPECT_EQ(SpriteOf(Row("Swordsman"), "Dmg/BtDmgSwordsman"), "ui/bt_upgrade");
}

TEST_F(ArmyPage, TheOfferHidesOnceTheCatapultIsOwnedEvenWithEarlierTypesLocked) {
    // Only the last type is unlocked, with those between it and the Swordsman still locked. The
    // offer therefore ends with the Catapult, not when no locked type is left.
    Armies().Catapult.IsUnlock = true;
    OpenTab(TabType::BattleTab);
    OpenTab(TabType::ArmyTab);
    EXPECT_FALSE(Shown(Offer()));
    EXPECT_FALSE(Shown(Row("Horseman")));
    EXPECT_TRUE(Shown(Row("Catapult")));
}

TEST_F(ArmyPage, ALevelAtItsMaximumShowsTheMarkerInsteadOfAPriceAndNoMaximumNeverDoes) {
    // Far more gold than any price in these tests, so a missing button can only come from the
    // level limit.
    DTCtr::GD.Gold.SetGold(1e9f);
    Armies().Swordsman.Attack.Level = 50;  // the shipped maximum
    // A maximum of 0 means no limit. Read as an ordinary limit, it would mark health as maxed at
    // level 5000; instead the upgrade button stays.
    DTCtr::GC.ArmyPage->ArmyManager->Swordman->HealthBase->MaxLevelUpgrade = 0;
    Armies().Swordsman.Health.Level = 5000;
    OpenTab(TabType::BattleTab);
    OpenTab(TabType::ArmyTab);
    engine::GameObject& row = Row("Swordsman");
    EXPECT_TRUE(Shown(row, "Dmg/Maxed"));
    EXPECT_FALSE(Shown(row, "Dmg/BtDmgSwordsman"));
    EXPECT_FALSE(Shown(row, "Hp/Maxed"));
    EXPECT_TRUE(Shown(row, "Hp/BtHpSwordsman"));
}

TEST_F(ArmyPage, TheLockCoverAsksForTheKnightLevelWhileThePageIsLocked) {
    // Takes back the unlock made in SetUp. The page was already drawn without its cover, so it has
    // to be shown again for the cover to appear.
    DTCtr::GD.ArmyPage.IsUnlock = false;
    OpenTab(TabType::BattleTab);
    OpenTab(TabType::ArmyTab);
    EXPECT_TRUE(Shown(Army(), "BoxUnlock"));
    EXPECT_EQ(TextOf(Army(), "BoxUnlock/TxDesUnlock"), "Reach knight level 2 to unlock");

    DTCtr::GD.ArmyPage.CheckSetUnlock(true);
    OpenTab(TabType::BattleTab);
    OpenTab(TabType::ArmyTab);
    EXPECT_FALSE(Shown(Army(), "BoxUnlock"));
}

TEST_F(ArmyPage, RowsScrollWhenTheyOverflowTheirBox) {
    // The Swordsman is owned from the start, so these seven make all eight rows visible.
    for (auto* unit : {&Armies().Archer, &Armies().Horseman, &Armies().Mage, &Armies().Crossbowman,
                       &Armies().Pikemen, &Armies().Ballista, &Armies().Catapult})
        unit->IsUnlock = true;
    OpenTab(TabType::BattleTab);
    OpenTab(TabType::ArmyTab);
    auto* content = At(Army(), "BoxBottom/Scroll/Content").GetComponent<engine::RectTransform>();
    auto* view = At(Army(), "BoxBottom/Scroll").GetComponent<engine::RectTransform>();
    EXPECT_GT(content->size().y, view->size().y) << "eight rows are taller than the box";
    // With the Catapult owned the offer is gone, so the overflow measured above comes from the
    // rows alone.
    EXPECT_FALSE(Shown(Offer()));
}

/// A page that opened before the interface started (the hero reached level 1 in the
/// last session) shows its tab's red dot from the first frame.
class ArmyPageOpenedBeforeTheInterface : public PagesWorld {
    // Runs before the interface exists, so no tab can be told of the unlock as it happens. The dot
    // has to come from the state found at start.
    void BeforeInterface() override { DTCtr::GD.ArmyPage.CheckSetUnlock(true); }
};

TEST_F(ArmyPageOpenedBeforeTheInterface, ItsTabShowsTheRedDotUntilTheTabIsOpened) {
    ASSERT_TRUE(DTCtr::GD.ArmyPage.IsUnlock);
    // Index 1 is the army tab's button; the same button is read again after the tab has been
    // opened.
    EXPECT_TRUE(UiCtr::TabManager().btTabs()[1].isRedNotiShown());
    OpenTab(TabType::ArmyTab);
    EXPECT_FALSE(UiCtr::TabManager().btTabs()[1].isRedNotiShown());
}

}  // namespace
