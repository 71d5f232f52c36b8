// The store page as a player meets it: the lock cover, the packs taken once through the
// purchase service, the gem packs taken again and again, and the free gems with their
// three faces, their countdown and their one claim at a time, paid by a rewarded video,
// without one during the store's tutorial or for a player who sees no advertisements.

#include "home_loop_world.h"

#include "core/game_ticks.h"
#include "core/purchase_service.h"
#include "util/f_script.h"

#include <gmock/gmock.h>
#include "support/manual_device_clock.h"

namespace store_page_test {

using testing_support::Tap;

/// A store that cancels every purchase, as a player backing out of the payment would.
class CancellingStore final : public PurchaseService {
public:
    // Counts the requests, so a test can tell a purchase refused by the store from a press that
    // never reached it.
    int asked = 0;
    // Answers before it returns, so the caller gets its callback while still inside its own call
    // to Buy.
    void Buy(StoreOffer, std::function<void(bool)> done) override {
        ++asked;
        done(false);
    }
    // The same label for every offer, and unlike the text table's, so a page showing it must have
    // asked the service.
    std::optional<std::string> PriceLabel(StoreOffer) const override { return "1.99"; }
};

// Starts with the store unlocked and its tutorial over; a test that needs another state changes
// that field before opening the tab. Gems are paid as flying pieces and counted as they land, so
// tests let kLandSeconds pass before they compare a final balance.
class StorePageTest : public home_loop_test::HomeLoopWorld {
protected:
    void BeforeInterface() override {
        auto& store = DTCtr::GD.StorePage;
        store.IsUnlock = true;
        store.FreeGem.FreeGemSetupTime();
        DTCtr::GD.Tutorial.ActFirstGame.TutStoreUnlock = false;  // the store's tutorial is over
    }
    engine::GameObject& FreeButton() { return StoreEl("BoxOffers/FreeGem/BtFreeGems"); }
    // The icon is a child of TxFree, so it also counts as hidden whenever the countdown replaces
    // that text.
    engine::GameObject& AdIcon() { return StoreEl("BoxOffers/FreeGem/BtFreeGems/TxFree/IconAd"); }
    static GroupPageUis::StorePages::UiFreeGems& FreeGems() { return StorePage()._uiFreeGem(); }
    static int PiecesFlying() { return obFlysCtr::CountInFlight(); }

