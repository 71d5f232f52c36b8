#pragma once
// The home screen of a started game with the shipped configuration and text table, with
// the battle scene's pools, so that what the pages and popups pay flies to the top bar
// as in the game: the battle and store pages, the rewards and quick offer popups, taps
// through the game's own input, the sounds played and the notice shown.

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
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "scene/battle_scene.h"
#include "scene/main_ui_scene.h"
#include "scene/scene_file.h"
#include "support/fake_ad_service.h"
#include "support/game_world.h"
#include "support/temp_folder.h"
#include "support/ui_pointer.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/ui_ctr.h"
#include "ui/feedback/ob_flys_ctr.h"
#include "ui/feedback/quick_noti_on_screen.h"
#include "ui/pages/battle_pages.h"
#include "ui/pages/store_pages.h"
#include "ui/popups/p_rewards_ctr.h"

namespace home_loop_test {

class HomeLoopWorld : public testing_support::GameWorld {
protected:
    static constexpr double kOpenSeconds = 0.6;  ///< a popup's opening, with a frame to spare
    static constexpr double kLandSeconds = 2.5;  ///< every piece has landed by then (and a popup closed)

    void SetUp() override {
        GameWorld::SetUp();
        engine::AppFolder::SetDataDir(folder_.path());
        testing_support::LoadShippedConfig();
        testing_support::LoadShippedTexts();
        MCtr::isPlayGame = true;
        engine::Canvas::SetScreenSize({1080, 1920});
        engine::GameObject::Create("Audio")->AddComponent<AudioCtr>();
        scene::BuildBattleScene();
        DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame = false;
        BeforeInterface();
        ui = scene::BuildMainUi([this] { ++fights; });
        MainGamesCtr::Ini();
        UiCtr::Ini();
        Frames(2);
        engine::Audio::recorder()->ClearPlays();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        GameWorld::TearDown();
    }
    /// What a test changes in the saved game before the interface starts.
    virtual void BeforeInterface() {}

    /// Rewarded videos offered to this player, one ready unless the test says otherwise.
    testing_support::FakeAdService& InstallAds() {
        auto fake = std::make_unique<testing_support::FakeAdService>();
        ads = fake.get();
        AdService::Install(std::move(fake));
        return *ads;
    }

    void OpenTab(TabType tab) {
        UiCtr::TabManager().BtSetChangeTab(tab);
        Frames(2);
        engine::Audio::recorder()->ClearPlays();
    }
    engine::GameObject& Page(const char* page) { return scene::Require(*ui.gameCanvas, std::string("Pages/") + page); }
    engine::GameObject& BattleEl(const std::string& path) { return scene::Require(Page("Battle"), path); }
    engine::GameObject& StoreEl(const std::string& path) { return scene::Require(Page("Store"), path); }
    engine::GameObject& RewardsEl(const std::string& path) {
        return scene::Require(PRewardsCtr::ins()->gameObject(), std::string("Box/").append(path));
    }
    static std::string TextOf(engine::GameObject& o) { return scene::RequireComponent<engine::Text>(o, "text").text; }
    static std::string SpriteOf(engine::GameObject& o) { return scene::RequireComponent<engine::Image>(o, "image").sprite; }
    static bool Shown(engine::GameObject& o) { return o.activeInHierarchy(); }
    static int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine::Audio::recorder()->plays()) n += p.clip == clip;
        return n;
    }
    static std::string NoticeShown() {
        const auto& shown = QuickNotiOnScreen::_notiTemp;
        if (!shown._box || !shown._box->activeInHierarchy() || !shown._txContent) return {};
        return shown._txContent->text;
    }
    /// Balances as the player sees them (pieces carry fractions of an amount).
    static double Gold() { return DTCtr::GD.Gold.GetValueGold(); }
    static double Gems() { return DTCtr::GD.Gem.GetValueGem(); }

    static GroupPageUis::BattlePages& BattlePage() { return UiCtr::PageManager().BattlePage(); }
    static GroupPageUis::StorePages& StorePage() { return UiCtr::PageManager().StorePage(); }
    static PRewardsCtr& Rewards() { return *PRewardsCtr::ins(); }

    /// A point of the dark background, clear of every popup's box.
    static constexpr engine::Vec2 kBackground{540.0f, 60.0f};

    testing_support::TempFolder folder_{"wavehold-homeloop"};
    scene::MainUi ui;
    testing_support::FakeAdService* ads = nullptr;
    int fights = 0;
};

}  // namespace home_loop_test
