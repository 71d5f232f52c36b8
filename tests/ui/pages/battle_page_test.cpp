// The battle page as a player meets it: the stage shown with its caption, thumbnail and
// arrows, the coming-soon place past the last stage, the wave-gift points of the gift
// stage and their claims through the rewards popup, the fight button, and the shortcuts
// to the pack offers with their quick offer popup.

#include "home_loop_world.h"

#include "ui/popups/p_quich_packs_ctr.h"

namespace battle_page_test {

using testing_support::Tap;
using testing_support::TapAt;

// Adds the three gift points to the shared home world. Stages() is the live data by reference;
// after writing to it directly a test calls SetUi, which redraws the page from it.
class BattlePageTest : public home_loop_test::HomeLoopWorld {
protected:
    engine::GameObject& Point(int i) { return BattleEl(std::string("BoxStage/BoxPointRewards/Point").append(std::to_string(i))); }
    engine::Button& PointButton(int i) { return *Point(i).GetComponent<engine::Button>(); }
    static GroupPageDatas::BattlePages::StageManager& Stages() { return DTCtr::GD.BattlePage.Stages; }
    /// Claims gift point `i` with a tap and takes the gift once through the popup's back.
    void ClaimOnce(int i) {
        Tap(Point(i));
        Seconds(kOpenSeconds);
        // A failed ASSERT leaves only this helper, not the test that called it. The test then goes
        // on and its later checks fail as well.
        ASSERT_TRUE(Rewards().IsFullyOpen());
        TapAt(kBackground);
        // Waits until the gift has landed and the popup has closed. A claim made while the popup
        // is still up would be credited directly and take a different path.
        Seconds(kLandSeconds);
    }
};

TEST_F(BattlePageTest, TheCaptionArrowsAndThumbnailFollowTheStageShown) {
    struct Case {
        int best, current;
        bool left, right;
        const char* caption;
    };
    // Stages count from 0 and captions from 1, so current 1 reads "Stage 2". The left arrow needs
    // a stage below the current one, the right arrow a best stage above it: with best 2, stage 1
    // has both and stage 2 only the left.
    const Case cases[] = {{0, 0, false, false, "Stage 1"}, {2, 2, true, false, "Stage 3"}, {2, 1, true, true, "Stage 2"},
                          {2, 0, false, true, "Stage 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Stages().StageBest = c.best;
        Stages().StageCurrent = c.current;
        BattlePage().SetUi();
        EXPECT_EQ(Shown(BattleEl("BoxStage/BtLeftArrow")), c.left);
        EXPECT_EQ(Shown(BattleEl("BoxStage/BtRightArrow")), c.right);
        EXPECT_EQ(TextOf(BattleEl("BoxStage/TxStage")), c.caption);
        EXPECT_EQ(SpriteOf(BattleEl("BoxStage/IconStage")), std::string("stage/thumb_").append(std::to_string(c.current)));
        EXPECT_EQ(TextOf(BattleEl("BoxStage/TxNameStage")), LocalizationCtr::GetText("tx21"));
        EXPECT_FALSE(Shown(BattleEl("BoxStage/BoxTxComingSon")));
    }
    // The last case left stage 0 on show with best 2, so one step to the right must land on stage
    // 1.
    Tap(BattleEl("BoxStage/BtRightArrow"));
    EXPECT_EQ(Stages().StageCurrent, 1);
    EXPECT_EQ(TextOf(BattleEl("BoxStage/TxStage")), "Stage 2");
    EXPECT_EQ(Plays("click"), 1);
}

TEST_F(BattlePageTest, FightStartsTheShownStageAndPastTheLastStageOnlyShowsNoticeThree) {
    Tap(BattleEl("BoxStage/BtFight"));
    EXPECT_EQ(fights, 1);

    // The five stages have indices 0 to 4, so 5 is the place after the last one. It still gets its
    // own caption, "Stage 6", and its own thumbnail.
    Stages().StageBest = 5;  // all five cleared
    Stages().StageCurrent = 5;
    BattlePage().SetUi();
    EXPECT_TRUE(Shown(BattleEl("BoxStage/BoxTxComingSon")));
    EXPECT_EQ(SpriteOf(BattleEl("BoxStage/IconStage")), "stage/thumb_5");
    EXPECT_EQ(TextOf(BattleEl("BoxStage/TxStage")), "Stage 6");
    Tap(BattleEl("BoxStage/BtFight"));
    // The count still holds the fight started at the top of the test, so 1 means this tap added
    // none.
    EXPECT_EQ(fights, 1) << "nothing starts on the coming-soon place";
    EXPECT_FALSE(MainGamesCtr::_battleIsPlay);
    EXPECT_EQ(NoticeShown(), LocalizationCtr::GetText("tx35"));
}

TEST_F(BattlePageTest, WithABestWaveOfSevenTheFirstTwoGiftsAreReadyAndTheThirdIsAhead) {
    // WaveBest has one entry per stage. The gifts ask for 3, 6 and 9 waves, so 7 reaches the first
    // two and falls short of the third.
    Stages().WaveBest = {7};
    BattlePage().SetUi();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        const bool ready = i < 2;
        // The parts of a point are found by child position: 0 is its picture and 2 the mark shown
        // while a gift is ready. Reordering the children in the scene would break these lookups.
        EXPECT_EQ(SpriteOf(scene::RequireChild(Point(i), 0)), ready ? "battle/point_reached" : "battle/point_ahead");
        EXPECT_EQ(PointButton(i).interactable, ready);
        EXPECT_EQ(Shown(scene::RequireChild(Point(i), 2)), ready);
    }
}

/// The shipped first stage's wave gift `i` (3, 6, 9 waves), as the popup shows it.
int FirstStageGift(int i) {
    // Takes the amount from the shipped configuration, so the tests check that the right gift is
    // paid and keep working when its size is tuned.
    return DTCtr::GC.BattlePage->StageManager->GetGiftPassWave().GetGift(i)->Quantity;
}

TEST_F(BattlePageTest, ClaimingTheThreeWaveGiftPaysItsGoldThroughThePopupAndMarksIt) {
    InstallAds();  // the popup offers the single claim next to the video
    Stages().WaveBest = {7};
    BattlePage().SetUi();
    const double before = Gold();
    const int gift = FirstStageGift(0);
    Tap(Point(0));
    Seconds(kOpenSeconds);
    ASSERT_TRUE(Rewards().IsFullyOpen());
    EXPECT_TRUE(Shown(RewardsEl("TxGold")));
    EXPECT_FALSE(Shown(RewardsEl("TxGem")));
    EXPECT_EQ(TextOf(RewardsEl("TxGold")), std::to_string(gift));
    // The mark is set before the gold is paid. The point is therefore already closed while the
    // popup is open, and the same gift cannot be claimed twice.
    EXPECT_TRUE(Stages().RewardCheck[0]) << "marked on the claim";
    EXPECT_FALSE(PointButton(0).interactable);
    EXPECT_FALSE(Shown(scene::RequireChild(Point(0), 2)));
    EXPECT_TRUE(PointButton(1).interactable);

    Tap(RewardsEl("BtX1"));
    EXPECT_GT(obFlysCtr::CountInFlight(), 0) << "the gold flies to the top bar";
    Seconds(kLandSeconds);
    // The balance is compared after the flight has landed, and must have grown by the gift exactly
    // once.
    EXPECT_DOUBLE_EQ(Gold(), before + gift);
    EXPECT_FALSE(Rewards().isOpen());
    // InstallAds makes the video available, so an empty list shows that the single claim did not
    // play one.
    EXPECT_TRUE(ads->shown.empty());
}

TEST_F(BattlePageTest, TheThirdClaimMovesTheGiftsOnToTheNextStage) {
    // Nine waves on stage 0 make all three gifts ready. The 0 for stage 1 makes every point read
    // as ahead once the gifts move on.
    Stages().WaveBest = {9, 0};
    Stages().StageBest = 1;
    BattlePage().SetUi();
    const double gold = Gold(), gems = Gems();
    // Read before the first claim, while the gifts on the page are still those of the first stage.
    const int gold3 = FirstStageGift(0), gems6 = FirstStageGift(1), gold9 = FirstStageGift(2);
    // Claimed in the order 9, 3, 6 waves on purpose. The move to the next stage must depend on all
    // three being taken, not on the last point being tapped, so after two claims StageForGift is
    // still 0.
    ClaimOnce(2);
    ClaimOnce(0);
    EXPECT_EQ(Stages().StageForGift, 0);
    ClaimOnce(1);
    EXPECT_EQ(Stages().StageForGift, 1);
    // The three marks are cleared for the new stage; left set, they would block its gifts.
    EXPECT_EQ(Stages().RewardCheck, std::vector<bool>(3, false));
    // Stage 1 pays its two gold gifts and its gems, each once.
    EXPECT_DOUBLE_EQ(Gold(), gold + gold3 + gold9);
    EXPECT_DOUBLE_EQ(Gems(), gems + gems6);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SpriteOf(scene::RequireChild(Point(i), 0)), "battle/point_ahead");
        EXPECT_FALSE(PointButton(i).interactable);
    }
}

