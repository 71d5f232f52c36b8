// The guides of a new player on the headless game: the guided first battle's hands and
// pauses, a lost guided battle fought again, and the home guides that frame one control
// at a time and let no other touch through.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/chars/player_ctr.h"
#include "battle/main_games_ctr.h"
#include "core/dt_ctr.h"
#include "core/localization_ctr.h"
#include "core/m_ctr.h"
#include "data/data_hooks.h"
#include "engine/app_folder.h"
#include "engine/world.h"
#include "game/g_ctr.h"
#include "data/game_enums.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"
#include "scene/battle_scene.h"
#include "scene/main_ui_scene.h"
#include "scene/play/play_steps.h"
#include "scene/scene_file.h"
#include "support/game_world.h"
#include "support/ui_pointer.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/box_stage_bars.h"
#include "ui/battle/button_skill_manager.h"
#include "ui/battle/p_end_battle_ctr.h"
#include "ui/battle/p_recruit_ctr.h"
#include "ui/battle/tab_manager.h"
#include "ui/battle/ui_bottom.h"
#include "ui/battle/ui_ctr.h"
#include "ui/battle/ui_top.h"
#include "ui/popups/popup.h"
#include "ui/feedback/ob_flys_ctr.h"
#include "ui/tutorials/box_tutorials_new.h"

namespace {

using engine::GameObject;
using engine::Vec2;

class Tutorials : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        testing_support::LoadShippedConfig();
        testing_support::LoadShippedTexts();
        MCtr::isPlayGame = true;
        engine::Canvas::SetScreenSize({1080, 1920});
        GameObject::Create("Audio")->AddComponent<AudioCtr>();
        scene::BuildBattleScene();
        ui = scene::BuildMainUi([] { MainGamesCtr::PlayBattle(); });
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        GameWorld::TearDown();
    }
    /// The game's start as GCtr::StartGame runs it, with these guides still to come.
    void StartGame(bool firstGame, bool knight = true, bool army = true, bool store = true) {
        DTCtr::GD.Tutorial.ActFirstGame = {firstGame, knight, army, store};
        MainGamesCtr::Ini();
        UiCtr::Ini();
        DTCtr::GD.Tutorial.Ini();
        BoxTutorialsNew::Ini();
        Frames(2);
    }

    static GameObject& Tut(const std::string& path) {
        return scene::Require(BoxTutorialsNew::ins()->gameObject(), path);
    }
    static bool HandShown(int i) { return Tut("HandsInGame/HandAct" + std::to_string(i)).activeSelf(); }
    static std::vector<int> HandsShown() {
        std::vector<int> shown;
        for (int i = 0; i < 4; ++i)
            if (HandShown(i)) shown.push_back(i);
        return shown;
    }
    static bool OverlayUp() { return Tut("BoxAction").activeSelf(); }
    /// The centre of the highlight frame, in canvas units.
    static Vec2 FrameAt() { return Tut("BoxAction/HightLight").GetComponent<engine::RectTransform>()->anchoredPosition; }
    static Vec2 CentreOf(GameObject& o) { return testing_support::CentreOf(o); }
    void Tap(GameObject& o) { testing_support::Tap(o); }
    /// Whether the frame sits on `o` (screen and canvas units agree on a 1080 x 1920 screen).
    static bool Framed(GameObject& o) {
        const Vec2 f = FrameAt();
        const Vec2 c = CentreOf(o);
        return std::abs(f.x - c.x) < 2.0f && std::abs(f.y - c.y) < 2.0f;
    }
    void TapSpawnPoint1() {
        std::vector<engine::PlayElement> buttons;
        scene::CollectMapButtons(buttons);
        for (const auto& b : buttons) {
            if (b.name != "PosSpawnAllies1") continue;
            testing_support::TapAt({b.screenRect.x + b.screenRect.w / 2, b.screenRect.y + b.screenRect.h / 2});
            return;
        }
        ADD_FAILURE() << "PosSpawnAllies1 is not on the battlefield";
    }
    GameObject& Recruit(const std::string& name) {
        return *tutorials::FindActiveDeep(scene::Require(*ui.popupCanvas, "PopupRecruit"), name);
    }
    GameObject& Joystick() { return UiCtr::UiBottom().joystick()->base->gameObject(); }
    GameObject& TabButton(const char* tab) {
        return *tutorials::FindActiveDeep(scene::Require(*ui.gameCanvas, "TabBar"), tab);
    }
    GameObject* InPage(const char* page, const char* name) {
        return tutorials::FindActiveDeep(scene::Require(*ui.gameCanvas, std::string("Pages/") + page), name);
    }
    static PosSpawnAlliesManager& SpawnPoint1() { return MainGamesCtr::MapManager()._stageCurrent()->_PosSpawnAllies()[0]; }
    static bool AnyDoorOpen() {
        for (auto& door : MainGamesCtr::MapManager()._stageCurrent()->_posSpawnEnemies)
            if (door.isOpenDoor()) return true;
        return false;
    }
    static int Wave() { return DTCtr::GD.BattlePage.Stages.GetWaveCurrent(); }
    /// Plays game frames (at most `seconds` of game or real time) until `done` holds.
    template <class F>
    static bool PlayUntil(F done, double seconds) {
        const int frames = static_cast<int>(seconds * engine::Time::kTargetFrameRate);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    /// The recruit steps of the guided battle: the spawn point, the framed buy button,
    /// the framed close button.
    void PlayRecruitSteps() {
        TapSpawnPoint1();
        ASSERT_TRUE(PlayUntil([] { return OverlayUp(); }, 2.0)) << "the recruit popup's first step";
        Tap(Recruit("BtBuy"));
        ASSERT_TRUE(PlayUntil([&] { return OverlayUp() && Framed(Recruit("BtClose")); }, 2.0));
        Tap(Recruit("BtClose"));
        Frames(2);
    }

    /// The end-of-battle screen's way home, once it takes presses.
    void GoHomeFromTheEndScreen() {
        Seconds(POPUP::kOpenFadeSeconds + 0.2);
        Tap(scene::Require(PEndBattleCtr::ins()->gameObject(), "Box/BtHome"));
        Seconds(POPUP::kCloseFadeSeconds + 0.2);
        ASSERT_FALSE(MainGamesCtr::_battleIsPlay);
    }
    /// The pages whose conditions hold open, as the game's start opens them.
    static void GCtrUnlocks() { GCtr::CheckUnlockFunctions(false); }

    scene::MainUi ui;
};

