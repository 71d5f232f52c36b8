// The settings popup as the player meets it: opened from the top bar in a battle it stops
// the game and its sounds and offers a retreat; the switches are saved at once and read
// back by the next start; the language arrows stop at the ends; the id is copied with a
// notice of its own; the developer box is a developer's only and asks before it erases.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "battle/chars/player_ctr.h"
#include "battle/main_games_ctr.h"
#include "core/core_hooks.h"
#include "core/dt_ctr.h"
#include "core/localization_ctr.h"
#include "core/m_ctr.h"
#include "engine/app_folder.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_output.h"
#include "engine/device/clipboard.h"
#include "engine/frame_loop.h"
#include "engine/input/input.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"
#include "game/g_ctr.h"
#include "scene/battle_scene.h"
#include "scene/main_ui_scene.h"
#include "scene/scene_file.h"
#include "support/game_world.h"
#include "support/ui_pointer.h"
#include "support/temp_folder.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/p_end_battle_ctr.h"
#include "ui/battle/ui_ctr.h"
#include "ui/battle/ui_top.h"
#include "ui/feedback/quick_noti_on_screen.h"
#include "ui/popups/p_confirm_ctr.h"
#include "ui/popups/p_setting_ctr.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Builds the whole battle scene and main interface, then works the settings popup by tapping it,
// as a player would. OpenFromTheTopBar and CloseByButton wait out the fades, so a test sees the
// popup either fully open or gone. What a tap did is read from shared state: the time scale, the
// saved settings, the audio recorder, the clipboard and the quit request. Config and texts are
// loaded before the interface is built, and the two Ini calls come after it. TearDown resets the
// time scale and the frame loop because they outlive the fixture.
class SettingsPopup : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        // Settings are written to disk by these tests, so the data folder is pointed at a
        // temporary one before anything is loaded or saved.
        engine::AppFolder::SetDataDir(folder_.path());
        testing_support::LoadShippedConfig();
        testing_support::LoadShippedTexts();
        MCtr::isPlayGame = true;
        engine::Canvas::SetScreenSize({1080, 1920});
        audio = GameObject::Create("Audio")->AddComponent<AudioCtr>();
        scene::BuildBattleScene();
        ui = scene::BuildMainUi([] {});
        DTCtr::GD.Tutorial.ActFirstGame = {false, false, false, false};
        MainGamesCtr::Ini();
        UiCtr::Ini();
        Frames(2);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        // The erase test ends with a quit request, which must not carry over into the next test.
        engine::FrameLoop::Reset();
        GameWorld::TearDown();
    }

    static PSettingCtr& Popup() { return *PSettingCtr::ins(); }
    // Paths are relative to the popup's Box, so "BtClose" means "Box/BtClose".
    static GameObject& In(const std::string& path) { return scene::Require(Popup().gameObject(), "Box/" + path); }
    static Vec2 CentreOf(GameObject& o) { return testing_support::CentreOf(o); }
    void Tap(GameObject& o) { testing_support::Tap(o); }
    void OpenFromTheTopBar() {
        Tap(UiCtr::UiTop().btSetting()->gameObject());
        // The extra tenth of a second puts the check past the end of the fade and not on its last
        // frame.
        Seconds(POPUP::kOpenFadeSeconds + 0.1);
        ASSERT_TRUE(Popup().IsFullyOpen());
    }
    void CloseByButton() {
        Tap(In("BtClose"));
        Seconds(POPUP::kCloseFadeSeconds + 0.1);
    }
    static std::string Sprite(GameObject& o) { return o.GetComponent<engine::Image>()->sprite; }
    // The first source of the audio component plays the music. Its mute flag is how the tests see
    // both the pause and the music switch.
    engine::AudioSource* music() { return audio->_AS[0]; }
    // Needs at least one recorded play, since the last element of an empty list is read otherwise.
    static const engine::AudioPlay& LastPlay() { return engine::Audio::recorder()->plays().back(); }

    testing_support::TempFolder folder_{"wavehold-settings"};
    scene::MainUi ui;
    AudioCtr* audio = nullptr;
};

TEST_F(SettingsPopup, InABattleTheGameStandsStillAndFallsSilentUntilItCloses) {
    MainGamesCtr::PlayBattle();
    Seconds(1);
    // Fixes the running speed at a known value, so that the 1.0 expected after closing is the
    // speed from before the pause.
    engine::Time::SetTimeScale(1.0f);
    OpenFromTheTopBar();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The retreat button and the bottom group take turns: a battle shows the first, the home
    // screen the second.
    EXPECT_TRUE(In("BtRetreat").activeSelf());
    EXPECT_FALSE(In("GroupButtom").activeSelf());
    EXPECT_TRUE(music()->mute());

    // The hero stands where he stood, whatever the keys say.
    const engine::Vec3 before = PlayerCtr::ins()->transform().position();
    // The key is held down for half a second of real time. With the time scale at 0 the hero must
    // not move at all.
    engine::Input::InjectKey(SDLK_RIGHT, true);
    Seconds(0.5);
    engine::Input::InjectKey(SDLK_RIGHT, false);
    const engine::Vec3 after = PlayerCtr::ins()->transform().position();
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.y, before.y);
    // A silenced effect is not even recorded, so the length of the list is compared and not a
    // muted flag.
    const size_t sounds = engine::Audio::recorder()->plays().size();
    AudioCtr::Plays(SOUND::click, 1.0f);
    EXPECT_EQ(engine::Audio::recorder()->plays().size(), sounds) << "sound effects are silent too";

    CloseByButton();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(music()->mute());
    AudioCtr::Plays(SOUND::click, 1.0f);
    EXPECT_EQ(LastPlay().clip, "click");
    EXPECT_FALSE(LastPlay().muted);
    EXPECT_TRUE(MainGamesCtr::_battleIsPlay);
}