TEST_F(BattlePageTest, AGiftClaimedWhileThePopupOpensForAnotherIsCreditedStraightAway) {
    Stages().WaveBest = {7};
    BattlePage().SetUi();
    const double gold = Gold(), gems = Gems();
    const int gold3 = FirstStageGift(0), gems6 = FirstStageGift(1);
    Tap(Point(0));
    ASSERT_TRUE(Rewards().isOpen());
    // Confirms the state this test is about: the popup has been opened for the first gift but is
    // not yet ready. A longer wait before this line would test another path.
    ASSERT_FALSE(Rewards().IsFullyOpen()) << "still opening";
    // A second claim before the popup stands (the page's own action, as a quick second
    // touch would make it).
    BattlePage().boxStage().BtClaimReward(1);
    // Checked with no time passing, because the second gift has no popup or flight to wait for.
    EXPECT_DOUBLE_EQ(Gems(), gems + gems6) << "the popup did not take it, so it is credited";
    EXPECT_EQ(TextOf(RewardsEl("TxGold")), std::to_string(gold3)) << "the popup keeps the gift it shows";
    Seconds(kOpenSeconds);
    TapAt(kBackground);  // backing out pays the gift on offer once
    Seconds(kLandSeconds);
    EXPECT_DOUBLE_EQ(Gold(), gold + gold3);
    // Checked again after the popup has closed, so that the gift already credited is not paid a
    // second time along with the first.
    EXPECT_DOUBLE_EQ(Gems(), gems + gems6);
}