    // As a member it is built before SetUp runs, so the fixed time is there before the saved game
    // and the interface start.
    testing_support::ManualDeviceClock clock{game_ticks::FromCivil(2026, 3, 1, 12)};
};

TEST_F(StorePageTest, ALockedStoreShowsItsCoverWithTheKnightLevelThatOpensIt) {
    DTCtr::GD.StorePage.IsUnlock = false;
    OpenTab(TabType::StoreTab);
    EXPECT_TRUE(Shown(StoreEl("BoxUnlock")));
    EXPECT_EQ(TextOf(StoreEl("BoxUnlock/TxDesUnlock")), "Reach knight level 3 to unlock");
    DTCtr::GD.StorePage.IsUnlock = true;
    // The flag above is a plain write to the data. The page takes it up at its next opening, hence
    // the trip through another tab.
    OpenTab(TabType::BattleTab);
    OpenTab(TabType::StoreTab);
    EXPECT_FALSE(Shown(StoreEl("BoxUnlock")));
}

TEST_F(StorePageTest, StarterTakenTwiceGrantsFourHundredGemsOnceAndThenReadsOwned) {
    OpenTab(TabType::StoreTab);
    engine::GameObject& bt = StoreEl("BoxOffers/StarterPack/BtBuyStarter");
    // Compared through the table's key, so rewording the text does not break the test. The key
    // changes from tx120 to tx53 once the pack is owned.
    EXPECT_EQ(TextOf(StoreEl("BoxOffers/StarterPack/BtBuyStarter/TxPrice")), LocalizationCtr::GetText("tx120"));
    EXPECT_EQ(TextOf(StoreEl("BoxOffers/StarterPack/TxGoldIncome")), "Gold from enemies x2");
    const double gems = Gems();
    Tap(bt);
    EXPECT_EQ(Plays("click"), 1);
    Tap(bt);
    EXPECT_EQ(Plays("click"), 1) << "a pack already owned makes no sound";
    // Waits past both presses, so a second grant would have landed too and shown as 800 instead of
    // 400.
    Seconds(kLandSeconds);
    EXPECT_DOUBLE_EQ(Gems(), gems + 400);
    EXPECT_DOUBLE_EQ(DTCtr::GD.StorePage.StarterPack.GetValueGoldIncome(), 2.0);
    EXPECT_EQ(TextOf(StoreEl("BoxOffers/StarterPack/BtBuyStarter/TxPrice")), LocalizationCtr::GetText("tx53"));
}

TEST_F(StorePageTest, GemPackTwoPressedThreeTimesGrantsSixThousandGemsInSixtyPieces) {
    OpenTab(TabType::StoreTab);
    const double gems = Gems();
    engine::GameObject& bt = StoreEl("BoxOffers/GemPack2/BtBuyGem2");
    EXPECT_EQ(TextOf(StoreEl("BoxOffers/GemPack2/TxGems")), "+2000 gems");
    // The presses follow each other faster than the pieces land, so they pile up as 20, 40 and 60.
    // Each press is worth 2000 gems, which makes 6000 in all.
    for (int press = 1; press <= 3; ++press) {
        Tap(bt);
        EXPECT_EQ(PiecesFlying(), 20 * press) << "press " << press;
    }
    EXPECT_DOUBLE_EQ(Gems(), gems) << "counted as the pieces land";
    Seconds(kLandSeconds);
    EXPECT_EQ(PiecesFlying(), 0);
    EXPECT_DOUBLE_EQ(Gems(), gems + 6000);
}

TEST_F(StorePageTest, APurchaseThatDoesNotGoThroughGrantsNothing) {
    auto store = std::make_unique<CancellingStore>();
    // Taken before the move, which leaves the pointer empty. The object itself stays in place, so
    // `asked` can be read while the service holds it.
    CancellingStore& cancelling = *store;
    // Installed before the tab opens, because the price label is expected to be the store's own as
    // soon as the page shows.
    PurchaseService::Install(std::move(store));
    OpenTab(TabType::StoreTab);
    EXPECT_EQ(TextOf(StoreEl("BoxOffers/ExpertPack/BtBuyExpert/TxPrice")), "1.99") << "the store's own price";
    const double gems = Gems();
    Tap(StoreEl("BoxOffers/ExpertPack/BtBuyExpert"));
    Tap(StoreEl("BoxOffers/GemPack1/BtBuyGem1"));
    // Gives any piece sent by mistake the time to land; an unchanged balance right after the taps
    // would prove little.
    Seconds(kLandSeconds);
    EXPECT_EQ(cancelling.asked, 2);
    EXPECT_DOUBLE_EQ(Gems(), gems);
    EXPECT_FALSE(DTCtr::GD.StorePage.ExpertPack.IsUnlock);
}

TEST_F(StorePageTest, TwoPressesInsideTheRewardsHalfSecondGrantFiveGemsOnce) {
    auto& fake = InstallAds();
    OpenTab(TabType::StoreTab);
    EXPECT_TRUE(Shown(AdIcon())) << "ready, with the video icon";
    const double gems = Gems();
    Tap(FreeButton());
    // The fake records the id of each video shown. The free gems use 2, and the reward reported
    // below carries the same id.
    ASSERT_EQ(fake.shown, std::vector<int>{2});
    Tap(FreeButton());
    EXPECT_EQ(fake.shown.size(), 1u) << "no second video while one is on";
    AdService::ReportReward(2);
    // Still inside the half second between the reward and its payment, so the next tap and the
    // repeated report both meet a claim under way.
    Seconds(0.2);
    Tap(FreeButton());
    AdService::ReportReward(2);  // the same video reporting twice
    EXPECT_EQ(fake.shown.size(), 1u);
    Seconds(kLandSeconds);
    EXPECT_DOUBLE_EQ(Gems(), gems + 5);
    // The wait for the next free gems is running, which is also why the "free" text below is
    // hidden.
    EXPECT_TRUE(DTCtr::GD.StorePage.FreeGem.TimeToFreeGem.CheckRunTime());
    EXPECT_FALSE(Shown(StoreEl("BoxOffers/FreeGem/BtFreeGems/TxFree")));
    // The wait of ten minutes began at the claim, a moment ago.
    EXPECT_THAT(TextOf(StoreEl("BoxOffers/FreeGem/BtFreeGems/TxTime")), testing::MatchesRegex("(10:00|09:5[0-9])s"));

    // Only 55 seconds of the ten minutes, so the countdown still has about nine to go and the
    // press must do nothing.
    clock.AdvanceSeconds(55);
    Tap(FreeButton());
    EXPECT_EQ(fake.shown.size(), 1u) << "nothing while the wait runs";
    EXPECT_DOUBLE_EQ(Gems(), gems + 5);
}

TEST_F(StorePageTest, AVideoClosedWithoutItsRewardLetsThePlayerPressAgain) {
    auto& fake = InstallAds();
    OpenTab(TabType::StoreTab);
    const double gems = Gems();
    Tap(FreeButton());
    // Closing without a reward has to release the button, or the second press below could not show
    // another video.
    AdService::ReportClosed();
    Seconds(kLandSeconds);
    EXPECT_DOUBLE_EQ(Gems(), gems);
    Tap(FreeButton());
    EXPECT_EQ(fake.shown.size(), 2u);

    fake.videoReady = false;  // no video: the service tells the player; nothing is granted
    // Ends the second video first. Otherwise the next press would be ignored because a video is
    // still on, and the case of no video ready would go untested.
    AdService::ReportClosed();
    Tap(FreeButton());
    EXPECT_EQ(fake.shown.size(), 2u);
    Seconds(kLandSeconds);
    EXPECT_DOUBLE_EQ(Gems(), gems);
}

TEST_F(StorePageTest, AVideoThatNeverAnswersLocksTheButtonOnlyUntilThePageIsShownAgain) {
    auto& fake = InstallAds();
    OpenTab(TabType::StoreTab);
    Tap(FreeButton());
    // No answer has come, so this press is swallowed and the count stays at one.
    Tap(FreeButton());
    EXPECT_EQ(fake.shown.size(), 1u);
    // Leaving and reopening the page drops the claim that waits for an answer, so a silent service
    // cannot block the button for good.
    OpenTab(TabType::BattleTab);
    OpenTab(TabType::StoreTab);
    Tap(FreeButton());
    EXPECT_EQ(fake.shown.size(), 2u);
}

TEST_F(StorePageTest, DuringTheStoreTutorialTheGemsComeWithoutAVideo) {
    auto& fake = InstallAds();
    // The fixture ended the tutorial, so it is put back before the page opens and chooses its
    // face.
    DTCtr::GD.Tutorial.ActFirstGame.TutStoreUnlock = true;
    OpenTab(TabType::StoreTab);
    EXPECT_FALSE(Shown(AdIcon()));
    const double gems = Gems();
    Tap(FreeButton());
    EXPECT_TRUE(fake.shown.empty());
    Seconds(kLandSeconds);
    EXPECT_DOUBLE_EQ(Gems(), gems + 5);
}

TEST_F(StorePageTest, WithTheNoAdsPackTheGemsComeAfterTheShortWaitWithoutTheService) {
    DTCtr::GD.StorePage.UnstoppablePack.IsUnlock = true;
    // With a service that has videos, and with one that could not start at all.
    for (const bool serviceStarted : {true, false}) {
        SCOPED_TRACE(serviceStarted ? "service with videos" : "service without videos");
        // The service owns the fake, and the pointer is used only within this round. It stays null
        // in the round without a service, hence the check before `shown` is read.
        testing_support::FakeAdService* fake = serviceStarted ? &InstallAds() : nullptr;
        if (!serviceStarted) AdService::Install(nullptr);
        // The first round's claim started the ten-minute wait. A tick of 0 lies in the past and
        // makes the gems ready again for the second round.
        DTCtr::GD.StorePage.FreeGem.TimeToFreeGem.timeTick = 0;  // ready
        OpenTab(TabType::BattleTab);
        OpenTab(TabType::StoreTab);
        EXPECT_FALSE(Shown(AdIcon()));
        const double gems = Gems();
        Tap(FreeButton());
        Seconds(0.5);
        EXPECT_FALSE(FreeGems().IsClaimPending()) << "not before the wait";
        EXPECT_DOUBLE_EQ(Gems(), gems);
        // Long enough for the rest of the short wait, the payment and the landing of the pieces.
        Seconds(kLandSeconds);
        if (fake) EXPECT_TRUE(fake->shown.empty());
        EXPECT_DOUBLE_EQ(Gems(), gems + 5);
    }
}

TEST_F(StorePageTest, TheCountdownShowsMinutesAndSecondsAndNeverGoesBelowZero) {
    using UiFreeGems = GroupPageUis::StorePages::UiFreeGems;
    struct Case {
        long long ticks;
        const char* shown;
    };
    // 9 * 60 + 5 = 545 seconds gives 09:05. Half a second more is cut off, not rounded up, and a
    // time already passed is held at 00:00.
    const Case cases[] = {{(9 * 60 + 5) * game_ticks::kPerSecond, "09:05"},
                          {(9 * 60 + 5) * game_ticks::kPerSecond + game_ticks::kPerSecond / 2, "09:05"},
                          {10 * 60 * game_ticks::kPerSecond, "10:00"},
                          {0, "00:00"},
                          {-3 * game_ticks::kPerSecond, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(UiFreeGems::FormatTimeLeft(c.ticks), c.shown) << c.ticks;

    auto& timer = DTCtr::GD.StorePage.FreeGem.TimeToFreeGem;
    // The extra half second keeps the label at 09:05 if a little time passes while the tab opens;
    // with exactly 545 seconds it could already read 09:04.
    timer.timeTick = FScript::GetCurrentTime() + (9 * 60 + 5) * game_ticks::kPerSecond + game_ticks::kPerSecond / 2;
    OpenTab(TabType::StoreTab);
    EXPECT_EQ(TextOf(StoreEl("BoxOffers/FreeGem/BtFreeGems/TxTime")), "09:05s");
    EXPECT_FALSE(DTCtr::GD.StorePage.isShowRedNoti());
}

TEST_F(StorePageTest, GemsOfAClaimUnderWayAndPiecesInTheAirAreCreditedBeforeTheQuitSave) {
    InstallAds();
    OpenTab(TabType::StoreTab);
    const double gems = Gems();
    Tap(FreeButton());
    AdService::ReportReward(2);
    // The reward has been reported but not paid yet. With the pieces of the gem pack below, the
    // quit meets both kinds of unpaid gems at once.
    ASSERT_TRUE(FreeGems().IsClaimPending());
    Tap(StoreEl("BoxOffers/GemPack1/BtBuyGem1"));
    ASSERT_GT(PiecesFlying(), 0);
    MCtr::OnApplicationQuit();  // pays, lands, then saves
    EXPECT_FALSE(FreeGems().IsClaimPending());
    EXPECT_EQ(PiecesFlying(), 0);
    // 5 from the free gems and 150 from the first gem pack.
    EXPECT_DOUBLE_EQ(Gems(), gems + 155);
    // What the quit saved holds them.
    ClientDatas::GameDatas saved = DTCtr::GD;
    // Emptied so that the balance checked after the load can come only from what was written at
    // the quit.
    DTCtr::GD = ClientDatas::GameDatas();
    // Both flags are set back so that the load runs again; the loop then runs frames until it
    // reports that it is done.
    DTCtr::_oneLoadData = true;
    DTCtr::_isLoadDataDone = false;
    while (!DTCtr::CheckLoadData()) Frames(1);
    EXPECT_DOUBLE_EQ(DTCtr::GD.Gem.GetValueGem(), gems + 155);
    // A claim or piece that outlived the quit would pay in this time and lift the balance above
    // 155.
    Seconds(kLandSeconds);
    EXPECT_DOUBLE_EQ(Gems(), gems + 155) << "nothing paid twice";
}

}  // namespace store_page_test
