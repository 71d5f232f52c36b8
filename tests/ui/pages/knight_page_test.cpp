// The knight page as a player meets it with the shipped configuration: one hero at a
// time with level, experience, stats and the next values of four upgrades; arrows that
// hide at the ends; buying, choosing and upgrading, with a sound only for what happened
// and a notice for what did not; the description of a hero not owned; the hint once no
// upgrade point is left; the hero in use at every opening of the tab.

#include "pages_world.h"

#include "data/client_datas.h"
#include <algorithm>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "ui/pages/knight_pages.h"

namespace {

using pages_test::PagesWorld;

// Each name serves twice: as the child of Items that holds the row, and as the ending of its
// button's name, so "Skill" leads to Items/Skill and to Upgrade/BtUpgradeSkill. A row renamed in
// the scene has to be renamed here too.
constexpr const char* kItems[] = {"Skill", "Attack", "Health", "Defence"};

// Starts every test with the knight tab open on a new game. The accessors search the scene by path
// at each call and keep no references, so they can be used again after a tab change or a redraw.
class KnightPage : public PagesWorld {
protected:
    void SetUp() override {
        PagesWorld::SetUp();
        // Opening the tab also clears the recorded sounds, so the counts of plays in the tests
        // start from zero here.
        OpenTab(TabType::KnightTab);
    }
    engine::GameObject& Knight() { return Page("Knight"); }
    engine::GameObject& Hero() { return At(Knight(), "BoxTop/BoxHero/Hero"); }
    engine::GameObject& Stats() { return At(Knight(), "BoxTop/BoxIndex"); }
    engine::GameObject& Item(const std::string& stat) { return At(Knight(), "BoxBottom/BoxUpgrades/Items/" + stat); }
    engine::GameObject& ItemButton(const std::string& stat) { return At(Item(stat), "Upgrade/BtUpgrade" + stat); }
    /// The next value, the points and the price of an upgrade item.
    std::vector<std::string> ItemTexts(const std::string& stat) {
        // The order is relied on: tests read the points alone as element 1.
        return {TextOf(Item(stat), "Upgrade/TxValue"), TextOf(Item(stat), "Icon/TxPoint"),
                TextOf(ItemButton(stat), "TxPrice")};
    }
    engine::GameObject& Hint() { return At(Knight(), "BoxBottom/BoxUpgrades/Items/Hint"); }
    // Tells whether the button takes a press, which is separate from the face it draws. Tests
    // compare both, since a button could look disabled and still react.
    bool CanPress(const std::string& stat) {
        return scene::RequireComponent<engine::Button>(ItemButton(stat), "button").interactable;
    }
    // A real press on the arrow's drawn bounds, so the arrow has to be on screen. Each one also
    // adds a "click" to the recorded sounds.
    void Arrow(bool right) { Tap(At(Hero(), right ? "BtRight" : "BtLeft")); }
    static GroupPageDatas::KnightPages::HeroManagers& Heroes() { return DTCtr::GD.KnightPage.HeroManager; }
};

TEST_F(KnightPage, ArthurInANewGameShowsHisStatsAndWhatEachUpgradeReachesForItsPrice) {
    EXPECT_EQ(TextOf(Knight(), "BoxTop/BoxHero/Level/TxName"), "Arthur");
    EXPECT_EQ(TextOf(Knight(), "BoxTop/BoxHero/Level/TxLevel"), "lv.1") << "the stored level 0 is shown as 1";
    EXPECT_EQ(TextOf(Hero(), "Count/TxCount"), "1/4");
    EXPECT_FALSE(Shown(Hero(), "BtLeft"));
    EXPECT_TRUE(Shown(Hero(), "BtRight"));
    EXPECT_TRUE(Shown(Hero(), "Using"));
    EXPECT_FALSE(Shown(Hero(), "BtUse"));
    EXPECT_FALSE(Shown(Hero(), "BtBuyHero"));
    EXPECT_TRUE(Shown(Hero(), "Portraits/Arthur"));
    EXPECT_FALSE(Shown(Hero(), "Portraits/Mira"));

    EXPECT_EQ(TextOf(Stats(), "Skill/TxName"), "Sweeping Blow");
    EXPECT_EQ(SpriteOf(Stats(), "Skill/IconBox/Icon"), "icon/skill_small_0");
    EXPECT_EQ(TextOf(Stats(), "Skill/TxValue"), "60%");
    // At level 0 the power terms are 1, not 0: attack is 1 + 0 + 90 = 91 and health 1 + 0 + 1300 =
    // 1301, shown as 1.301K. Defence has no such term and stays at 60.
    EXPECT_EQ(TextOf(Stats(), "Attack/TxValue"), "91");
    EXPECT_EQ(TextOf(Stats(), "Health/TxValue"), "1.301K");
    EXPECT_EQ(TextOf(Stats(), "Defence/TxValue"), "60");

    // Each upgrade shows the value it reaches: the skill 60 + 5 per level, attack
    // 1.1^L + 2.5 L + 90, health 1.12^L + 25 L + 1300 (in thousands past 1000), defence
    // (linear) 8 L + 60, at L = 1;
    // the prices are 1 + the base cost at level 0 (40 for each of the three stats).
    EXPECT_EQ(ItemTexts("Skill"), (std::vector<std::string>{"65%", "1", "121"}));
    // Attack at level 1 is 1.1 + 2.5 + 90 = 93.6, and health below is 1.12 + 25 + 1300 = 1326.12,
    // cut to 1.326K. The price of 41 is 1 + 40.
    EXPECT_EQ(ItemTexts("Attack"), (std::vector<std::string>{"93.6", "1", "41"}));
    EXPECT_EQ(ItemTexts("Health"), (std::vector<std::string>{"1.326K", "1", "41"}));
    EXPECT_EQ(ItemTexts("Defence"), (std::vector<std::string>{"68", "1", "41"}));
    EXPECT_EQ(SpriteOf(Item("Skill"), "Icon"), "icon/skill_big_0");
    EXPECT_FALSE(Shown(Hint())) << "points are left";
    EXPECT_FALSE(Shown(Knight(), "BoxBottom/BoxDesSkill"));

    // No gold yet: every face is the disabled one; the first gold redraws them.
    for (const char* stat : kItems) {
        EXPECT_EQ(SpriteOf(Item(stat), std::string("Upgrade/BtUpgrade") + stat), "ui/bt_off") << stat;
        EXPECT_FALSE(CanPress(stat)) << stat;
    }
    // No frame runs between this call and the checks, so the faces have to be redrawn by the
    // change of gold itself, not by a later update.
    DTCtr::GD.Gold.SetGold(1000);
    for (const char* stat : kItems) {
        EXPECT_EQ(SpriteOf(Item(stat), std::string("Upgrade/BtUpgrade") + stat), "ui/bt_upgrade") << stat;
        EXPECT_TRUE(CanPress(stat)) << stat;
    }
}

TEST_F(KnightPage, AnUpgradeSpendsItsPointAndGoldAndWithNoPointLeftTheHintShows) {
    DTCtr::GD.Gold.SetGold(1000);
    Tap(ItemButton("Attack"));
    EXPECT_EQ(Heroes().Arthur.Attack.Level, 1);
    EXPECT_EQ(DTCtr::GD.Gold.GoldValue, 1000 - 41);
    EXPECT_EQ(Plays("btUpgrade"), 1);
    // The stat now reads what the item promised before the press, 93.6.
    EXPECT_EQ(TextOf(Stats(), "Attack/TxValue"), "93.6");
    EXPECT_EQ(ItemTexts("Attack")[1], "0");
    EXPECT_FALSE(CanPress("Attack")) << "no point left, even with the gold";
    EXPECT_EQ(SpriteOf(Item("Attack"), "Upgrade/BtUpgradeAttack"), "ui/bt_off");

    // The tap lands on the disabled button. Level and sound count have to stay as they were,
    // although the remaining 959 gold would cover a price of 41.
    Tap(ItemButton("Attack"));
    EXPECT_EQ(Heroes().Arthur.Attack.Level, 1);
    EXPECT_EQ(Plays("btUpgrade"), 1);

    // Three stats still hold a point each, so the hint has to wait until all four have run out.
    EXPECT_FALSE(Shown(Hint()));
    // These cost 121 + 41 + 41 = 203 of the 959 gold left, so gold never stops them.
    for (const char* stat : {"Skill", "Health", "Defence"}) Tap(ItemButton(stat));
    EXPECT_EQ(Plays("btUpgrade"), 4);
    EXPECT_TRUE(Shown(Hint()));
    EXPECT_EQ(scene::RequireComponent<engine::Text>(Hint(), "text").text, "No upgrade points left: win battles to level up your knight");
}

TEST_F(KnightPage, AnUpgradesFaceFollowsTheDatasOwnCheckWhichHoldsTheStatsMaximum) {
    // Far more gold than any price here, so a disabled button cannot be blamed on the cost.
    DTCtr::GD.Gold.SetGold(1e9f);
    Heroes().Arthur.Level.Level = 200;  // points to spare
    Heroes().Arthur.Attack.Level = 80;  // the shipped maximum
    // The level fields were written straight into the data, so the tab is left and opened again to
    // make the page read them.
    OpenTab(TabType::BattleTab);
    OpenTab(TabType::KnightTab);
    // Together with the Health check below, this leaves the maximum as the only reason: points
    // remain for Attack, and the same gold is enough for Health.
    EXPECT_NE(ItemTexts("Attack")[1], "0");
    EXPECT_FALSE(CanPress("Attack"));
    EXPECT_EQ(SpriteOf(Item("Attack"), "Upgrade/BtUpgradeAttack"), "ui/bt_off");
    EXPECT_TRUE(CanPress("Health"));
}

TEST_F(KnightPage, BrowsingShowsEachHeroAndTheRightArrowHidesOnTheLast) {
    Arrow(true);
    EXPECT_EQ(TextOf(Hero(), "Count/TxCount"), "2/4");
    EXPECT_TRUE(Shown(Hero(), "BtLeft"));
    Arrow(true);
    Arrow(true);
    // The selection counts from 0 and the label from 1: three presses go from hero 0 to hero 3,
    // shown as 4/4.
    EXPECT_EQ(Heroes().GetHeroSelect(), 3);
    EXPECT_EQ(TextOf(Knight(), "BoxTop/BoxHero/Level/TxName"), "Gareth");
    EXPECT_EQ(TextOf(Hero(), "Count/TxCount"), "4/4");
    EXPECT_FALSE(Shown(Hero(), "BtRight"));
    EXPECT_TRUE(Shown(Hero(), "Portraits/Gareth"));
    EXPECT_EQ(Plays("click"), 3);

    // Gareth is not owned: his price, his skill's description, no upgrades.
    EXPECT_TRUE(Shown(Hero(), "BtBuyHero"));
    EXPECT_EQ(TextOf(Hero(), "BtBuyHero/TxPrice"), "200");
    // A new game has fewer gems than the 200 asked, so the button is shown but wears the disabled
    // face.
    EXPECT_EQ(SpriteOf(Hero(), "BtBuyHero"), "ui/bt_off");
    EXPECT_FALSE(Shown(Hero(), "BtUse"));
    EXPECT_FALSE(Shown(Hero(), "Using"));
    EXPECT_FALSE(Shown(Knight(), "BoxBottom/BoxUpgrades"));
    engine::GameObject& des = At(Knight(), "BoxBottom/BoxDesSkill");
    EXPECT_TRUE(Shown(des));
    EXPECT_EQ(TextOf(des, "TxDes1"), "Four illusions of Gareth join the fight around him.");
    EXPECT_EQ(TextOf(des, "TxDes2"), "The illusions fade when the skill's time runs out.");
    EXPECT_EQ(SpriteOf(des, "Icon"), "icon/skill_small_3");
    EXPECT_EQ(At(des, "Icon").GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vec2{96, 96}));
}

