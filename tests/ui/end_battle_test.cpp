// The end of a battle as a player meets it: the victory or defeat screen with the gold
// and gems collected, the arrow rolling over the four zones, the claim that pays the
// zone the arrow rests on with pieces that fly to the top bar, the home button and the
// way back home; the notice that offers the top zone for a video to a player who is
// shown advertisements; and the mends: no way out that strands the player, no press
// taken before the screen is fully open or taken twice, and no gold lost to a quit while
// the pieces fly.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "battle/main_games_ctr.h"
#include "core/ad_service.h"
#include "core/dt_ctr.h"
#include "core/localization_ctr.h"
#include "core/m_ctr.h"
#include "engine/app_folder.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_output.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "scene/battle_scene.h"
#include "scene/main_ui_scene.h"
#include "scene/scene_file.h"
#include "support/fake_ad_service.h"
#include "support/game_world.h"
#include "support/temp_folder.h"
#include "support/ui_pointer.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/p_end_battle_ctr.h"
#include "ui/battle/p_end_battle_notice_ad.h"
#include "ui/battle/ui_ctr.h"
#include "ui/feedback/ob_flys_ctr.h"
#include "ui/popups/p_confirm_ctr.h"
#include "ui/popups/p_ctr.h"

namespace {

using engine::GameObject;
using testing_support::Tap;
using testing_support::TapAt;

constexpr double kOpenSeconds = 0.6;     ///< a popup's opening, with a frame to spare
constexpr double kPaySeconds = 0.6;      ///< from the claim to the fly-out
constexpr double kLandSeconds = 2.0;     ///< every piece has landed by then

class EndOfBattle : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        engine::AppFolder::SetDataDir(folder_.path());
        testing_support::LoadShippedConfig();
        testing_support::LoadShippedTexts();
        MCtr::isPlayGame = true;
        engine::Canvas::SetScreenSize({1080, 1920});
        GameObject::Create("Audio")->AddComponent<AudioCtr>();
        scene::BuildBattleScene();
        ui = scene::BuildMainUi([] {});
        // A player past the guides: going home starts none.
        DTCtr::GD.Tutorial.ActFirstGame = {false, false, false, false};
        MainGamesCtr::Ini();
        UiCtr::Ini();
        Frames(1);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        GameWorld::TearDown();
    }

    /// A battle that ends with `gold` and `gems` collected; the screen is open when it returns.
    void EndBattle(int gold, bool victory = true, int gems = 0) {
        DTCtr::GD.BattlePage.Stages.StageCurrent = 0;  // a victory moves the player on
        MainGamesCtr::PlayBattle();
        ASSERT_TRUE(MainGamesCtr::_battleIsPlay);
        DTCtr::GD.Gold.SetGoldTemp(gold);
        DTCtr::GD.Gem.SetGemTemp(gems);
        Frames(1);
        if (victory) MainGamesCtr::SetVictory();
        else MainGamesCtr::CheckSetDefeat(true);
        Seconds(kOpenSeconds);
        ASSERT_TRUE(End().IsFullyOpen());
    }
    /// Stops the arrow where the test wants it: the roll stands still while the game
    /// is paused, so the claim's last move leaves it there.
    void ClaimAt(float x) {
        engine::Time::SetTimeScale(0.0f);
        Arrow().anchoredPosition.x = x;
        Tap(Element("BtClaim"));
        engine::Time::SetTimeScale(1.0f);
    }

    static PEndBattleCtr& End() { return *PEndBattleCtr::ins(); }
    static PEndBattleNoticeAd& Notice() { return *PEndBattleNoticeAd::ins(); }
    static engine::RectTransform& Arrow() { return *End()._arrow; }
    GameObject& Element(const std::string& path) { return scene::Require(End().gameObject(), "Box/" + path); }
    GameObject& NoticeElement(const std::string& path) { return scene::Require(Notice().gameObject(), "Box/" + path); }
    /// The balance as the player sees it (pieces carry fractions of the amount).
    static double Gold() { return DTCtr::GD.Gold.GetValueGold(); }
    static bool AtHome() {
        return !MainGamesCtr::_battleIsPlay && !MainGamesCtr::MapManager()._stageCurrent()->_box->activeSelf() &&
               UiCtr::TabManager().tabType() == TabType::BattleTab;
    }
    static int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine::Audio::recorder()->plays()) n += p.clip == clip;
        return n;
    }
    /// A point of the dark background, clear of the screen's box.
    static constexpr engine::Vec2 kBackground{540.0f, 60.0f};

    testing_support::TempFolder folder_{"wavehold-endbattle"};
    scene::MainUi ui;
};

