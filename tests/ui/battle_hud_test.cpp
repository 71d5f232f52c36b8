// The battle HUD as a player meets it: the currencies at home and in a battle, the stage
// caption and the wave countdown with its sounds, the living counts, the skill button
// that fires on touch and recharges by the hero's attacks, the rally button, the
// joystick that walks the knight, the hidden log switch and the new player's first
// battle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_hooks.h"
#include "battle/chars/allies_ctr.h"
#include "battle/chars/hero/hero_skill_state.h"
#include "battle/chars/hero/rally_state.h"
#include "battle/chars/player_ctr.h"
#include "battle/main_games_ctr.h"
#include "core/dt_ctr.h"
#include "core/l_ctr.h"
#include "core/m_ctr.h"
#include "data/game_enums.h"
#include "data/game_configs.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_output.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"
#include "util/f_script.h"
#include "game/g_ctr.h"
#include "scene/battle_scene.h"
#include "scene/main_ui_scene.h"
#include "scene/scene_file.h"
#include "support/game_world.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/ui_ctr.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// The fixture works in steps: SetUp builds the scene and the interface, StartGame initialises the
// controllers and Play enters a battle. Tests change the configuration, the hero or the player's
// data between these steps, ahead of the one that has to see the change. StartGame and Play both
// end by clearing the recorded sounds, so the first tick of a countdown is missing from the counts
// of tests that go through Play.
class BattleHud : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        testing_support::LoadShippedConfig();
        // Adjusted after the shipped configuration is loaded, which would otherwise replace these
        // values. The frame counts in the countdown tests rest on the 5 s, which are 300 frames.
        auto& sm = *DTCtr::GC.BattlePage->StageManager;
        sm.CountToStartWave = 5;
        sm.TimeToSpawnEnemy = 1.0f;
        MCtr::isPlayGame = true;
        GameObject::Create("Audio")->AddComponent<AudioCtr>();
        scene::BuildBattleScene();
        ui = scene::BuildMainUi([] {});
    }
    /// The game's start: the battle controller, then the interface.
    void StartGame(bool firstGame = false) {
        // Set ahead of both Ini calls, because a first game enters its battle without a call of
        // Play().
        DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame = firstGame;
        MainGamesCtr::Ini();
        UiCtr::Ini();
        Frames(1);
        engine::Audio::recorder()->ClearPlays();
    }
    void Play(int stageIndex = 0) {
        DTCtr::GD.BattlePage.Stages.StageCurrent = stageIndex;
        MainGamesCtr::PlayBattle();
        engine::Audio::recorder()->ClearPlays();
    }

    // Selects a hero by id. The tests that need a particular one call this before StartGame, so
    // the game starts with that hero in place.
    static void UseHero(int id) {
        auto& heroes = DTCtr::GD.KnightPage.HeroManager;
        heroes.IdHeroUse = id;
        heroes.SetResetHeroSelect();
    }
    GameObject& BottomBar() { return scene::Require(*ui.gameCanvas, "BoxBottom/UiBottom"); }
    GameObject& Top(const std::string& path) { return scene::Require(*ui.gameCanvas, "BoxTop/UiTop/Box/" + path); }
    GameObject& Bottom(const std::string& path) { return scene::Require(*ui.gameCanvas, "BoxBottom/UiBottom/" + path); }
    std::string TextOf(GameObject& o) { return o.GetComponent<engine::Text>()->text; }
    std::string Countdown() { return TextOf(Top("BoxStageBars/BoxCountdown/TxNumber")); }

    static Vec2 CentreOf(GameObject& o) {
        auto node = engine::UiTree::NodeOf(o);
        EXPECT_TRUE(node) << o.name() << " is not on screen";
        if (!node) return {};
        engine::Rect r = node->DrawnBounds();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void Tap(GameObject& o) {
        // Taken once, before the press, so the release lands on the same point even if the press
        // moves or scales the element.
        const Vec2 c = CentreOf(o);
        engine::Input::InjectPointer(0, c, true);
        Frames(1);
        engine::Input::InjectPointer(0, c, false);
        Frames(1);
    }
    static int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine::Audio::recorder()->plays()) n += p.clip == clip;
        return n;
    }
    static bool AnyDoorOpen() {
        for (auto& door : MainGamesCtr::MapManager()._stageCurrent()->_posSpawnEnemies)
            if (door.isOpenDoor()) return true;
        return false;
    }
    static int ArmyUnits() {
        int n = 0;
        // _alliesLifes holds the hero too; he has no AlliesCtr, so looking for that component
        // counts the soldiers alone.
        for (const auto& [id, ob] : MainGamesCtr::_charManager()._alliesLifes) n += ob->GetComponent<AlliesCtr>() != nullptr;
        return n;
    }

    scene::MainUi ui;
};

