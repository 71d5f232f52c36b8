// The recruit popup as a player meets it: a tap on a spawn point opens its group's page,
// the buy button's face and a press follow the coins and the hero, a group not yet
// unlocked says what to unlock, the note about locked units shows while any unit of the
// page is locked, and the wave countdown and the raised coin bar follow the popup
// really opening and closing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_hooks.h"
#include "battle/chars/allies_ctr.h"
#include "battle/chars/player_ctr.h"
#include "battle/main_games_ctr.h"
#include "core/dt_ctr.h"
#include "core/localization_ctr.h"
#include "core/m_ctr.h"
#include "data/game_configs.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_output.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"
#include "util/f_script.h"
#include "scene/battle_scene.h"
#include "scene/main_ui_scene.h"
#include "scene/play/play_steps.h"
#include "scene/scene_file.h"
#include "support/game_world.h"
#include "support/ui_pointer.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/p_recruit_ctr.h"
#include "ui/battle/ui_ctr.h"

namespace {

using engine::GameObject;
using testing_support::Tap;

// Each test gets a freshly built battle with its interface, so a press travels the same way as in
// play: pointer, button, popup, coins and army. The helpers look objects up by path at each call
// and read the state back from the texts, sprites and sorting orders on show.
class RecruitPopup : public testing_support::GameWorld {
protected:
    // The order matters: the configuration and texts are loaded before the scenes are built, and
    // the first-game flag is written before UiCtr::Ini reads it. A derived fixture must therefore
    // have chosen firstGame_ by the time this runs.
    void SetUp() override {
        GameWorld::SetUp();
        testing_support::LoadShippedConfig();
        ASSERT_TRUE(LocalizationCtr::CheckLoadLocalization());
        // Set before any battle begins. Five leaves room for a test that waits three seconds with
        // the number held and then expects it to drop.
        DTCtr::GC.BattlePage->StageManager->CountToStartWave = 5;
        MCtr::isPlayGame = true;
        GameObject::Create("Audio")->AddComponent<AudioCtr>();
        scene::BuildBattleScene();
        ui = scene::BuildMainUi([] {});
        DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame = firstGame_;
        MainGamesCtr::Ini();
        UiCtr::Ini();  // the first game goes straight into its battle
        Frames(1);
        // A first game is already fighting after UiCtr::Ini, so starting a battle here as well
        // would begin it a second time.
        if (!firstGame_) MainGamesCtr::PlayBattle();
        // Every quick notice the game shows, by number, and still on screen.
        auto shown = BattleHooks::showQuickNotice;
        // The earlier handler is kept and called from the new one, so recording a notice does not
        // stop it from being shown; with no earlier handler the number is just recorded.
        BattleHooks::showQuickNotice = [this, shown](int id) {
            notices.push_back(id);
            if (shown) shown(id);
        };
        Frames(1);
    }

    GameObject& Popup() { return scene::Require(*ui.popupCanvas, "PopupRecruit"); }
    GameObject& InBox(const std::string& path) { return scene::Require(Popup(), "Box/" + path); }
    // Pages count from 1 and the unit's name completes the object's name: Item(1, "Swordman")
    // finds Box/ScrollPages/Page1/ItemSwordman.
    GameObject& Item(int page, const std::string& unit) {
        return InBox("ScrollPages/Page" + std::to_string(page) + "/Item" + unit);
    }
    // The object itself must carry the Text; a parent or a child holding one does not do.
    static std::string TextOf(GameObject& o) { return o.GetComponent<engine::Text>()->text; }
    // Takes the parents into account, so an active item on a hidden page counts as not shown.
    static bool Shown(GameObject& o) { return o.activeInHierarchy(); }