TEST_F(EndOfBattle, TheClaimPaysTheZoneUnderTheArrowOnceThePiecesLand) {
    struct Case {
        int gold;
        float x;  ///< where the arrow stops
        int zone;
        int paid;
    };
    // A player who sees no advertisements is paid the top zone at once.
    const Case cases[] = {{100, -240, 0, 100}, {100, -30, 1, 120}, {100, 128, 2, 150},
                          {100, 280, 3, 250},  {7, -30, 1, 8},     {100, -119, 0, 100},
                          {100, 58.5f, 2, 150}, {100, 199, 2, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE("gold " + std::to_string(c.gold) + ", arrow at " + std::to_string(c.x));
        EndBattle(c.gold);
        const double before = Gold();
        EXPECT_EQ(Element("BoxRewards/BoxGold/TxGold").GetComponent<engine::Text>()->text, std::to_string(c.gold));
        ClaimAt(c.x);
        EXPECT_EQ(PEndBattleCtr::_nPick, c.zone);
        EXPECT_EQ(Element("BtClaim/TxGoldClaim").GetComponent<engine::Text>()->text, std::to_string(c.paid));
        EXPECT_EQ(Gold(), before) << "nothing is paid before the pieces land";
        Seconds(kPaySeconds);
        EXPECT_FALSE(Notice().act()) << "no notice for a player without advertisements";
        EXPECT_TRUE(AtHome());
        Seconds(kLandSeconds);
        EXPECT_EQ(obFlysCtr::CountInFlight(), 0);
        EXPECT_DOUBLE_EQ(Gold(), before + c.paid);
        EXPECT_FALSE(End().act()) << "the screen has closed";
    }
}

TEST_F(EndOfBattle, ABattleWithoutGoldShowsNoClaimAndHomePaysNothing) {
    EndBattle(0, false, 3);
    EXPECT_EQ(Element("TxTitle").GetComponent<engine::Text>()->text, "Defeat");
    EXPECT_EQ(Element("BoxRewards/BoxGem/TxGem").GetComponent<engine::Text>()->text, "3");
    EXPECT_FALSE(Element("BtClaim").activeSelf());
    EXPECT_FLOAT_EQ(Arrow().anchoredPosition.x, PEndBattleCtr::kArrowRestX);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(Arrow().anchoredPosition.x, PEndBattleCtr::kArrowRestX) << "the arrow rests";

    const double before = Gold();
    engine::Audio::recorder()->ClearPlays();
    Tap(Element("BtHome"));
    EXPECT_TRUE(AtHome());
    Seconds(kLandSeconds);
    EXPECT_EQ(Gold(), before);
    EXPECT_EQ(Plays("goldReward"), 0) << "no fly-out";
}

TEST_F(EndOfBattle, AVictoryRollsTheArrowAcrossEveryZone) {
    EndBattle(50);
    EXPECT_EQ(Element("TxTitle").GetComponent<engine::Text>()->text, "Victory!");
    EXPECT_TRUE(Element("BtClaim").activeSelf());
    EXPECT_FALSE(Element("BtClaim/IconAd").activeSelf()) << "no video mark for a player without advertisements";
    bool seen[4] = {};
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        const float x = Arrow().anchoredPosition.x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        seen[PEndBattleCtr::ZoneOf(x)] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
    EXPECT_LE(lo, -PEndBattleCtr::kArrowTurn);
    EXPECT_GE(hi, PEndBattleCtr::kArrowTurn);
    EXPECT_GE(lo, -PEndBattleCtr::kArrowEnd);
    EXPECT_LE(hi, PEndBattleCtr::kArrowEnd);
}

TEST_F(EndOfBattle, TheZonePaidIsTheOneTheArrowRestsOnAfterItsLastMove) {
    EndBattle(100);
    Arrow().anchoredPosition.x = -240;  // the roll's last step saw zone 0
    Frames(1);
    // Just short of zone 2, heading right: the claim's last move carries it over.
    Arrow().anchoredPosition.x = 57.5f;
    PEndBattleCtr::_isLeft = false;
    PEndBattleCtr::_posArrow.x = PEndBattleCtr::kArrowEnd;
    PEndBattleCtr::_speed = 1.0f;
    const double before = Gold();
    Tap(Element("BtClaim"));
    const float rest = Arrow().anchoredPosition.x;
    EXPECT_GT(rest, 58.0f);
    EXPECT_EQ(PEndBattleCtr::_nPick, PEndBattleCtr::ZoneOf(rest));
    Frames(10);
    EXPECT_FLOAT_EQ(Arrow().anchoredPosition.x, rest) << "the arrow stays where it stopped";
    Seconds(kPaySeconds + kLandSeconds);
    EXPECT_DOUBLE_EQ(Gold(), before + 150);
}

TEST_F(EndOfBattle, PressesAreTakenOnlyOnceTheScreenIsFullyOpenAndOnlyOnce) {
    MainGamesCtr::PlayBattle();
    DTCtr::GD.Gold.SetGoldTemp(40);
    MainGamesCtr::SetVictory();
    Frames(3);  // opening
    ASSERT_TRUE(End().act());
    ASSERT_FALSE(End().IsFullyOpen());
    const double before = Gold();
    Tap(Element("BtClaim"));
    Tap(Element("BtHome"));
    TapAt(kBackground);
    EXPECT_FALSE(PEndBattleCtr::_isLockClick);
    EXPECT_FALSE(AtHome()) << "nothing was taken during the opening";

    Seconds(kOpenSeconds);
    ASSERT_TRUE(End().IsFullyOpen());
    Tap(Element("BtHome"));
    EXPECT_TRUE(AtHome());
    Tap(Element("BtHome"));  // the screen is closing: the second press does nothing
    Tap(Element("BtClaim"));
    Seconds(kLandSeconds);
    EXPECT_DOUBLE_EQ(Gold(), before + 40) << "the collected gold, once";

    // A claim pressed twice pays once too.
    EndBattle(40);
    const double before2 = Gold();
    ClaimAt(-30);
    Tap(Element("BtClaim"));
    Tap(Element("BtHome"));
    Seconds(kPaySeconds + kLandSeconds);
    EXPECT_DOUBLE_EQ(Gold(), before2 + 48);
}

TEST_F(EndOfBattle, BackingOutGoesHomeWithTheCollectedGold) {
    EndBattle(60);
    EXPECT_FALSE(Element("BtClose").activeSelf()) << "the home button is the way out";
    const double before = Gold();
    TapAt(kBackground);
    EXPECT_TRUE(AtHome());
    Seconds(kLandSeconds);
    EXPECT_DOUBLE_EQ(Gold(), before + 60);
}

TEST_F(EndOfBattle, GoldStillFlyingIsCreditedWhenTheGameQuits) {
    EndBattle(100);
    const double before = Gold();
    ClaimAt(128);
    Seconds(kPaySeconds);
    ASSERT_GT(obFlysCtr::CountInFlight(), 0) << "the pieces are on their way";
    ASSERT_LT(Gold(), before + 150);
    MCtr::OnApplicationQuit();
    EXPECT_EQ(obFlysCtr::CountInFlight(), 0);
    EXPECT_DOUBLE_EQ(Gold(), before + 150);

    // The saved file holds it: a fresh load of the player data reads the same balance.
    const double saved = Gold();
    DTCtr::GD.Gold.GoldValue = 0;
    DTCtr::LoadLocalData();
    EXPECT_DOUBLE_EQ(DTCtr::GD.Gold.GoldValue, saved);
}

TEST_F(EndOfBattle, AClaimPressedJustBeforeLeavingIsPaidBeforeTheSave) {
    EndBattle(100);
    const double before = Gold();
    ClaimAt(-30);
    ASSERT_EQ(obFlysCtr::CountInFlight(), 0) << "the half second after the claim";
    MCtr::CallWhenOut();  // the app goes to the background, and may be ended there
    EXPECT_DOUBLE_EQ(Gold(), before + 120);
    EXPECT_TRUE(AtHome());
    Seconds(kPaySeconds + kLandSeconds);
    EXPECT_DOUBLE_EQ(Gold(), before + 120) << "paid once";
}

TEST_F(EndOfBattle, OpeningTheScreenClosesThePopupsStillUp) {
    MainGamesCtr::PlayBattle();
    PConfirmCtr::Show(true, 0);
    Seconds(kOpenSeconds);
    ASSERT_TRUE(PConfirmCtr::ins()->IsFullyOpen());
    PCtr::Show(true);
    Frames(5);  // still opening
    ASSERT_TRUE(PCtr::ins()->act());
    MainGamesCtr::SetVictory();
    Frames(1);
    EXPECT_FALSE(PConfirmCtr::ins()->IsFullyOpen()) << "an open popup starts closing at once";
    EXPECT_TRUE(PCtr::ins()->act());
    Seconds(kOpenSeconds + 0.7);
    EXPECT_FALSE(PConfirmCtr::ins()->act());
    EXPECT_FALSE(PCtr::ins()->act()) << "one still opening closes once its opening finished";
    EXPECT_TRUE(End().IsFullyOpen());
}

// ---- a player who is shown advertisements -------------------------------------------

class EndOfBattleWithAds : public EndOfBattle {
protected:
    void SetUp() override {
        EndOfBattle::SetUp();
        auto fake = std::make_unique<testing_support::FakeAdService>();
        ads = fake.get();
        AdService::Install(std::move(fake));
    }
    testing_support::FakeAdService* ads = nullptr;
};

TEST_F(EndOfBattleWithAds, TheTopZoneOffersItsGoldForAVideo) {
    EndBattle(100);
    EXPECT_TRUE(Element("BtClaim/IconAd").activeSelf());
    const double before = Gold();
    ClaimAt(280);
    Seconds(kPaySeconds);
    ASSERT_TRUE(Notice().act());
    EXPECT_FALSE(AtHome()) << "the notice waits for the player's choice";
    Seconds(kOpenSeconds);
    EXPECT_EQ(NoticeElement("BoxGold/TxGold").GetComponent<engine::Text>()->text, "250");

    ads->videoReady = false;
    Tap(NoticeElement("BtWatchAd"));
    EXPECT_TRUE(ads->shown.empty()) << "no video ready, nothing shown";
    ads->videoReady = true;
    Tap(NoticeElement("BtWatchAd"));
    ASSERT_EQ(ads->shown, std::vector<int>{PEndBattleNoticeAd::kVideoType});
    Tap(NoticeElement("BtWatchAd"));
    EXPECT_EQ(ads->shown.size(), 1u) << "locked while the video runs";
    AdService::ReportClosed();  // closed before its end: no reward, the player may try again
    EXPECT_EQ(Gold(), before);
    Tap(NoticeElement("BtWatchAd"));
    EXPECT_EQ(ads->shown.size(), 2u);
    AdService::ReportReward(PEndBattleNoticeAd::kVideoType);
    AdService::ReportReward(PEndBattleNoticeAd::kVideoType);  // a second report pays nothing more
    AdService::ReportClosed();
    EXPECT_TRUE(AtHome());
    Seconds(kLandSeconds);
    EXPECT_DOUBLE_EQ(Gold(), before + 250);
}

TEST_F(EndOfBattleWithAds, TheNoticesWaysHomePayTheCollectedGold) {
    for (bool viaBackground : {false, true}) {
        SCOPED_TRACE(viaBackground ? "backing out" : "home button");
        EndBattle(100);
        const double before = Gold();
        ClaimAt(280);
        Seconds(kPaySeconds + kOpenSeconds);
        ASSERT_TRUE(Notice().IsFullyOpen());
        if (viaBackground) TapAt(kBackground);
        else Tap(NoticeElement("BtHome"));
        EXPECT_TRUE(AtHome());
        AdService::ReportReward(PEndBattleNoticeAd::kVideoType);  // too late: paid already
        Seconds(kLandSeconds);
        EXPECT_DOUBLE_EQ(Gold(), before + 100);
    }
}

TEST_F(EndOfBattleWithAds, APlayerWhoOwnsTheNoAdsPackGetsTheTopZoneAtOnce) {
    DTCtr::GD.StorePage.UnstoppablePack.IsUnlock = true;
    EndBattle(100);
    EXPECT_FALSE(Element("BtClaim/IconAd").activeSelf());
    const double before = Gold();
    ClaimAt(280);
    Seconds(kPaySeconds);
    EXPECT_FALSE(Notice().act());
    Seconds(kLandSeconds);
    EXPECT_DOUBLE_EQ(Gold(), before + 250);
}

}  // namespace