// ---- the wave countdown ------------------------------------------------------------------

TEST_F(BattleHud, AFiveSecondCountdownTicksFiveTimesAndOpensTheDoorsAtFive) {
    StartGame();
    DTCtr::GD.BattlePage.Stages.StageCurrent = 0;
    // Called directly and not through Play(), which would clear the tick of 05s from the record.
    MainGamesCtr::PlayBattle();  // the countdown starts with the first wave
    EXPECT_EQ(Countdown(), "05s");
    EXPECT_EQ(Plays("counting"), 1);
    std::vector<std::string> shown{Countdown()};
    for (int s = 1; s < 5; ++s) {
        Frames(60);
        shown.push_back(Countdown());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"05s", "04s", "03s", "02s", "01s"}));
    // 240 frames have passed; 58 more make 298, two short of the 300 that five seconds take. The
    // four frames below then cross that limit, to 302.
    Frames(58);  // 4.97 s
    EXPECT_FALSE(AnyDoorOpen());
    EXPECT_EQ(Plays("startBattle"), 0);
    Frames(4);  // 5.03 s
    EXPECT_TRUE(AnyDoorOpen());
    // The five ticks belong to 05s down to 01s; reaching zero plays startBattle instead of a
    // sixth.
    EXPECT_EQ(Plays("counting"), 5);
    EXPECT_EQ(Plays("startBattle"), 1);
    EXPECT_FALSE(Top("BoxStageBars/BoxCountdown").activeSelf()) << "the countdown box hides at zero";
    Frames(120);
    EXPECT_EQ(Plays("startBattle"), 1);
}

TEST_F(BattleHud, APauseHoldsTheNumberAndCountingGoesOnFromItAfterwards) {
    StartGame();
    Play();
    Frames(150);  // 2.5 s
    // The pause falls in the middle of 03s. The 300 frames that follow would be enough for the
    // whole countdown, so an unchanged number shows that it is really held.
    UiCtr::UiTop().StageBars().SetPauseCountdown(true);
    Frames(300);
    EXPECT_EQ(Countdown(), "03s");
    EXPECT_FALSE(AnyDoorOpen());
    EXPECT_EQ(Plays("counting"), 2) << "04s and 03s ticked before the pause";
    UiCtr::UiTop().StageBars().SetPauseCountdown(false);
    Frames(60);
    EXPECT_EQ(Countdown(), "02s");
    // 03s stands for three seconds at most, which are 180 frames. 60 + 125 = 185 are past them
    // whether or not the half second before the pause still counts.
    Frames(125);
    EXPECT_TRUE(AnyDoorOpen());
}

TEST_F(BattleHud, StartingTheCountdownAgainEndsTheOneRunning) {
    StartGame();
    Play();
    Frames(150);
    // The new countdown takes its own 300 frames from here. After 180 of them the first one, had
    // it lived, would be at frame 330 and past its end, while the second still has two seconds to
    // go. After 310 the second is over, and a single startBattle shows that the first did not end
    // as well.
    UiCtr::UiTop().StageBars().SetLoad();  // a second start, 2.5 s in
    EXPECT_EQ(Countdown(), "05s");
    Frames(180);  // 5.5 s: the first would have opened the doors by now
    EXPECT_FALSE(AnyDoorOpen());
    EXPECT_EQ(Plays("startBattle"), 0);
    Frames(130);  // 7.67 s
    EXPECT_TRUE(AnyDoorOpen());
    EXPECT_EQ(Plays("startBattle"), 1);
    EXPECT_EQ(Plays("counting"), 2 + 5) << "04s and 03s of the first, then all five of the second";
}