    /// A tap on a recruit point of the battlefield, where the player's finger lands.
    void TapSpawnPoint(int index) {
        std::vector<engine::PlayElement> buttons;
        scene::CollectMapButtons(buttons);
        // The index counts from 0 and the object names from 1, so index 0 looks for
        // PosSpawnAllies1.
        const std::string name = "PosSpawnAllies" + std::to_string(index + 1);
        for (const auto& b : buttons) {
            if (b.name != name) continue;
            testing_support::TapAt({b.screenRect.x + b.screenRect.w / 2, b.screenRect.y + b.screenRect.h / 2});
            return;
        }
        // Reached only when no button had the name, since a match returns from the loop. The
        // failure is recorded but the test runs on.
        ADD_FAILURE() << name << " is not on the battlefield";
    }
    /// Opens the popup as the spawn point does and lets the opening finish.
    void OpenOn(TypeOfAllyGroup group) {
        PRecruitCtr::Show(true, group);
        // The extra tenth of a second carries the clock past the end of the fade, so the popup is
        // fully open when the caller goes on.
        Seconds(POPUP::kOpenFadeSeconds + 0.1);
    }
    void CloseByButton() {
        Tap(InBox("BtClose"));
        Seconds(POPUP::kCloseFadeSeconds + 0.1);
    }
    // SetCoin takes a change rather than a balance, so the difference is passed: going from 9
    // coins to 10 hands it 1.
    static void SetCoins(double coins) { DTCtr::GD.Coin.SetCoin(static_cast<float>(coins - DTCtr::GD.Coin.coin())); }
    static int Swordsmen() { return MainGamesCtr::_charManager().GetCountAlliesByType(static_cast<int>(ArmyType::Swordman)); }
    static int CoinBarOrder() { return UiCtr::UiTop().Resources()._box->sortingOrder; }
    static BoxStageBars& Countdown() { return UiCtr::UiTop().StageBars(); }