TEST_F(KnightPage, ABuyTheDataRefusesPlaysNoBuySoundAndShowsTheGemNotice) {
    Arrow(true);  // Mira, 100 gems
    DTCtr::GD.Gem.SetGem(99);
    engine::Audio::recorder()->ClearPlays();
    // Unlike the upgrade buttons, this one has to take the tap while the gems are short, because
    // the tap is what brings up the notice.
    Tap(At(Hero(), "BtBuyHero"));
    EXPECT_FALSE(Heroes().Mira.IsUnlock);
    EXPECT_EQ(DTCtr::GD.Gem.GemValue, 99);
    EXPECT_EQ(Plays("btBuy"), 0);
    EXPECT_EQ(NoticeShown(), "Not enough gems!");

    // SetGem adds to the balance: 99 + 1 = 100, exactly Mira's price. This covers the edge where
    // the purchase is just possible and leaves 0.
    DTCtr::GD.Gem.SetGem(1);
    EXPECT_EQ(SpriteOf(Hero(), "BtBuyHero"), "ui/bt_buy");
    Tap(At(Hero(), "BtBuyHero"));
    EXPECT_TRUE(Heroes().Mira.IsUnlock);
    EXPECT_EQ(Heroes().IdHeroUse, 1) << "a hero bought goes to fight";
    EXPECT_EQ(DTCtr::GD.Gem.GemValue, 0);
    EXPECT_EQ(Plays("btBuy"), 1);
    EXPECT_FALSE(Shown(Hero(), "BtBuyHero"));
    EXPECT_TRUE(Shown(Hero(), "Using"));
    EXPECT_TRUE(Shown(Knight(), "BoxBottom/BoxUpgrades"));
    EXPECT_FALSE(Shown(Knight(), "BoxBottom/BoxDesSkill"));
}