TEST_F(Tutorials, TheGuidedFirstBattlePlaysItsHandsInOrder) {
    StartGame(true);
    // The battle stands with the hand at the joystick; nobody can recruit yet and no
    // wave comes.
    ASSERT_TRUE(MainGamesCtr::_battleIsPlay);
    EXPECT_EQ(HandsShown(), std::vector<int>{0});
    EXPECT_FALSE(SpawnPoint1().isEnabled());
    EXPECT_FALSE(UiCtr::UiTop().btSetting()->gameObject().activeSelf());
    EXPECT_FALSE(UiCtr::UiTop().StageBars()._box->activeSelf());
    Seconds(8);
    EXPECT_FALSE(AnyDoorOpen()) << "the waves wait for the guide";

    Tap(Joystick());
    EXPECT_EQ(HandsShown(), std::vector<int>{1});
    EXPECT_TRUE(SpawnPoint1().isEnabled());

    TapSpawnPoint1();
    EXPECT_TRUE(HandsShown().empty());
    ASSERT_TRUE(PlayUntil([] { return OverlayUp(); }, 2.0));
    EXPECT_TRUE(Framed(Recruit("BtBuy")));
    // The overlay lets nothing but the framed control through: the close button stays
    // unpressed.
    Tap(Recruit("BtClose"));
    Seconds(1);
    EXPECT_TRUE(PRecruitCtr::ins()->isOpen());
    Tap(Recruit("BtBuy"));
    ASSERT_TRUE(PlayUntil([&] { return Framed(Recruit("BtClose")); }, 2.0));
    EXPECT_FALSE(AnyDoorOpen());
    Tap(Recruit("BtClose"));
    Frames(2);
    EXPECT_FALSE(OverlayUp());
    EXPECT_TRUE(UiCtr::UiTop().StageBars()._box->activeSelf()) << "the stage bar comes with the first wave";
    EXPECT_TRUE(PlayUntil([] { return AnyDoorOpen(); }, 12.0)) << "wave 1 starts";

    // The knight's first hit pauses the game until the skill is used.
    ASSERT_TRUE(PlayUntil([] { return engine::Time::timeScale() == 0.0f; }, 120.0)) << "the knight never hit";
    EXPECT_EQ(HandsShown(), std::vector<int>{2});
    EXPECT_TRUE(UiCtr::UiBottom().BtSkill().isShown());
    EXPECT_TRUE(UiCtr::UiBottom().joystick()->IsLocked());
    Frames(30);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the pause waits for the skill";
    Tap(*UiCtr::UiBottom().BtSkill()._boxButton);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(UiCtr::UiBottom().joystick()->IsLocked());
    EXPECT_TRUE(DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame) << "the rally step is still to come";

    // Two seconds of game time into the next wave: the rally step.
    const int wave = Wave();
    ASSERT_TRUE(PlayUntil([&] { return Wave() > wave || !MainGamesCtr::_battleIsPlay; }, 600.0));
    ASSERT_TRUE(MainGamesCtr::_battleIsPlay) << "the guided battle was lost in wave " << wave + 1;
    const double waveBegan = engine::Time::time();
    ASSERT_TRUE(PlayUntil([] { return engine::Time::timeScale() == 0.0f; }, 5.0));
    EXPECT_NEAR(engine::Time::time() - waveBegan, 2.0, 0.05);
    EXPECT_EQ(HandsShown(), std::vector<int>{3});
    EXPECT_TRUE(UiCtr::UiBottom().BtRally().isShown());
    Tap(UiCtr::UiBottom().BtRally()._bt->gameObject());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(HandsShown().empty());
    EXPECT_FALSE(DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame) << "the guided battle is over";
    EXPECT_TRUE(UiCtr::UiTop().btSetting()->gameObject().activeSelf()) << "the settings button comes last";
}