class BattlePageShortcuts : public BattlePageTest {
protected:
    // The store is unlocked before the interface is built, so the shortcuts are already right when
    // the page is first drawn.
    void BeforeInterface() override { DTCtr::GD.StorePage.IsUnlock = true; }
    bool ShortcutShown(const char* name) { return Shown(BattleEl(std::string("BoxPacks/") + name)); }
};

// Uses the plain fixture on purpose: the shortcut fixture unlocks the store, which would defeat
// the check.
TEST_F(BattlePageTest, NoShortcutShowsWhileTheStoreIsLocked) {
    ASSERT_FALSE(DTCtr::GD.StorePage.IsUnlock);
    for (const char* bt : {"BtRemoveAd", "BtStarterPack", "BtExpertPack"})
        EXPECT_FALSE(Shown(BattleEl(std::string("BoxPacks/") + bt))) << bt;
}

TEST_F(BattlePageShortcuts, TakingStarterTwiceAddsItsGemsOnceThenItsShortcutGivesWayToExpert) {
    EXPECT_TRUE(ShortcutShown("BtRemoveAd"));
    EXPECT_TRUE(ShortcutShown("BtStarterPack"));
    EXPECT_FALSE(ShortcutShown("BtExpertPack")) << "Expert follows Starter";

    const double gems = Gems();
    Tap(BattleEl("BoxPacks/BtStarterPack"));
    Seconds(kOpenSeconds);
    PQuichPacksCtr& quick = *PQuichPacksCtr::ins();
    ASSERT_TRUE(quick.IsFullyOpen());
    EXPECT_TRUE(Shown(*quick._boxPackStarter));
    EXPECT_FALSE(Shown(*quick._boxPackExpert));
    EXPECT_FALSE(Shown(*quick._boxPackUnstoppable));
    // Child 1 of a pack box is its description and child 2, read at the end of this test, the
    // label that changes once the pack is owned.
    EXPECT_EQ(TextOf(scene::RequireChild(*quick._boxPackStarter, 1)), "Gold from enemies x2");

    Tap(*quick._boxPackStarter);
    // No time is advanced between the two taps here, so the second comes before the offer has had
    // time to close. The gems below must still rise by 400, not 800.
    Tap(*quick._boxPackStarter);  // the second touch, as the box goes away
    Seconds(kLandSeconds);
    EXPECT_DOUBLE_EQ(Gems(), gems + 400);
    EXPECT_TRUE(DTCtr::GD.StorePage.StarterPack.IsUnlock);
    EXPECT_FALSE(quick.isOpen()) << "taking the pack closes the offer";
    EXPECT_FALSE(ShortcutShown("BtStarterPack"));
    EXPECT_TRUE(ShortcutShown("BtExpertPack"));
    EXPECT_TRUE(ShortcutShown("BtRemoveAd"));

    // Starter again, straight through the popup: nothing more.
    PQuichPacksCtr::Show(true, PackType::StarterPack);
    Seconds(kOpenSeconds);
    Tap(*quick._boxPackStarter);
    Seconds(kLandSeconds);
    EXPECT_DOUBLE_EQ(Gems(), gems + 400);
    EXPECT_EQ(TextOf(scene::RequireChild(*quick._boxPackStarter, 2)), LocalizationCtr::GetText("tx53"));
}

TEST_F(BattlePageShortcuts, TheQuickOfferShowsOnlyTheBoxItWasOpenedFor) {
    PQuichPacksCtr& quick = *PQuichPacksCtr::ins();
    PQuichPacksCtr::Show(true, PackType::ExpertPack);
    Seconds(kOpenSeconds);
    EXPECT_TRUE(Shown(*quick._boxPackExpert));
    EXPECT_FALSE(Shown(*quick._boxPackStarter));
    EXPECT_EQ(TextOf(scene::RequireChild(*quick._boxPackExpert, 1)), "Gold from enemies x3");
    TapAt(kBackground);
    // The extra 0.1 s lets the popup finish closing, so the next Show starts from a closed one.
    Seconds(kOpenSeconds + 0.1);
    PQuichPacksCtr::Show(true, PackType::StarterPack);
    Seconds(kOpenSeconds);
    EXPECT_TRUE(Shown(*quick._boxPackStarter));
    // This box was on at the first opening, so the second Show has to switch it off as well as
    // switch the Starter box on.
    EXPECT_FALSE(Shown(*quick._boxPackExpert));
    EXPECT_FALSE(Shown(*quick._boxPackUnstoppable));
}

}  // namespace battle_page_test