TEST_F(KnightPage, UseMakesTheBrowsedOwnedHeroTheOneInUse) {
    // Set before browsing, so that the arrow's redraw already finds Mira owned and offers BtUse in
    // place of the price.
    Heroes().Mira.IsUnlock = true;
    Arrow(true);
    EXPECT_TRUE(Shown(Hero(), "BtUse"));
    EXPECT_FALSE(Shown(Hero(), "Using"));
    Tap(At(Hero(), "BtUse"));
    EXPECT_EQ(Heroes().IdHeroUse, 1);
    EXPECT_TRUE(Shown(Hero(), "Using"));
    EXPECT_FALSE(Shown(Hero(), "BtUse"));
    // One click for the arrow and one for BtUse.
    EXPECT_EQ(Plays("click"), 2);
}

TEST_F(KnightPage, EveryOpeningAndClosingOfTheTabReturnsToTheHeroInUse) {
    Heroes().Mira.IsUnlock = true;
    // Written while the page still shows Arthur. Only the return to the tab can bring the
    // selection from 0 to 1.
    Heroes().IdHeroUse = 1;
    OpenTab(TabType::BattleTab);
    OpenTab(TabType::KnightTab);
    EXPECT_EQ(TextOf(Knight(), "BoxTop/BoxHero/Level/TxName"), "Mira");
    EXPECT_EQ(TextOf(Hero(), "Count/TxCount"), "2/4");
    EXPECT_TRUE(Shown(Hero(), "BtLeft"));
    EXPECT_TRUE(Shown(Hero(), "BtRight"));
    EXPECT_TRUE(Shown(Hero(), "Using"));
    EXPECT_FALSE(Shown(Hero(), "BtUse"));

    // Browsing moves the selection to 2 and leaves the hero in use at 1, so the two differ when
    // the tab closes.
    Arrow(true);
    EXPECT_EQ(Heroes().GetHeroSelect(), 2);
    OpenTab(TabType::ArmyTab);
    EXPECT_EQ(Heroes().GetHeroSelect(), 1) << "closing the tab gives the battle the hero in use";
    OpenTab(TabType::KnightTab);
    EXPECT_EQ(TextOf(Knight(), "BoxTop/BoxHero/Level/TxName"), "Mira");
}