TEST_F(BattleHud, ACountdownOfOneShowsOneSecondAndOpensTheDoorsAfterIt) {
    // Replaces the fixture's 5 before the game starts. The 58 and 62 frames below lie on either
    // side of one second.
    DTCtr::GC.BattlePage->StageManager->CountToStartWave = 1;
    StartGame();
    Play();
    EXPECT_EQ(Countdown(), "01s");
    Frames(58);
    EXPECT_FALSE(AnyDoorOpen());
    Frames(4);
    EXPECT_TRUE(AnyDoorOpen());
}

TEST_F(BattleHud, DefeatAndTheWayHomeStopTheCountdown) {
    StartGame();
    Play();
    Frames(60);
    MainGamesCtr::CheckSetDefeat(true);  // a retreat
    // One second of five has passed, which leaves 240 frames; 400 would have run the countdown out
    // if the defeat had not stopped it.
    Frames(400);
    EXPECT_FALSE(AnyDoorOpen());
    EXPECT_EQ(Plays("startBattle"), 0);

    Play();
    Frames(60);
    MainGamesCtr::BackToHome();
    Frames(400);
    EXPECT_EQ(Plays("startBattle"), 0);
    EXPECT_FALSE(UiCtr::UiTop().StageBars().isCounting());
}

// ---- the top bar -----------------------------------------------------------------------------

TEST_F(BattleHud, TheCurrenciesShowAtHomeOverThePopupsAndWithTheCoinsInBattleUnderThem) {
    // Written straight into the data before the game starts: the boxes have to pick up their first
    // text without a change being made through the setters.
    DTCtr::GD.Gold.GoldValue = 250;
    DTCtr::GD.Gem.GemValue = 12;
    StartGame();
    auto* bars = Top("ResourceBars").GetComponent<engine::Canvas>();
    auto* setting = Top("BtSetting").GetComponent<engine::Canvas>();
    EXPECT_EQ(TextOf(Top("ResourceBars/BoxGold/Tx")), "250");
    EXPECT_EQ(TextOf(Top("ResourceBars/BoxGem/Tx")), "12");
    EXPECT_FALSE(Top("ResourceBars/BoxCoin").activeSelf());
    EXPECT_FALSE(Top("BoxStageBars").activeSelf());
    EXPECT_FALSE(Top("BoxStatisticalBars").activeSelf());
    // The order decides what is drawn on top: both canvases stand at 5500 at home and drop to 5000
    // for the battle, and they have to return together.
    EXPECT_EQ(bars->sortingOrder, 5500);
    EXPECT_EQ(setting->sortingOrder, 5500);

    Play();
    EXPECT_TRUE(Top("ResourceBars/BoxCoin").activeSelf());
    EXPECT_EQ(TextOf(Top("ResourceBars/BoxCoin/Tx")),
              std::to_string(DTCtr::GC.BattlePage->StageManager->FreeCoinOnBattleStart));
    EXPECT_TRUE(Top("BoxStageBars").activeSelf());
    EXPECT_TRUE(Top("BoxStatisticalBars").activeSelf());
    EXPECT_EQ(bars->sortingOrder, 5000);
    EXPECT_EQ(setting->sortingOrder, 5000);

    MainGamesCtr::BackToHome();
    EXPECT_FALSE(Top("ResourceBars/BoxCoin").activeSelf());
    EXPECT_FALSE(Top("BoxStageBars").activeSelf());
    EXPECT_EQ(bars->sortingOrder, 5500);
    EXPECT_EQ(setting->sortingOrder, 5500);
}

