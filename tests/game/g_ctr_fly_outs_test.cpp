// The game's gains on their way to the top bar: gems the store grants fly to the gem box,
// nothing is credited twice or lost, and leaving the app or saving mid-flight credits
// every share still in the air before the save.

#include <gtest/gtest.h>

#include "battle/battle_hooks.h"
#include "battle/chars/player_ctr.h"
#include "battle/main_games_ctr.h"
#include "core/dt_ctr.h"
#include "core/m_ctr.h"
#include "data/data_hooks.h"
#include "data/game_enums.h"
#include "engine/app_folder.h"
#include "engine/ui/canvas.h"
#include "game/g_ctr.h"
#include "scene/battle_scene.h"
#include "scene/main_ui_scene.h"
#include "support/game_world.h"
#include "support/temp_folder.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/ui_ctr.h"
#include "ui/feedback/ob_flys_ctr.h"

namespace {

class FlyOuts : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        engine::AppFolder::SetDataDir(folder_.path());
        testing_support::LoadShippedConfig();
        MCtr::isPlayGame = true;
        engine::Canvas::SetScreenSize({1080, 1920});
        engine::GameObject::Create("Audio")->AddComponent<AudioCtr>();
        scene::BuildBattleScene();
        ui = scene::BuildMainUi([] {});
        DTCtr::GD.Tutorial.ActFirstGame = {false, false, false, false};
        MainGamesCtr::Ini();
        UiCtr::Ini();
        Frames(2);
    }
    static double Gems() { return DTCtr::GD.Gem.GetValueGem(); }
    static double Gold() { return DTCtr::GD.Gold.GetValueGold(); }

    testing_support::TempFolder folder_{"wavehold-flyouts"};
    scene::MainUi ui;
};

TEST_F(FlyOuts, GemsTheStoreGrantsFlyToTheGemBoxAndCountOnArrival) {
    const double before = Gems();
    DTCtr::GD.StorePage.SetBuyGem(50);
    EXPECT_EQ(obFlysCtr::CountInFlight(), 20);
    EXPECT_DOUBLE_EQ(Gems(), before) << "nothing counts before it arrives";
    Seconds(0.6);
    EXPECT_LT(Gems(), before + 50);
    Seconds(1.0);
    EXPECT_EQ(obFlysCtr::CountInFlight(), 0);
    EXPECT_DOUBLE_EQ(Gems(), before + 50);
}

TEST_F(FlyOuts, LeavingTheAppMidFlightCreditsEveryShareBeforeTheSave) {
    MainGamesCtr::PlayBattle();
    Frames(2);
    const double gold = Gold();
    BattleHooks::flyResource(static_cast<int>(ResourceOfGameType::Gold), 45, PlayerCtr::ins()->transform().position());
    Frames(10);
    ASSERT_GT(obFlysCtr::CountInFlight(), 0);
    MCtr::OnApplicationFocus(false);  // the player switched apps: the game saves
    EXPECT_EQ(obFlysCtr::CountInFlight(), 0);
    EXPECT_DOUBLE_EQ(Gold(), gold + 45);
    // The file holds the gold, and the landed pieces add nothing more.
    Seconds(2);
    EXPECT_DOUBLE_EQ(Gold(), gold + 45);
    DTCtr::GD.Gold.SetGold(-1000000.0f);
    DTCtr::LoadLocalData();
    EXPECT_DOUBLE_EQ(Gold(), gold + 45);
}

TEST_F(FlyOuts, TheAutosaveLandsThePiecesInFlightFirst) {
    const double gems = Gems();
    DTCtr::GD.StorePage.SetBuyGem(7);
    ASSERT_EQ(obFlysCtr::CountInFlight(), 7);
    MCtr::_tickTimeAutoSaveGame = 1;  // long due
    MCtr::SetAutoSaveGame();
    EXPECT_EQ(obFlysCtr::CountInFlight(), 0);
    DTCtr::GD.Gem.SetGem(-1000000.0f);
    DTCtr::LoadLocalData();
    EXPECT_DOUBLE_EQ(Gems(), gems + 7);
}

TEST_F(FlyOuts, WithoutATopBarAGainIsCreditedAtOnce) {
    GCtr::SetFlyTargets(nullptr, nullptr, nullptr);
    const double gold = Gold();
    GCtr::FlyToBar(ResourceOfGameType::Gold, 12, {0, 0}, false);
    EXPECT_EQ(obFlysCtr::CountInFlight(), 0);
    EXPECT_DOUBLE_EQ(Gold(), gold + 12);
}

}  // namespace