    // Read once, in SetUp; changing it inside a test body has no effect.
    bool firstGame_ = false;
    scene::MainUi ui;
    // Grows from the end of SetUp onwards, so a test clears it just before the press it wants to
    // judge.
    std::vector<int> notices;
};

class RecruitPopupFirstGame : public RecruitPopup {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the flag is set in time to
    // choose the guided start.
    RecruitPopupFirstGame() { firstGame_ = true; }
};

TEST_F(RecruitPopup, ATapOnASpawnPointOpensItsGroupsPageAndHoldsTheCountdown) {
    // Without a running countdown, the later check that the number stands still would pass for
    // nothing.
    ASSERT_TRUE(Countdown().isCounting());
    TapSpawnPoint(0);
    Seconds(POPUP::kOpenFadeSeconds + 0.1);
    ASSERT_TRUE(PRecruitCtr::ins()->IsFullyOpen());
    EXPECT_TRUE(Shown(InBox("ScrollPages/Page1")));
    EXPECT_FALSE(Shown(InBox("ScrollPages/Page2")));
    EXPECT_FALSE(Shown(InBox("BoxLocked")));
    // The chosen tab sits lower than the others.
    auto y = [&](int tab) {
        return InBox("BoxButtonTab/Tab" + std::to_string(tab) + "/BtTab").GetComponent<engine::RectTransform>()->anchoredPosition.y;
    };
    EXPECT_EQ(y(1), 0.0f);
    EXPECT_EQ(y(2), PRecruitCtr::BoxButtonTab::kRaised);
    EXPECT_EQ(y(3), PRecruitCtr::BoxButtonTab::kRaised);
    // The coins show above the popup, and the countdown stands still while it is up.
    EXPECT_EQ(CoinBarOrder(), ResourceBars::kOrderOverPopups);
    // Read with the popup already open, so ticks during the opening do not disturb the comparison.
    const int held = Countdown().numberCountdown();
    Seconds(3.0);
    EXPECT_EQ(Countdown().numberCountdown(), held);
    // Item: the living count, damage, health and price of the swordsman.
    const auto& sword = DTCtr::GD.ArmyPage.ArmyManager.Swordsman;
    // The item's parts are reached by child position: 1 holds the living count, 2 the damage, 3
    // the health and 4 the buy button with its price. Reordering the children in the scene breaks
    // these lookups.
    GameObject& item = Item(1, "Swordman");
    EXPECT_EQ(TextOf(*item.GetChild(1)->GetChild(0)), "0");
    EXPECT_EQ(TextOf(*item.GetChild(2)->GetChild(1)), FScript::FormatNumber(sword.Attack.GetValue(), 3));
    EXPECT_EQ(TextOf(*item.GetChild(3)->GetChild(1)), FScript::FormatNumber(sword.Health.GetValue(), 3));
    EXPECT_EQ(TextOf(*item.GetChild(4)->GetChild(1)), FScript::FormatNumber(sword.GetCoinCostToBuy(), 3));

    CloseByButton();
    EXPECT_FALSE(PRecruitCtr::ins()->isOpen());
    EXPECT_EQ(CoinBarOrder(), ResourceBars::kOrderUnderPopups);
    Seconds(1.0);
    // Exactly one less: the three seconds spent with the popup open are not made up afterwards.
    EXPECT_EQ(Countdown().numberCountdown(), held - 1) << "the countdown goes on once the popup has closed";
}

TEST_F(RecruitPopup, EveryRecruitPointOfEveryStageTakesATapPastTheBattleInterface) {
    auto& army = DTCtr::GD.ArmyPage.ArmyManager;
    army.Archer.IsUnlock = army.Ballista.IsUnlock = true;
    const int stages = static_cast<int>(MainGamesCtr::MapManager()._stages.size());
    for (int stage = 0; stage < stages; ++stage) {
        // The stage is chosen by a zero-based index before PlayBattle, which starts the battle on
        // it; the messages add 1 to it.
        DTCtr::GD.BattlePage.Stages.StageCurrent = stage;
        MainGamesCtr::PlayBattle();
        Frames(2);  // the layouts settle
        std::vector<engine::PlayElement> points;
        scene::CollectMapButtons(points);
        // The exact count also keeps the loop below from passing on an empty list.
        ASSERT_EQ(points.size(), 3u) << "stage " << stage + 1;
        for (const auto& p : points)
            EXPECT_TRUE(p.interactable) << "stage " << stage + 1 << ": " << p.name << " lies under the HUD";
    }
}

TEST_F(RecruitPopup, TheBuyButtonFollowsTheCoinsAndTheHero) {
    auto& sword = DTCtr::GD.ArmyPage.ArmyManager.Swordsman;
    // Fixes the price at 10, so the cases do not depend on the shipped balance.
    sword.armyBase()->CoinCostToBuy = 10;
    struct Case {
        const char* what;
        double coins;
        bool heroDown;
        const char* face;     ///< the buy button's face before the press
        // The notice numbers expected from the press, in order; empty means that none may appear.
        std::vector<int> notice;
        int newUnits;
        double coinsAfter;
    };
    // With 9 coins the press gives notice 0 and keeps the 9; with 10 it buys one unit and leaves
    // 0; with the hero down the face still offers the purchase, but the press gives notice 4 and
    // all 100 coins stay. The hero's case comes last because nothing here brings him back.
    const std::vector<Case> cases = {
        {"9 coins for a price of 10", 9, false, PRecruitCtr::_sprBtBuy[0], {0}, 0, 9},
        {"exactly the price", 10, false, PRecruitCtr::_sprBtBuy[1], {}, 1, 0},
        {"the hero is down", 100, true, PRecruitCtr::_sprBtBuy[1], {4}, 0, 100},
    };
    // The popup stays open through all the cases, so the button's face has to follow the coins
    // without a reopening.
    OpenOn(TypeOfAllyGroup::Group1);
    GameObject& buy = *Item(1, "Swordman").GetChild(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.heroDown) {
            scene::RecruitUnits(ArmyType::Swordman, 1);  // the battle goes on with the army
            // Far more damage than the hero has health, so one hit is enough.
            PlayerCtr::ins()->_lifeManager->SetHit(1e9f);
            Frames(1);
            // Makes sure that the purchase is refused for the fallen hero and not because the
            // battle has ended.
            ASSERT_TRUE(MainGamesCtr::_battleIsPlay);
        }
        SetCoins(c.coins);
        // No frame passes after the coins change, so the face must switch at once.
        EXPECT_EQ(buy.GetComponent<engine::Image>()->sprite, c.face);
        notices.clear();
        engine::Audio::recorder()->ClearPlays();
        // Counted after the extra swordsman of the hero's case, so the difference holds only what
        // the press added.
        const int before = Swordsmen();
        Tap(buy);
        EXPECT_EQ(notices, c.notice);
        EXPECT_EQ(Swordsmen() - before, c.newUnits);
        EXPECT_DOUBLE_EQ(DTCtr::GD.Coin.GetValueCoin(), c.coinsAfter);
        EXPECT_EQ(engine::Audio::recorder()->plays().size(), 1u) << "the buy sound, whatever the outcome";
        if (c.newUnits == 1) {
            AlliesCtr* unit = PRecruitCtr::_alliesTemp;
            ASSERT_NE(unit, nullptr);
            const engine::Vec3 point = MainGamesCtr::MapManager()._stageCurrent()->_posSpawnAllies[0].GetSpawnPos();
            // The distance is squared, so the limit of 1 means within one world unit.
            EXPECT_LT(CharCtr::SqrDistance(unit->transform().position(), point), 1.0f) << "at the group's point";
            // The first case bought nothing, so this is the first living swordsman.
            EXPECT_EQ(TextOf(*Item(1, "Swordman").GetChild(1)->GetChild(0)), "1") << "the living count follows";
            // Paying 10 out of 10 leaves 0, below the price, so the face goes back to the one for
            // too few coins.
            EXPECT_EQ(buy.GetComponent<engine::Image>()->sprite, std::string(PRecruitCtr::_sprBtBuy[0]))
                << "the face follows the coins";
        }
    }
}