TEST_F(Tutorials, ALostGuidedBattleIsGuidedAgainSoItsWavesCome) {
    StartGame(true);
    Tap(Joystick());
    MainGamesCtr::CheckSetDefeat(true);  // lost before the recruit step
    GoHomeFromTheEndScreen();
    EXPECT_FALSE(OverlayUp()) << "no home guide while the first battle is still to be won";
    EXPECT_TRUE(DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame);

    MainGamesCtr::PlayBattle();  // the fight button
    ASSERT_TRUE(MainGamesCtr::_battleIsPlay);
    Frames(2);
    EXPECT_EQ(HandsShown(), std::vector<int>{0}) << "the guide starts over";
    EXPECT_FALSE(SpawnPoint1().isEnabled());
    Tap(Joystick());
    ASSERT_TRUE(SpawnPoint1().isEnabled());
    PlayRecruitSteps();
    EXPECT_TRUE(PlayUntil([] { return !MainGamesCtr::_charManager()._enemiesLifes.empty(); }, 15.0))
        << "the second guided battle spawns its enemies";
}

TEST_F(Tutorials, TheDelayedRallyStepDiesWithItsBattle) {
    StartGame(true);
    DataHooks::showHandAct(5, 2.0f);  // a wave began
    MainGamesCtr::CheckSetDefeat(true);
    GoHomeFromTheEndScreen();
    Seconds(3);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the home screen is not paused";
    EXPECT_TRUE(HandsShown().empty());
}