TEST_F(BattleHud, EveryChangeOfACurrencyRewritesItsBoxWithAPop) {
    StartGame();
    Play();
    Frames(60);  // the pops of the battle's start have settled
    GameObject& gold = Top("ResourceBars/BoxGold/Tx");
    GameObject& coin = Top("ResourceBars/BoxCoin/Tx");
    struct Case {
        double gain;
        const char* text;
    };
    // SetGold adds its argument and does not replace the total: 7, then 7 + 993 = 1000 shown as
    // 1K, then 1235567 shown as 1.235M. The last is cut after three decimals, as rounding would
    // give 1.236M.
    for (Case c : {Case{7, "7"}, Case{993, "1K"}, Case{1234567, "1.235M"}}) {
        DTCtr::GD.Gold.SetGold(static_cast<float>(c.gain));
        EXPECT_EQ(TextOf(gold), c.text);
        EXPECT_GT(gold.transform().localScale().x, 1.0f) << "the amount pops as it changes";
        Frames(30);
        EXPECT_FLOAT_EQ(gold.transform().localScale().x, 1.0f);
    }
    // A negative amount spends. The expected text is made from the live value, because the
    // battle's starting coins come from the configuration.
    DTCtr::GD.Coin.SetCoin(-15.0f);
    EXPECT_EQ(TextOf(coin), FScript::FormatNumber(DTCtr::GD.Coin.GetValueCoin()));
    DTCtr::GD.Gem.SetGem(3.0f);
    EXPECT_EQ(TextOf(Top("ResourceBars/BoxGem/Tx")), "3");
}

TEST_F(BattleHud, WhatTheEnemiesDropFliesToItsBoxAndCountsOnArrival) {
    StartGame();
    Play();
    Frames(2);
    // Kept as a base because a battle starts with free coins, whereas the gold is still 0 here.
    const double coins = DTCtr::GD.Coin.GetValueCoin();
    const engine::Vec3 from = PlayerCtr::ins()->transform().position();
    BattleHooks::flyResource(static_cast<int>(ResourceOfGameType::Gold), 7, from);
    BattleHooks::flyResource(static_cast<int>(ResourceOfGameType::Coin), 30, from);
    EXPECT_DOUBLE_EQ(DTCtr::GD.Gold.GetValueGold(), 0.0) << "nothing counts before it arrives";
    EXPECT_DOUBLE_EQ(DTCtr::GD.Coin.GetValueCoin(), coins);
    GameObject* box = UiCtr::UiTop().Resources().GetPosBoxGold();
    ASSERT_NE(box, nullptr);
    // The box belongs to the interface, while the drop flies through the world, so it needs a
    // world point to head for. Comparing heights with the hero tells a target under the box from
    // one left near him.
    GameObject* target = GCtr::FlyTargetOf(box);  // the world point kept under the box
    ASSERT_NE(target, nullptr);
    EXPECT_GT(target->transform().position().y, from.y + 3.0f) << "the gold box stands high on the screen";
    Frames(90);
    EXPECT_DOUBLE_EQ(DTCtr::GD.Gold.GetValueGold(), 7.0);
    EXPECT_DOUBLE_EQ(DTCtr::GD.Coin.GetValueCoin(), coins + 30);
    EXPECT_EQ(TextOf(Top("ResourceBars/BoxGold/Tx")), "7");
}

TEST_F(BattleHud, TheCaptionNamesTheStageAndTheWaveInPlay) {
    StartGame();
    // Stage index 2 is shown as 3, because the caption counts from 1.
    Play(2);
    const std::string first = TextOf(Top("BoxStageBars/Plate/TxStage"));
    EXPECT_EQ(first.substr(first.size() - 4), " 3-1");
    ASSERT_TRUE(DTCtr::GD.BattlePage.Stages.SetNextWave());
    // SetNextWave moves the data on; the caption is read after the wave has been started from it.
    MainGamesCtr::MapManager().SetStartWave();
    const std::string second = TextOf(Top("BoxStageBars/Plate/TxStage"));
    EXPECT_EQ(second.substr(second.size() - 4), " 3-2");
    EXPECT_EQ(first.substr(0, first.size() - 4), second.substr(0, second.size() - 4)) << "the word stays";
}

TEST_F(BattleHud, TheLivingCountsFollowTheRegistries) {
    StartGame();
    Play();
    scene::RecruitUnits(ArmyType::Swordman, 3);
    EXPECT_EQ(TextOf(Top("BoxStatisticalBars/TxAllies")), "4") << "the hero and three swordsmen";
    EXPECT_EQ(TextOf(Top("BoxStatisticalBars/TxEnemies")), "0");
    Frames(60 * 7);  // the doors opened two seconds ago
    const auto& chars = MainGamesCtr::_charManager();
    // The numbers depend on how the fight goes, so the captions are compared with the registries'
    // sizes at this moment. One enemy at least has to be alive, or a caption stuck at 0 could
    // pass.
    ASSERT_GT(chars._enemiesLifes.size(), 0u);
    EXPECT_EQ(TextOf(Top("BoxStatisticalBars/TxEnemies")), std::to_string(chars._enemiesLifes.size()));
    EXPECT_EQ(TextOf(Top("BoxStatisticalBars/TxAllies")), std::to_string(chars._alliesLifes.size()));
}