TEST_F(RecruitPopup, AGroupNotYetUnlockedShowsWhatToUnlockInsteadOfItsPage) {
    struct Case {
        TypeOfAllyGroup group;
        const char* unitName;
    };
    // The text numbers run against the group numbers: Group2 names its unit with tx8 and Group3
    // with tx7.
    for (const Case& c : {Case{TypeOfAllyGroup::Group2, "tx8"}, Case{TypeOfAllyGroup::Group3, "tx7"}}) {
        SCOPED_TRACE(c.unitName);
        PRecruitCtr::Show(true, c.group);
        Seconds(POPUP::kOpenFadeSeconds + 0.1);
        EXPECT_TRUE(Shown(InBox("BoxLocked")));
        // An empty name would let the comparison below pass although the message names no unit.
        ASSERT_FALSE(LocalizationCtr::GetText(c.unitName).empty());
        EXPECT_EQ(TextOf(InBox("BoxLocked/TxLocked")),
                  LocalizationCtr::Format(LocalizationCtr::GetText("tx6"), LocalizationCtr::GetText(c.unitName)));
        for (int page = 1; page <= 3; ++page) EXPECT_FALSE(Shown(InBox("ScrollPages/Page" + std::to_string(page))));
        EXPECT_FALSE(Shown(InBox("TxDes")));
        EXPECT_FALSE(Shown(InBox("BoxAllies")));
        // The first tab is always open.
        Tap(InBox("BoxButtonTab/Tab1/BtTab"));
        EXPECT_TRUE(Shown(InBox("ScrollPages/Page1")));
        EXPECT_FALSE(Shown(InBox("BoxLocked")));
        EXPECT_TRUE(Shown(InBox("BoxAllies")));
        // Closed to the end before the next group, because a request made while the popup is
        // closing is dropped.
        CloseByButton();
    }
}

