// The popups of the home screen: the rewards popup (the single and the doubled claim,
// what it shows, one claim at a time, backing out pays once), the review popup and its
// store address, and the change log that never opens.

#include "../pages/home_loop_world.h"

#include "core/store_listing.h"
#include "engine/device/open_url.h"
#include "ui/popups/p_change_log_ctr.h"
#include "ui/popups/p_review_ctr.h"

namespace home_popups_test {

using testing_support::Tap;
using testing_support::TapAt;

// Drives the home screen's popups through taps while the test moves time forward in fixed waits. A
// reward test opens a gift with Open, taps a button and compares the balance before and after,
// most often once kLandSeconds has let the flying pieces land. The fake ad service notes which
// videos were asked for, and the test itself reports their reward or their closing, so each step
// of a doubled claim can be checked apart. The review tests swap the URL opener for one that only
// records addresses. The last test borrows this fixture just to have a home screen running.
class RewardsPopupTest : public home_loop_test::HomeLoopWorld {
protected:
    // The wait and the final assertion belong together, because the buttons are tapped right after
    // this returns. A failed ASSERT leaves only this helper, not the test that called it.
    void Open(const char* type, int quantity) {
        Gift gift;
        gift.ResourceType = type;
        gift.Quantity = quantity;
        ASSERT_TRUE(PRewardsCtr::Show(true, gift));
        Seconds(kOpenSeconds);
        ASSERT_TRUE(Rewards().IsFullyOpen());
    }
};

TEST_F(RewardsPopupTest, AGemGiftOfTwentyFivePaysOnceOrTwiceWithTheVideo) {
    auto& fake = InstallAds();
    Open("Gem", 25);
    EXPECT_TRUE(Shown(RewardsEl("TxGem")));
    EXPECT_EQ(TextOf(RewardsEl("TxGem")), "25");
    EXPECT_TRUE(Shown(RewardsEl("BtX1")));
    EXPECT_TRUE(Shown(scene::RequireChild(RewardsEl("BtX2"), 2))) << "the video icon";
    double gems = Gems();
    Tap(RewardsEl("BtX1"));
    // The number of pieces in flight is not the amount: 25 gems here and 50 after the doubled
    // claim below both launch 20.
    EXPECT_EQ(obFlysCtr::CountInFlight(), 20);
    Tap(RewardsEl("BtX2"));  // under way already
    Seconds(kLandSeconds);
    EXPECT_DOUBLE_EQ(Gems(), gems + 25);
    EXPECT_TRUE(fake.shown.empty());

    Open("gem", 25);  // the type is read ignoring case
    // The balance is read afresh because the first claim already raised it by 25; the doubled
    // claim is measured from here.
    gems = Gems();
    // This tap only asks for the video. The gems start flying when the reward for the same number,
    // 1, is reported, and 25 becomes 50.
    Tap(RewardsEl("BtX2"));
    ASSERT_EQ(fake.shown, std::vector<int>{1});
    Tap(RewardsEl("BtX1"));  // locked while the video runs
    EXPECT_EQ(obFlysCtr::CountInFlight(), 0);
    AdService::ReportReward(1);
    AdService::ReportReward(1);  // a second report pays nothing more
    EXPECT_EQ(obFlysCtr::CountInFlight(), 20);
    Seconds(kLandSeconds);
    EXPECT_DOUBLE_EQ(Gems(), gems + 50);
}

TEST_F(RewardsPopupTest, WithoutAdvertisementsTheSingleClaimHidesAndTheDoubleOnePays) {
    Open("Gold", 150);
    EXPECT_FALSE(Shown(RewardsEl("BtX1")));
    EXPECT_FALSE(Shown(scene::RequireChild(RewardsEl("BtX2"), 2)));
    const double gold = Gold();
    // With no ads installed the doubled claim needs no video: 2 x 150 = 300 gold is paid straight
    // from the tap.
    Tap(RewardsEl("BtX2"));
    Seconds(kLandSeconds + 1.0);
    EXPECT_DOUBLE_EQ(Gold(), gold + 300);
    EXPECT_FALSE(Rewards().isOpen());
}

TEST_F(RewardsPopupTest, BackingOutPaysTheGiftOnceAndAClosedVideoUnlocksTheButtons) {
    auto& fake = InstallAds();
    Open("Gold", 150);
    const double gold = Gold();
    Tap(RewardsEl("BtX2"));
    // A video closed early pays nothing and frees the buttons, so the next tap asks for a second
    // video and the count reaches 2.
    AdService::ReportClosed();  // closed before its reward
    Tap(RewardsEl("BtX2"));
    EXPECT_EQ(fake.shown.size(), 2u) << "the button works again";
    AdService::ReportClosed();
    fake.videoReady = false;
    Tap(RewardsEl("BtX2"));
    EXPECT_EQ(fake.shown.size(), 2u) << "no video ready: nothing asked";
    // The second tap lands while the popup is already on its way out. The gift must still come to
    // 150, the single amount, and not 300.
    TapAt(kBackground);
    TapAt(kBackground);
    Seconds(kLandSeconds);
    EXPECT_DOUBLE_EQ(Gold(), gold + 150);
    EXPECT_FALSE(Rewards().isOpen());
}

TEST_F(RewardsPopupTest, AGiftOfNoKnownCurrencyShowsNoAmountAndPaysNothing) {
    InstallAds();
    const double gold = Gold(), gems = Gems();
    // Both ways out are tried, claiming and closing. An unknown type must not trap the player in
    // the popup, and the balances are compared once after both rounds.
    for (const char* button : {"BtX1", "BtClose"}) {
        SCOPED_TRACE(button);
        Open("Wood", 40);
        EXPECT_FALSE(Shown(RewardsEl("TxGold")));
        EXPECT_FALSE(Shown(RewardsEl("TxGem")));
        Tap(RewardsEl(button));
        Seconds(kLandSeconds);
        EXPECT_FALSE(Rewards().isOpen());
    }
    EXPECT_DOUBLE_EQ(Gold(), gold);
    EXPECT_DOUBLE_EQ(Gems(), gems);
}

TEST_F(RewardsPopupTest, AGiftOnOfferWhenTheAppQuitsIsPaidBeforeTheSave) {
    Open("Gold", 150);
    const double gold = Gold();
    // The gold must be there as soon as this returns, with no time passing, since a quitting app
    // has no more frames to land pieces in. The later wait shows that the claim was settled and
    // does not pay another 150.
    MCtr::LandRewards();
    EXPECT_DOUBLE_EQ(Gold(), gold + 150);
    Seconds(kLandSeconds);
    EXPECT_DOUBLE_EQ(Gold(), gold + 150);
}

class ReviewPopupTest : public home_loop_test::HomeLoopWorld {
protected:
    std::vector<std::string> opened;
    // Takes the place of the real browser call: the address is noted and success is reported back.
    void BeforeInterface() override {
        engine::OpenUrl::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    engine::GameObject& El(const char* name) { return scene::Require(PReviewCtr::ins()->gameObject(), std::string("Box/") + name); }
};

TEST_F(ReviewPopupTest, YesRemembersTheAnswerAndOpensTheStorePageNoOnlyCloses) {
    PReviewCtr::Show(true);
    Seconds(kOpenSeconds);
    Tap(El("BtNo"));
    Seconds(kOpenSeconds + 0.1);
    EXPECT_FALSE(PReviewCtr::ins()->isOpen());
    EXPECT_FALSE(DTCtr::GD.System.IsReview);
    EXPECT_TRUE(opened.empty());

    PReviewCtr::Show(true);
    Seconds(kOpenSeconds);
    Tap(El("BtYes"));
    Seconds(kOpenSeconds + 0.1);
    EXPECT_TRUE(DTCtr::GD.System.IsReview);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], StoreListing::Address());
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    EXPECT_FALSE(PReviewCtr::ins()->isOpen());
}

