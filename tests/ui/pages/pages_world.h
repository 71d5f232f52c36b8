#pragma once
// The home screen of a new game with the shipped configuration and text table, for the
// tests of the army and knight pages: the interface built and started as the game
// starts it, taps through the game's own input, the sounds played and the notice shown.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/dt_ctr.h"
#include "core/localization_ctr.h"
#include "data/config_json.h"
#include "engine/app_folder.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_output.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"
#include "scene/main_ui_scene.h"
#include "scene/scene_file.h"
#include "support/game_world.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/ui_ctr.h"
#include "ui/feedback/quick_noti_on_screen.h"

namespace pages_test {

inline std::string AssetText(const std::string& relative) {
    std::ifstream in(engine::AppFolder::AssetsDir() / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PagesWorld : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        DTCtr::GC = datajson::ParseGameConfigs(AssetText("config/GameConfigs.json"));
        DTCtr::BindRoots();
        DTCtr::GD.Ini();
        DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame = false;
        LocalizationCtr::LoadTable(AssetText("texts/Localization.csv"));
        BeforeInterface();
        engine::GameObject::Create("Audio")->AddComponent<AudioCtr>();
        ui = scene::BuildMainUi([] {});
        UiCtr::Ini();
        Frames(2);
        engine::Audio::recorder()->ClearPlays();
    }
    /// What a test changes in the saved game before the interface starts.
    virtual void BeforeInterface() {}

    engine::GameObject& Page(const char* page) { return scene::Require(*ui.gameCanvas, std::string("Pages/") + page); }
    engine::GameObject& At(engine::GameObject& from, const std::string& path) { return scene::Require(from, path); }
    std::string TextOf(engine::GameObject& from, const std::string& path) {
        return scene::RequireComponent<engine::Text>(At(from, path), "text").text;
    }
    std::string SpriteOf(engine::GameObject& from, const std::string& path) {
        return scene::RequireComponent<engine::Image>(At(from, path), "image").sprite;
    }
    bool Shown(engine::GameObject& from, const std::string& path) { return At(from, path).activeInHierarchy(); }
    static bool Shown(engine::GameObject& o) { return o.activeInHierarchy(); }

    void OpenTab(TabType tab) {
        UiCtr::TabManager().BtSetChangeTab(tab);
        Frames(2);  // laid out
        engine::Audio::recorder()->ClearPlays();
    }
    /// A finger on the middle of `target` for one frame, then lifted.
    void Tap(engine::GameObject& target) {
        auto node = engine::UiTree::NodeOf(target);
        ASSERT_TRUE(node) << target.name() << " is not on screen";
        const engine::Rect r = node->DrawnBounds();
        const engine::Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
        engine::Input::InjectPointer(0, c, true);
        Frames(1);
        engine::Input::InjectPointer(0, c, false);
        Frames(2);
    }
    static int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine::Audio::recorder()->plays()) n += p.clip == clip;
        return n;
    }
    /// The text of the notice on screen, empty when none is showing.
    static std::string NoticeShown() {
        const auto& shown = QuickNotiOnScreen::_notiTemp;
        if (!shown._box || !shown._box->activeInHierarchy() || !shown._txContent) return {};
        return shown._txContent->text;
    }

    scene::MainUi ui;
};

}  // namespace pages_test