TEST_F(KnightPage, TheExperienceBarFillsWithTheExperienceAndAZeroBaseLeavesItEmpty) {
    engine::GameObject& fill = At(Knight(), "BoxTop/BoxHero/Level/ExpValue");
    // The full size of the bar is kept apart from the fill, whose own width changes with the
    // experience and could not serve as the reference.
    const engine::Vec2 full = UiCtr::PageManager().KnightPage()._boxTopUi()->_boxHero()->_szExpBase;
    // With a full width of 0, the half-filled and the empty bar would be equal and the checks
    // below would prove nothing.
    ASSERT_GT(full.x, 0.0f);
    // 30 / 60 = 0.5, so the fill takes half the width; the height does not change.
    Heroes().Arthur.Level.Exp = 30.0f;  // of 60
    OpenTab(TabType::BattleTab);
    OpenTab(TabType::KnightTab);
    EXPECT_EQ(fill.GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vec2{full.x * 0.5f, full.y}));

    // The experience is still 30, so a plain division would be 30 / 0. The bar has to come out
    // with width 0 instead. The changed configuration does not reach other tests, since SetUp
    // parses it anew.
    DTCtr::GC.KnightPage->HeroManager->Arthur->ExpBase = 0.0f;
    OpenTab(TabType::BattleTab);
    OpenTab(TabType::KnightTab);
    EXPECT_EQ(fill.GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vec2{0, full.y}));
}