TEST_F(BattleHud, TheLogSwitchShowsTheViewerOnlyInsideItsWindowOfPresses) {
    GameObject* loading = GameObject::Create("Loading");
    loading->SetActive(false);  // the pipeline does not run
    auto* l = loading->AddComponent<LCtr>();
    l->_reposter = GameObject::Create("Reposter");
    l->_reposter->SetActive(false);
    StartGame();
    std::vector<bool> shown;
    for (int press = 1; press <= 20; ++press) {
        UiCtr::UiTop().BtHidenShowDebug();
        shown.push_back(l->_reposter->activeSelf());
    }
    // The window is half open: the viewer shows from press kLogViewerShowFrom up to the one before
    // kLogViewerHideFrom. Presses count from 1, so press 1 is found at index 0.
    for (int press = 1; press <= 20; ++press)
        EXPECT_EQ(shown[press - 1], press >= UI_TOP::kLogViewerShowFrom && press < UI_TOP::kLogViewerHideFrom)
            << "press " << press;
    Tap(Top("BtHiden"));
    EXPECT_EQ(UiCtr::UiTop().pressesOfLogSwitch(), 21) << "the unmarked button counts taps";
}

// ---- the bottom bar ------------------------------------------------------------------------

TEST_F(BattleHud, TheBottomBarShowsOnlyInBattleAndGoesWithTheHero) {
    StartGame();
    EXPECT_FALSE(BottomBar().activeInHierarchy());
    Play();
    EXPECT_TRUE(Bottom("Joystick").activeInHierarchy());
    EXPECT_TRUE(Bottom("BtRally").activeInHierarchy());
    EXPECT_TRUE(Bottom("BoxSkill").activeInHierarchy());
    // With a soldier alive the hero's death does not end the battle, so the bar's going is owed to
    // the hero and not to a defeat.
    scene::RecruitUnits(ArmyType::Swordman, 1);  // the battle goes on without the hero
    UiCtr::UiBottom().BtRally().BtRally();
    // An ASSERT, since a rally that was not on would let the last check pass without proving
    // anything.
    ASSERT_TRUE(RallyState::IsRarry());
    PlayerCtr::ins()->_lifeManager->SetHit(1e9f);
    Frames(2);
    EXPECT_TRUE(MainGamesCtr::_battleIsPlay);
    EXPECT_FALSE(BottomBar().activeInHierarchy());
    EXPECT_FALSE(RallyState::IsRarry()) << "the hero's death ends the rally";
}