TEST_F(SettingsPopup, ABackPressDuringTheOpeningLeavesTheBattlePaused) {
    MainGamesCtr::PlayBattle();
    Frames(2);
    Tap(UiCtr::UiTop().btSetting()->gameObject());
    // No wait comes before this tap, which is the point. If the close action ran its side effect
    // while the close itself was dropped, the battle would run on behind an open popup.
    Tap(In("BtClose"));  // still opening: the close is dropped
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the popup stays, and so does the pause";
    Seconds(POPUP::kOpenFadeSeconds + 0.1);
    EXPECT_TRUE(Popup().IsFullyOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    CloseByButton();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SettingsPopup, RetreatEndsTheBattleAsALoss) {
    MainGamesCtr::PlayBattle();
    Frames(2);
    OpenFromTheTopBar();
    // Retreating has to undo the pause as well as end the battle. The time scale is checked at
    // once, before the end screen has had time to appear.
    Tap(In("BtRetreat"));
    EXPECT_FALSE(MainGamesCtr::_battleIsPlay);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Seconds(POPUP::kOpenFadeSeconds + 0.2);
    ASSERT_TRUE(PEndBattleCtr::ins()->act()) << "the end-of-battle screen";
    EXPECT_FALSE(PEndBattleCtr::_isVictory);
}

TEST_F(SettingsPopup, AtHomeTheGroupShowsAndTheRetreatDoesNot) {
    OpenFromTheTopBar();
    EXPECT_FALSE(In("BtRetreat").activeSelf());
    EXPECT_TRUE(In("GroupButtom").activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "nothing to pause at home";
    // The number comes from the build's own version macro, so a new version needs no change here.
    EXPECT_EQ(In("TxVer").GetComponent<engine::Text>()->text, std::string("ver: ") + WAVEHOLD_VERSION);
}

TEST_F(SettingsPopup, TheSwitchesAreSavedAtOnceAndReadBackAtTheNextStart) {
    OpenFromTheTopBar();
    // Each switch is on at first, and a tap shows its new state on the sprite with no wait in
    // between.
    for (const char* row : {"RowMusic/BtMusic", "RowSound/BtSound", "RowVibrate/BtVibrate"}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Sprite(In(row)), "ui/switch_on");
        Tap(In(row));
        EXPECT_EQ(Sprite(In(row)), "ui/switch_off");
    }
    EXPECT_FALSE(DTCtr::GS.IsOnMusic);
    EXPECT_TRUE(music()->mute());
    // The next start reads the file the switches wrote.
    DTCtr::GS = GAME_SETTING{};
    DTCtr::LoadSetting();
    EXPECT_FALSE(DTCtr::GS.IsOnMusic);
    EXPECT_FALSE(DTCtr::GS.IsOnSound);
    EXPECT_FALSE(DTCtr::GS.IsOnVibrate);
    Tap(In("RowMusic/BtMusic"));
    // Puts the wrong value in memory on purpose. Only a file holding the second tap can turn it
    // back to true.
    DTCtr::GS.IsOnMusic = false;
    DTCtr::LoadSetting();
    EXPECT_TRUE(DTCtr::GS.IsOnMusic) << "on again, saved again";
}

TEST_F(SettingsPopup, TheLanguageArrowsStopAtTheEnds) {
    // The language count is given both to the table and to the hook, and the two have to agree for
    // the last language to be number 2.
    LocalizationCtr::numberOfLanguages = 3;
    CoreHooks::languageCount = [] { return 3; };
    struct Case {
        int language;
        std::string left, right;
    };
    // The row for each starting language names the two arrow pictures: the first language greys
    // the left arrow, the last greys the right, the middle one neither.
    const Case cases[] = {{0, "ui/arrow_left_off", "ui/arrow_right"},
                          {1, "ui/arrow_left", "ui/arrow_right"},
                          {2, "ui/arrow_left", "ui/arrow_right_off"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before opening, so the arrows are first drawn for this language.
        DTCtr::GS.IdLanguage = c.language;
        OpenFromTheTopBar();
        GameObject& left = In("GroupButtom/BoxLanguage/BtArrowLeft");
        GameObject& right = In("GroupButtom/BoxLanguage/BtArrowRight");
        EXPECT_EQ(Sprite(left), c.left);
        EXPECT_EQ(Sprite(right), c.right);
        // One step right, then two left. From 0 it goes 1, 0, 0; from 1 it goes 2, 1, 0; from 2 it
        // stays at 2, then 1, 0. Both ends are hit without wrapping round.
        Tap(right);
        EXPECT_EQ(DTCtr::GS.IdLanguage, std::min(c.language + 1, 2)) << "never past the last";
        Tap(left);
        Tap(left);
        EXPECT_EQ(DTCtr::GS.IdLanguage, std::max(std::min(c.language + 1, 2) - 2, 0)) << "never below the first";
        CloseByButton();
    }
}

TEST_F(SettingsPopup, CopyingTheIdPutsItOnTheClipboardAndSaysSo) {
    DTCtr::GS.GS_UserProfile.PlayerId = "7F3A9C21";
    OpenFromTheTopBar();
    EXPECT_EQ(In("GroupButtom/TxId").GetComponent<engine::Text>()->text, "ID: 7F3A9C21");
    Tap(In("GroupButtom/BtGetId"));
    // The label carries the "ID: " prefix, but only the bare id is copied.
    EXPECT_EQ(engine::Clipboard::lastText(), "7F3A9C21");
    // The pointer is read on the next line, so a missing notice must end the test here.
    ASSERT_NE(QuickNotiOnScreen::_notiTemp._txContent, nullptr);
    EXPECT_EQ(QuickNotiOnScreen::_notiTemp._txContent->text, "ID copied");
}

TEST_F(SettingsPopup, TheDeveloperBoxIsADevelopersOnlyAndAsksBeforeItErases) {
    OpenFromTheTopBar();
    // Two taps more than needed still show nothing while the developer flag is off.
    for (int i = 0; i < PSettingCtr::kTapsToShowBoxDev + 2; ++i) Tap(In("BtHidenShowBoxDev"));
    EXPECT_FALSE(In("BoxDev").activeSelf()) << "no developer aids in a player's game";

    GCtr::showTestButton = true;
    // The taps made before the flag was set do not count: the box needs the full number again, and
    // one tap short of it stays hidden.
    for (int i = 0; i < PSettingCtr::kTapsToShowBoxDev - 1; ++i) Tap(In("BtHidenShowBoxDev"));
    EXPECT_FALSE(In("BoxDev").activeSelf());
    Tap(In("BtHidenShowBoxDev"));
    ASSERT_TRUE(In("BoxDev").activeSelf());

    const double gold = DTCtr::GD.Gold.GetValueGold();
    Tap(In("BoxDev/BtHackGold"));
    EXPECT_DOUBLE_EQ(DTCtr::GD.Gold.GetValueGold(), gold + 1000000.0);

    // The erase asks first; "no" leaves everything as it was.
    Tap(In("BoxDev/BtReset"));
    Seconds(POPUP::kOpenFadeSeconds + 0.1);
    ASSERT_TRUE(PConfirmCtr::ins()->IsFullyOpen());
    GameObject& confirm = PConfirmCtr::ins()->gameObject();
    // The dialog can put yes on either side, so the side is read from its layout and the tests tap
    // by meaning. The same question is asked again below, so the value still holds there.
    const bool yesOnLeft = PConfirmCtr::_typeUiBtn != 0;
    Tap(scene::Require(confirm, yesOnLeft ? "Box/BtRight" : "Box/BtLeft"));
    // The answer is acted on once the dialog has closed. Checking any earlier would prove nothing
    // about "no".
    Seconds(POPUP::kCloseFadeSeconds + 0.2);
    EXPECT_FALSE(PSettingCtr::lockTime);
    EXPECT_DOUBLE_EQ(DTCtr::GD.Gold.GetValueGold(), gold + 1000000.0);

    // "Yes": the clock's work stops, the data is erased, and a second later the game quits.
    Tap(In("BoxDev/BtReset"));
    Seconds(POPUP::kOpenFadeSeconds + 0.1);
    Tap(scene::Require(confirm, yesOnLeft ? "Box/BtLeft" : "Box/BtRight"));
    Seconds(POPUP::kCloseFadeSeconds + 0.2);
    EXPECT_TRUE(PSettingCtr::lockTime);
    // The erased gold alone is not enough. Unless saving is held off until the quit, an autosave
    // in the last second could put the old values back on disk.
    EXPECT_TRUE(CoreHooks::isResetUnderWay()) << "no autosave writes the old data back";
    EXPECT_DOUBLE_EQ(DTCtr::GD.Gold.GetValueGold(), 0.0);
    // The quit comes after its own delay, so the wait is built from that constant.
    Seconds(PSettingCtr::kSecondsBeforeQuit + 0.1);
    EXPECT_TRUE(engine::FrameLoop::quitRequested());
}

}  // namespace