/// A save whose hero in use is not one of the four (damaged, or edited by hand).
class KnightPageWithABadHeroInUse : public PagesWorld {
    // Runs after the saved game is set up and before the interface is built, so the start itself
    // meets the bad id. Valid ids are 0 to 3.
    void BeforeInterface() override {
        DTCtr::GD.KnightPage.HeroManager.IdHeroUse = 7;
        DTCtr::GD.KnightPage.HeroManager.SetResetHeroSelect();
    }
};

TEST_F(KnightPageWithABadHeroInUse, FallsBackToArthurWithALogLine) {
    auto& heroes = DTCtr::GD.KnightPage.HeroManager;
    // Checked before the knight tab is opened: the repair must not depend on the player visiting
    // the page.
    EXPECT_EQ(heroes.IdHeroUse, 0);
    ASSERT_NE(heroes.GetHeroCurrent(), nullptr) << "the battle has a hero to load";
    const auto lines = engine::RecentLogLines();
    // Searches all recent lines for a part of the message, because other lines may surround it and
    // a line may carry more than this text.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("the saved hero in use 7 is not one of the 4 heroes") != std::string::npos;
    }));
    OpenTab(TabType::KnightTab);
    EXPECT_EQ(TextOf(Page("Knight"), "BoxTop/BoxHero/Level/TxName"), "Arthur");
}

}  // namespace

namespace {

TEST_F(KnightPage, TheShownPageFollowsALanguageSwitchAtOnce) {
    Arrow(true);
    Arrow(true);
    Arrow(true);  // Gareth: his skill's description, written by the page itself
    engine::GameObject& des = At(Knight(), "BoxBottom/BoxDesSkill");
    LocalizationCtr::SetLanguage(2);  // Deutsch
    // Read with no frame in between, so the page has to rewrite its description during
    // SetLanguage.
    EXPECT_EQ(TextOf(des, "TxDes1"), "Vier Trugbilder von Gareth kämpfen an seiner Seite.");
    EXPECT_EQ(TextOf(des, "TxDes2"), "Die Trugbilder vergehen, wenn die Fähigkeit endet.");
    // This label sits in the upgrades box, which is hidden while Gareth is not owned. Hidden texts
    // have to follow the switch as well.
    EXPECT_EQ(TextOf(Item("Attack"), "TxLabel"), "Angriff");
    LocalizationCtr::SetLanguage(3);  // Русский
    EXPECT_EQ(TextOf(des, "TxDes1"), "Четыре иллюзии Гарета сражаются рядом с ним.");
    EXPECT_EQ(Heroes().GetHeroSelect(), 3) << "the switch rewrites the texts, not what the page shows";
    LocalizationCtr::SetLanguage(0);
    EXPECT_EQ(TextOf(des, "TxDes1"), "Four illusions of Gareth join the fight around him.");
}

}  // namespace