TEST(OpenUrl, OnlyHttpsAddressesOfPlainCharactersAreOpened) {
    // Besides other schemes, the table covers an https address with no host, one with a space, one
    // with a line break and one with the scheme in capitals. All of these are refused.
    const std::pair<const char*, bool> cases[] = {
        {"https://store.example/app?id=com.wavehold.game", true},
        {"http://store.example/app", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://store.example/a b", false},
        {"https://store.example/\n--flag", false},
        {"HTTPS://store.example", false},
        {"", false},
    };
    std::vector<std::string> opened;
    engine::OpenUrl::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    int safe = 0;
    for (const auto& [url, ok] : cases) {
        EXPECT_EQ(engine::OpenUrl::IsSafe(url), ok) << url;
        EXPECT_EQ(engine::OpenUrl::Open(url), ok) << url;
        // Adds 1 for an accepted row and 0 for a refused one. Only the first row is accepted, so
        // the opener must have been called exactly once, which proves refused addresses never
        // reach it.
        safe += ok;
    }
    EXPECT_EQ(static_cast<int>(opened.size()), safe);
    // The opener refers to the local list by reference, so it has to be removed before the list
    // goes away.
    engine::OpenUrl::SetOpener(nullptr);
}

TEST_F(RewardsPopupTest, TheChangeLogNeverOpens) {
    PChangeLogCtr::Show(true);
    Seconds(kOpenSeconds);
    EXPECT_FALSE(PChangeLogCtr::ins()->isOpen());
}

}  // namespace home_popups_test