TEST_F(BattleHud, TheSkillFiresOnTouchRechargesByAttacksAndPopsWhenReady) {
    UseHero(0);  // Arthur: no buff, the recharge starts at once
    StartGame();
    Play();
    Frames(2);
    GameObject& button = Bottom("BoxSkill/BtSkill");
    auto* fill = Bottom("BoxSkill/BtSkill/ImgCooldown").GetComponent<engine::Image>();
    // A full image means ready; using the skill empties it to 0.
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
    const Vec2 c = CentreOf(button);
    // Press and release are injected one by one and not with Tap(), which would hide which of the
    // two fires the skill.
    engine::Input::InjectPointer(0, c, true);
    Frames(1);
    EXPECT_TRUE(HeroSkillState::_isUsingSkill) << "the skill fires on the touch, before the release";
    engine::Input::InjectPointer(0, c, false);
    Frames(1);
    EXPECT_FALSE(Bottom("BoxSkill/BtSkill/TxBuff").activeSelf());
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);

    const float needed = HeroSkillState::_coolDownSkill._nCountMax;
    ASSERT_GE(needed, 2.0f);
    Frames(120);  // the skill's own animation is over
    Tap(button);  // pressing again while in use does nothing
    // About 2.1 s into the battle the doors are still shut, so there is no enemy whose fight could
    // add hits to the count.
    EXPECT_FLOAT_EQ(HeroSkillState::_coolDownSkill._nCount, 0.0f);
    // Each counted attack fills 1/needed of the image: if 4 were needed, the loop would see 0.25,
    // 0.5 and 0.75. The last attack stays outside the loop, because it is the one that frees the
    // skill.
    for (int hit = 1; hit < static_cast<int>(needed); ++hit) {
        BattleHooks::countSkillHit();
        EXPECT_FLOAT_EQ(fill->fillAmount, hit / needed);
    }
    EXPECT_TRUE(HeroSkillState::_isUsingSkill);
    BattleHooks::countSkillHit();
    EXPECT_FALSE(HeroSkillState::_isUsingSkill);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
    GameObject& box = Bottom("BoxSkill");
    // The larger scale is there at once, before another frame is stepped; 32 frames, a little over
    // half a second, let it settle.
    EXPECT_FLOAT_EQ(box.transform().localScale().x, 1.2f);
    Frames(32);
    EXPECT_NEAR(box.transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(BattleHud, MirasBuffCountsItsSecondsOnTheButtonThenTheRechargeStarts) {
    UseHero(1);
    StartGame();
    Play();
    Frames(2);
    const float seconds = DTCtr::GD.KnightPage.HeroManager.GetHeroCurrent()->Skill.GetBuffDuration();
    ASSERT_GE(seconds, 2.0f);
    GameObject& text = Bottom("BoxSkill/BtSkill/TxBuff");
    Tap(Bottom("BoxSkill/BtSkill"));
    ASSERT_TRUE(HeroSkillState::_isUsingSkill);
    EXPECT_TRUE(text.activeSelf());
    EXPECT_EQ(TextOf(text), FScript::FormatNumber(seconds) + "s");
    Frames(60);
    EXPECT_EQ(TextOf(text), FScript::FormatNumber(seconds - 1) + "s");
    EXPECT_FALSE(HeroSkillState::_coolDownSkill._isRun) << "no recharge while the buff runs";
    Seconds(seconds);
    EXPECT_FALSE(text.activeSelf());
    EXPECT_TRUE(HeroSkillState::_coolDownSkill._isRun);
    // The recharge goes by attacks and not by time, so the button is still empty although the
    // recharge is running.
    EXPECT_FLOAT_EQ(Bottom("BoxSkill/BtSkill/ImgCooldown").GetComponent<engine::Image>()->fillAmount, 0.0f);
    EXPECT_FALSE(PlayerCtr::ins()->_isBuffSkill) << "the buff ended with its seconds";
}

TEST_F(BattleHud, TheRallyButtonSwitchesTheArmyAndItsLookButNotForAFallenHero) {
    StartGame();
    Play();
    Frames(2);
    GameObject& bt = Bottom("BtRally");
    auto* img = bt.GetComponent<engine::Image>();
    EXPECT_EQ(img->sprite, "hud/rally_free");
    Tap(bt);
    EXPECT_TRUE(RallyState::IsRarry());
    EXPECT_TRUE(BattleHooks::isRallyOn());
    EXPECT_EQ(img->sprite, "hud/rally_on");
    engine::Input::InjectKey(SDL_SCANCODE_R, true);  // the key presses the same switch
    Frames(1);
    engine::Input::InjectKey(SDL_SCANCODE_R, false);
    Frames(1);
    EXPECT_FALSE(RallyState::IsRarry());
    EXPECT_EQ(img->sprite, "hud/rally_free");

    auto pressR = [this] {
        engine::Input::InjectKey(SDL_SCANCODE_R, true);
        Frames(1);
        engine::Input::InjectKey(SDL_SCANCODE_R, false);
        Frames(1);
    };
    // The rally is off at this point. R must leave it so while the button is hidden, and the same
    // key turns it on once the button is back, which shows that the hiding was what stopped it.
    UiCtr::UiBottom().BtRally().SetShow(false);  // kept back, as in the first game
    pressR();
    EXPECT_FALSE(RallyState::IsRarry()) << "the key cannot press a hidden button";
    UiCtr::UiBottom().BtRally().SetShow(true);
    pressR();
    EXPECT_TRUE(RallyState::IsRarry());
    // Switched off again, so that the last check can notice a press that turns it on.
    pressR();

    // A killing hit would take the whole bar away. Clearing the flag alone leaves the button in
    // place, so its own check of the hero is what gets tested.
    PlayerCtr::ins()->_lifeManager->_isLife = false;  // down, while the bar still shows
    UiCtr::UiBottom().BtRally().BtRally();
    EXPECT_FALSE(RallyState::IsRarry());
}

TEST_F(BattleHud, DraggingTheJoystickWalksTheKnightAndLettingGoStopsHim) {
    StartGame();
    Play();
    Frames(2);
    PlayerCtr* hero = PlayerCtr::ins();
    const float x0 = hero->transform().position().x;
    GameObject& base = Bottom("Joystick/Base");
    const Vec2 c = CentreOf(base);
    engine::Input::InjectPointer(0, c, true);
    Frames(1);
    // Five moves of 30 pixels, one per frame, end 150 pixels right of the centre, where the stick
    // has to read more than 0.9.
    for (int i = 1; i <= 5; ++i) {
        engine::Input::InjectPointer(0, {c.x + 30.0f * i, c.y}, true);
        Frames(1);
    }
    Frames(60);
    EXPECT_GT(BattleHooks::readJoystick().x, 0.9f);
    const float x1 = hero->transform().position().x;
    EXPECT_GT(x1, x0 + 0.5f) << "a second pushed right walks the knight right";
    EXPECT_GT(Bottom("Joystick/Base/Handle").GetComponent<engine::RectTransform>()->anchoredPosition.x, 0.0f);
    engine::Input::InjectPointer(0, {c.x + 150.0f, c.y}, false);
    // Three frames let the release take effect before x2 is taken; what he still moves is then
    // measured over half a second.
    Frames(3);
    const float x2 = hero->transform().position().x;
    Frames(30);
    EXPECT_NEAR(hero->transform().position().x, x2, 1e-3f) << "he stops once the finger is off";

    engine::Input::InjectKey(SDL_SCANCODE_A, true);  // the keys steer through the same joystick
    Frames(30);
    engine::Input::InjectKey(SDL_SCANCODE_A, false);
    Frames(1);
    // Measured from x2, where he stood still: half a second of the key has to bring him more than
    // 0.2 to the left.
    EXPECT_LT(hero->transform().position().x, x2 - 0.2f);
}

// ---- the first game ----------------------------------------------------------------------------

TEST_F(BattleHud, ANewPlayersGameOpensOnABattleWithFourSwordsmenAndTheButtonsKeptBack) {
    int tutorials = 0;
    // Set before the game starts, because the call is expected during the start. The replacement
    // counts and shows no tutorial, so the parts checked below are as the game itself leaves them.
    UiCtr::startFirstGameTutorial = [&] { ++tutorials; };
    StartGame(true);
    EXPECT_TRUE(MainGamesCtr::_battleIsPlay);
    EXPECT_EQ(ArmyUnits(), 4);
    EXPECT_EQ(tutorials, 1);
    EXPECT_FALSE(Top("BoxStageBars").activeSelf());
    EXPECT_FALSE(Top("BtSetting").activeSelf());
    EXPECT_FALSE(Bottom("BtRally").activeSelf());
    EXPECT_FALSE(Bottom("BoxSkill").activeSelf());
    EXPECT_TRUE(Bottom("Joystick").activeInHierarchy()) << "the knight can still be steered";
    EXPECT_FALSE(UiCtr::UiTop().StageBars().isCounting()) << "the tutorial starts the first wave";

    // One call brings back the four parts found hidden above; the joystick was not among them.
    UiCtr::SetShowFirstGameParts(true);
    EXPECT_TRUE(Top("BoxStageBars").activeSelf());
    EXPECT_TRUE(Top("BtSetting").activeSelf());
    EXPECT_TRUE(Bottom("BtRally").activeSelf());
    EXPECT_TRUE(Bottom("BoxSkill").activeSelf());
}

}  // namespace
