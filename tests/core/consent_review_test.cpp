// The consent question (asked once per device, only an answer counts), the notification
// permission after it, and when the review prompt opens.

#include "core/gdpr_ctr.h"

#include <gtest/gtest.h>

#include "core/analytics_ctr.h"
#include "core/app_review_ctr.h"
#include "core/core_hooks.h"
#include "core/dt_ctr.h"
#include "core/m_ctr.h"
#include "core/save_file.h"
#include "util/f_script.h"
#include "save_fixture.h"
#include "support/manual_device_clock.h"

namespace consent_review_test {

const int64_t kStart = game_ticks::FromCivil(2026, 7, 1, 9, 0, 0);

// Replaces the dialogs and the home screen with counters and a flag. Restart does not reset the
// counters, so a test's expected counts add up over all its starts.
class ConsentTest : public SaveFolderTest {
protected:
    int dialogs = 0;
    int reviews = 0;
    bool homeIdle = true;
    // Optional because the clock is created in SetUp, after the base fixture is ready.
    std::optional<testing_support::ManualDeviceClock> clock;

    void SetUp() override {
        SaveFolderTest::SetUp();
        clock.emplace(kStart);
        engine::GameObject::Create("FScript")->AddComponent<FScript>();
        Restart();
    }
    /// A new start of the game on this device: the settings read back from their file.
    void Restart() {
        // Drops the answers in memory, so whatever is known after this must have come from the
        // settings file.
        GdprCtr::ResetStatics();
        AnalyticsCtr::ResetStatics();
        DTCtr::ResetStatics();
        ASSERT_TRUE(DTCtr::CheckLoadSetting());
        std::string why;
        ASSERT_TRUE(AnalyticsCtr::Start(why));
        CoreHooks::showConsentDialog = [this] { ++dialogs; };
        CoreHooks::showReviewPopup = [this] { ++reviews; };
        CoreHooks::isHomeIdle = [this] { return homeIdle; };
        MCtr::isPlayGame = true;
    }
};

TEST_F(ConsentTest, TheQuestionComesBackUntilAnsweredAndANoIsAnAnswer) {
    homeIdle = false;  // a new player's first battle
    GdprCtr::SetUnlock();
    EXPECT_EQ(dialogs, 0) << "the dialog waits for the home screen";
    homeIdle = true;
    // SetUnlock only marked the question as wanted while the home screen was busy; Poll opens it
    // once the screen is free.
    GdprCtr::Poll();
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(GdprCtr::IsAnswered());

    // Showing the dialog stored nothing, so after the restart the question is still open and the
    // counter goes from 1 to 2.
    Restart();  // the game was killed with the dialog open
    GdprCtr::SetUnlock();
    EXPECT_EQ(dialogs, 2) << "asked again";

    GdprCtr::SetAnswer(false);
    EXPECT_FALSE(AnalyticsCtr::SendingAllowed());
    Restart();
    EXPECT_EQ(DTCtr::GS.Consent.Answer, GdprCtr::kDeclined) << "kept in the settings file";
    EXPECT_EQ(DTCtr::GS.Consent.Version, GdprCtr::kConsentVersion);
    // The hand-driven clock has not moved, so the time of the answer is exactly kStart.
    EXPECT_EQ(DTCtr::GS.Consent.Tick, kStart);
    GdprCtr::SetUnlock();
    EXPECT_EQ(dialogs, 2) << "never asked again";
    EXPECT_FALSE(AnalyticsCtr::SendingAllowed());
}

TEST_F(ConsentTest, AYesLetsAnalyticsOutAndTheNotificationPermissionIsAskedOncePerDevice) {
    GdprCtr::SetUnlock();
    EXPECT_FALSE(AnalyticsCtr::SendingAllowed()) << "nothing before the answer";
    GdprCtr::SetAnswer(true);
    // The yes takes effect in the same call: sending is allowed, the notification permission is
    // requested and the channel is created, with no restart or poll between.
    EXPECT_TRUE(AnalyticsCtr::SendingAllowed());
    EXPECT_TRUE(Logged("permission android.permission.POST_NOTIFICATIONS requested"));
    EXPECT_TRUE(Logged("channel channel_id_0 \"Notification Channel\""));

    Restart();
    // The online copy of the player data replaces the local one; the device's answers
    // are not in it.
    DTCtr::GD = ClientDatas::GameDatas();
    GdprCtr::SetUnlock();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(AnalyticsCtr::SendingAllowed()) << "a yes of an earlier start holds";
    EXPECT_TRUE(DTCtr::GS.IsNotiAsked);
    // Counted just before the direct call, so an equal count afterwards proves that GetPermission
    // itself added no request.
    const int asked = testing_support::CountLogLines("POST_NOTIFICATIONS requested");
    NotiManager_Android::GetPermission();
    EXPECT_EQ(testing_support::CountLogLines("POST_NOTIFICATIONS requested"), asked) << "asked once";
}

TEST_F(ConsentTest, AReviewIsDueAfterAFirstVictoryFromStageTwoAtMostWeekly) {
    // One row of the table: the stage just passed, the history of prompts, and whether a prompt is
    // due.
    struct Case {
        const char* what;
        int stage;
        int64_t askedAgo;  ///< ticks since the last prompt (0: never asked)
        bool saidYes;
        bool due;
    };
    // The two dated rows fix the edge of the week: 6 days is too soon, exactly 7 days is due. The
    // last row shows that a yes ends the prompts for good, whatever the stage.
    const Case cases[] = {
        {"the first stage", 1, 0, false, false},
        {"stage 2, never asked", 2, 0, false, true},
        {"asked six days ago", 3, 6 * game_ticks::kPerDay, false, false},
        {"asked a week ago", 3, 7 * game_ticks::kPerDay, false, true},
        {"said yes", 4, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 0 must stay 0, because it means never asked. Subtracting it from kStart would give
        // kStart, which reads as asked just now.
        DTCtr::GS.TickReviewAsked = c.askedAgo ? kStart - c.askedAgo : 0;
        DTCtr::GD.System.IsReview = c.saidYes;
        EXPECT_EQ(AppReviewCtr::IsDue(c.stage), c.due);
    }
}

TEST_F(ConsentTest, TheReviewPromptOpensASecondAfterTheHomeScreenIsFreeAndStartsTheWeek) {
    DTCtr::GS.TickReviewAsked = 0;
    DTCtr::GD.System.IsReview = false;
    homeIdle = false;  // the end-of-battle screen is up
    // The stage qualifies, but the prompt has to wait as long as the home screen is busy, here for
    // 120 frames.
    AppReviewCtr::OnStagePassed(2);
    Frames(120);
    EXPECT_EQ(reviews, 0);
    homeIdle = true;
    // Gives the waiting prompt a chance to notice the free screen, which is when its second starts
    // to run. After 0.9 s it is still closed, and 0.2 s more takes it past the second.
    Frames(2);
    Seconds(0.9);
    EXPECT_EQ(reviews, 0) << "one second of real time first";
    Seconds(0.2);
    EXPECT_EQ(reviews, 1);
    // The time is stored when the prompt opens, not when it is answered, so the victory of stage 3
    // just below is already within the week.
    EXPECT_EQ(DTCtr::GS.TickReviewAsked, kStart);
    AppReviewCtr::OnStagePassed(3);
    Seconds(2);
    EXPECT_EQ(reviews, 1) << "not again within the week";
}

}  // namespace consent_review_test