TEST_F(Tutorials, EachHandActRunsOnceAndTheSkillCanEndTheGuideBeforeTheDelayedRally) {
    StartGame(true);
    DataHooks::showHandAct(5, 2.0f);
    Seconds(1);
    DataHooks::showHandAct(5, 2.0f);  // the next wave: asked once only
    Seconds(1.1);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f) << "two seconds after the first request";
    EXPECT_EQ(HandsShown(), std::vector<int>{3});
    Tap(UiCtr::UiBottom().BtRally()._bt->gameObject());
    Seconds(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "no second rally pause";

    // The guided battle ends at the skill when both pauses were asked, even with the
    // rally's delay still running; the delayed call then does nothing.
    DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame = true;
    MainGamesCtr::PlayBattle();  // a new guided battle: its hands start over
    Frames(2);
    DataHooks::showHandAct(3, 0.0f);
    DataHooks::showHandAct(5, 2.0f);
    DataHooks::showHandAct(4, 0.0f);
    EXPECT_FALSE(DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Seconds(3);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(HandsShown().empty());
    DataHooks::showHandAct(-1, 0.0f);
    EXPECT_TRUE(HandsShown().empty());
}

TEST_F(Tutorials, HomeGuidesFrameOneControlAtATimeAndRunInOrder) {
    auto& heroes = DTCtr::GD.KnightPage.HeroManager;
    heroes.GetHero(0)->Level.Level = 20;  // the army and store pages open for this knight
    GCtrUnlocks();
    StartGame(false);
    ASSERT_TRUE(PlayUntil([] { return OverlayUp(); }, 1.0)) << "the knight guide at the start of the game";
    EXPECT_TRUE(Framed(TabButton("TabKnight")));
    const size_t listeners = TabButton("TabKnight").GetComponent<engine::Button>()->onClick.size();

    // Only the framed control takes the touch.
    Tap(TabButton("TabArmy"));
    EXPECT_EQ(UiCtr::TabManager().tabType(), TabType::BattleTab);
    Tap(TabButton("TabKnight"));
    EXPECT_EQ(UiCtr::TabManager().tabType(), TabType::KnightTab);
    EXPECT_EQ(TabButton("TabKnight").GetComponent<engine::Button>()->onClick.size(), listeners - 1)
        << "the step's listener goes with its press";

    auto* hero = heroes.GetHeroCurrent();
    const float cost = hero->Attack.GetGoldCostToUpgrade();
    EXPECT_DOUBLE_EQ(DTCtr::GD.Gold.GetValueGold(), cost) << "the guide pays for the upgrade it shows";
    ASSERT_TRUE(PlayUntil([&] { return OverlayUp() && InPage("Knight", "BtUpgradeAttack"); }, 2.0));
    GameObject& upgrade = *InPage("Knight", "BtUpgradeAttack");
    ASSERT_TRUE(PlayUntil([&] { return Framed(upgrade); }, 1.0));
    const int level = hero->Attack.Level;
    Tap(upgrade);
    EXPECT_EQ(hero->Attack.Level, level + 1);
    EXPECT_FALSE(DTCtr::GD.Tutorial.ActFirstGame.TutUpgradeKnight);

    // The army guide follows at once, its conditions holding.
    ASSERT_TRUE(PlayUntil([&] { return OverlayUp() && Framed(TabButton("TabArmy")); }, 1.0));
    Tap(TabButton("TabArmy"));
    ASSERT_TRUE(PlayUntil([&] { return OverlayUp() && InPage("Army", "BtDmgSwordsman"); }, 2.0));
    GameObject& swordsman = *InPage("Army", "BtDmgSwordsman");
    ASSERT_TRUE(PlayUntil([&] { return Framed(swordsman); }, 1.0));
    auto& unit = *DTCtr::GD.ArmyPage.ArmyManager.GetArmy(static_cast<int>(ArmyType::Swordman));
    EXPECT_DOUBLE_EQ(DTCtr::GD.Gold.GetValueGold(), unit.Attack.GetGoldCostToUpgrade());
    const int unitLevel = unit.Attack.Level;
    Tap(swordsman);
    EXPECT_EQ(unit.Attack.Level, unitLevel + 1) << "the press upgrades as it does without the guide";
    EXPECT_FALSE(DTCtr::GD.Tutorial.ActFirstGame.TutArmyUnlock);
    EXPECT_TRUE(PlayUntil([&] { return OverlayUp() && Framed(TabButton("TabStore")); }, 1.0)) << "then the store guide";
}

TEST_F(Tutorials, AGuideStartedAgainTopsTheGoldUpToTheCostOnly) {
    struct Case {
        double goldBefore;  ///< as a fraction of the upgrade's cost
        double goldAfter;
    };
    // A player who quit after the gold came keeps it and gets nothing more.
    const Case cases[] = {{0.0, 1.0}, {0.4, 1.0}, {1.0, 1.0}, {3.0, 3.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("gold before " + std::to_string(c.goldBefore) + " x the cost");
        auto* hero = DTCtr::GD.KnightPage.HeroManager.GetHeroCurrent();
        const double cost = hero->Attack.GetGoldCostToUpgrade();
        auto& gold = DTCtr::GD.Gold;
        gold.SetGold(static_cast<float>(std::nearbyint(c.goldBefore * cost) - gold.GetValueGold()));
        if (!BoxTutorialsNew::ins()->_TutActInPopup().IsRunning()) StartGame(false);
        ASSERT_TRUE(PlayUntil([&] { return OverlayUp() && Framed(TabButton("TabKnight")); }, 1.0));
        Tap(TabButton("TabKnight"));
        EXPECT_DOUBLE_EQ(gold.GetValueGold(), std::nearbyint(c.goldAfter * cost));
        // Left half done, as by a quit: the flag stays set, and the next request (the
        // next start of the game) begins the guide again from its first step.
        BoxTutorialsNew::_TutActInPopup().EndDelayCallAct();
        UiCtr::TabManager().BtSetChangeTab(TabType::BattleTab);
        Frames(2);
    }

    // Gold still flying to the bar (the end of a battle's pay) counts as the player's.
    auto& gold = DTCtr::GD.Gold;
    const double cost = DTCtr::GD.KnightPage.HeroManager.GetHeroCurrent()->Attack.GetGoldCostToUpgrade();
    gold.SetGold(static_cast<float>(-gold.GetValueGold()));
    GCtr::FlyToBar(ResourceOfGameType::Gold, static_cast<int>(cost), {0, 0}, false);
    ASSERT_GT(obFlysCtr::CountInFlight(), 0);
    ASSERT_TRUE(PlayUntil([&] { return OverlayUp() && Framed(TabButton("TabKnight")); }, 1.0));
    Tap(TabButton("TabKnight"));
    Seconds(2);
    EXPECT_DOUBLE_EQ(gold.GetValueGold(), cost) << "the pieces pay for it; the guide adds nothing";
}

TEST_F(Tutorials, TheStoreGuideFramesTheFreeGemsButtonOnceTheStoreIsOpen) {
    DTCtr::GD.KnightPage.HeroManager.GetHero(0)->Level.Level = 20;
    GCtrUnlocks();
    StartGame(false, false, false, true);
    ASSERT_TRUE(PlayUntil([&] { return OverlayUp() && Framed(TabButton("TabStore")); }, 1.0));
    Tap(TabButton("TabStore"));
    ASSERT_EQ(UiCtr::TabManager().tabType(), TabType::StoreTab);

    // The store page slides in; then its free-gems button is framed.
    GameObject* found = tutorials::FindActiveDeep(scene::Require(*ui.gameCanvas, "Pages/Store"), "BtFreeGems");
    ASSERT_NE(found, nullptr);
    GameObject& gems = *found;
    ASSERT_TRUE(PlayUntil([&] { return OverlayUp() && Framed(gems); }, 2.0));
    EXPECT_TRUE(DTCtr::GD.Tutorial.ActFirstGame.TutStoreUnlock);
    const double before = DTCtr::GD.Gem.GetValueGem();
    Tap(gems);
    EXPECT_FALSE(DTCtr::GD.Tutorial.ActFirstGame.TutStoreUnlock);
    EXPECT_FALSE(OverlayUp());
    Seconds(3);
    EXPECT_DOUBLE_EQ(DTCtr::GD.Gem.GetValueGem(), before + 5) << "the guide's free gems come without a video";
    Tap(gems);
    Frames(20);
    EXPECT_FALSE(OverlayUp()) << "a control counts once";
}

}  // namespace