TEST_F(RecruitPopup, TheNoteAboutLockedUnitsShowsWhileAnyUnitOfThePageIsLocked) {
    auto& army = DTCtr::GD.ArmyPage.ArmyManager;
    // The archer stays unlocked in every case, which is enough for the second page to show in
    // place of the locked message.
    army.Archer.IsUnlock = true;
    struct Case {
        const char* what;
        bool crossbowman, mage;
        bool note;
    };
    // The mage is the page's last unit: the note must not hang on it alone.
    const std::vector<Case> cases = {
        {"only the archer", false, false, true},
        {"the middle unit locked", false, true, true},
        {"every unit", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The locks change while the popup is closed, so each opening has to work out the items
        // and the note anew.
        army.Crossbowman.IsUnlock = c.crossbowman;
        army.Mage.IsUnlock = c.mage;
        OpenOn(TypeOfAllyGroup::Group2);
        EXPECT_TRUE(Shown(Item(2, "Archer")));
        EXPECT_EQ(Shown(Item(2, "Crossbowman")), c.crossbowman);
        EXPECT_EQ(Shown(Item(2, "Mage")), c.mage);
        EXPECT_EQ(Shown(InBox("ScrollPages/Page2/LockNewItem")), c.note);
        CloseByButton();
    }
}

TEST_F(RecruitPopup, ARequestDuringTheClosingNeitherFreezesTheCountdownNorKeepsTheBarRaised) {
    OpenOn(TypeOfAllyGroup::Group1);
    const int held = Countdown().numberCountdown();
    Tap(InBox("BtClose"));
    // isOpen stays true until the closing fade ends; this proves that the next call really lands
    // inside it.
    ASSERT_TRUE(PRecruitCtr::ins()->isOpen()) << "closing";
    // The spawn point's call while the popup is still closing: the popup drops it.
    MainGamesCtr::BtShowPopupRecuit(0);
    Seconds(POPUP::kCloseFadeSeconds + 0.1);
    EXPECT_FALSE(PRecruitCtr::ins()->isOpen());
    EXPECT_FALSE(Countdown()._isPause);
    EXPECT_EQ(CoinBarOrder(), ResourceBars::kOrderUnderPopups);
    Seconds(1.0);
    // It only matters that the number moves again, so the exact count of ticks is left open.
    EXPECT_LT(Countdown().numberCountdown(), held);

    // Reopened on the same tab, the page shows what happened meanwhile.
    scene::RecruitUnits(ArmyType::Swordman, 2);
    OpenOn(TypeOfAllyGroup::Group1);
    EXPECT_TRUE(Countdown()._isPause);
    EXPECT_EQ(TextOf(*Item(1, "Swordman").GetChild(1)->GetChild(0)), "2");
    // This total counts the hero too, 1 + 2 = 3, while the item's own count above is 2.
    EXPECT_EQ(TextOf(InBox("BoxAllies/TxAllies")), "3") << "the knight and two swordsmen";
}

TEST_F(RecruitPopupFirstGame, StartsWithFourFreeSwordsmenAtTheFirstPoint) {
    // The coins handed out at the start of a battle; finding them untouched shows that the
    // swordsmen cost nothing.
    const double coins = DTCtr::GC.BattlePage->StageManager->FreeCoinOnBattleStart;
    ASSERT_TRUE(MainGamesCtr::_battleIsPlay);
    EXPECT_EQ(Swordsmen(), UiCtr::kFirstGameSwordsmen);
    EXPECT_DOUBLE_EQ(DTCtr::GD.Coin.GetValueCoin(), coins) << "free";
    const engine::Vec3 point = MainGamesCtr::MapManager()._stageCurrent()->_posSpawnAllies[0].GetSpawnPos();
    // The list also holds allies without an AlliesCtr, which are passed over. The count checked
    // above keeps the loop from passing with no swordsman in it.
    for (const auto& [id, ob] : MainGamesCtr::_charManager()._alliesLifes)
        if (ob->GetComponent<AlliesCtr>()) EXPECT_LT(CharCtr::SqrDistance(ob->transform().position(), point), 1.0f);
}

}  // namespace
