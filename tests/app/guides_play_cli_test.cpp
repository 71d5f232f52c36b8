// The shipped scripts of the guides and the fly-outs, played headless from a fresh data
// folder: the guided first battle by its hands and the knight guide after it, with the
// guides' flags saved; gold in flight from a killed enemy and counted a second later;
// the settings popup that freezes and mutes the battle and retreats from it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/dt_ctr.h"
#include "core/player_data_text.h"
#include "core/save_file.h"
#include "data/client_datas.h"
#include "support/run_program.h"
#include "support/shipped_script.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string GoldShown(const fs::path& dump) {
    std::ifstream in(dump);
    const auto list = nlohmann::json::parse(in, nullptr, false);
    if (!list.is_array()) return {};
    for (const auto& e : list)
        if (e.value("path", "") == "MainUi/UiGame/BoxTop/UiTop/Box/ResourceBars/BoxGold/Tx") return e.value("text", "");
    return {};
}

class GuidesPlay : public ::testing::Test {
protected:
    testing_support::ProgramRun Play(const std::string& name, const std::string& flags) {
        const fs::path script = folder.path() / "script.txt";
        std::ofstream(script) << testing_support::ShippedScript(name, folder.path());
        return testing_support::RunProgram("wavehold", "--headless --consent decline --seed 3 --data-dir '" + data().string() +
                                                           "' --play '" + script.string() + "' " + flags,
                                           true);
    }
    fs::path data() const { return folder.path() / "data"; }
    bool Picture(const std::string& name) const {
        const fs::path p = folder.path() / name;
        return fs::exists(p) && fs::file_size(p) > 1000;
    }

    testing_support::TempFolder folder{"wavehold-guides-play"};
};

TEST_F(GuidesPlay, TheGuidedFirstBattleAndTheKnightGuidePlayByTheirHands) {
    const auto run = Play("tutorial.txt", "--verbose");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* shot : {"tutorial-1-joystick.png", "tutorial-2-spawn-point.png", "tutorial-3-recruit-buy.png",
                             "tutorial-4-recruit-close.png", "tutorial-5-rally.png", "tutorial-6-skill.png",
                             "tutorial-7-guided-done.png", "tutorial-8-knight-tab.png",
                             "tutorial-9-knight-upgrade.png", "tutorial-10-knight-done.png"})
        EXPECT_TRUE(Picture(shot)) << shot;
    EXPECT_NE(run.output.find("tutorial: the guided first battle is done"), std::string::npos) << run.output;

    // The saved game remembers the two guides done and the two still to come.
    ClientDatas::GameDatas gd;
    std::string why;
    ASSERT_TRUE(player_data_text::Read(DTCtr::AESDecryption(SaveFile::ReadText(data() / "GD.jto")), gd, why)) << why;
    const auto& flags = gd.Tutorial.ActFirstGame;
    EXPECT_FALSE(flags.TutFirstGame);
    EXPECT_FALSE(flags.TutUpgradeKnight);
    EXPECT_TRUE(flags.TutArmyUnlock);
    EXPECT_TRUE(flags.TutStoreUnlock);
    EXPECT_GE(gd.KnightPage.HeroManager.GetHero(0)->Attack.Level, 1) << "the upgrade the guide pointed at was bought";
}

TEST_F(GuidesPlay, GoldFliesToTheBarAndTheSettingsFreezeAndMuteTheBattle) {
    const auto run = Play("flyouts.txt", "--skip-tutorials --verbose");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* shot : {"flyouts-in-flight.png", "flyouts-landed.png", "settings-battle-1.png",
                             "settings-battle-2.png", "settings-retreat.png"})
        EXPECT_TRUE(Picture(shot)) << shot;
    const std::string inFlight = GoldShown(folder.path() / "flyouts-in-flight.json");
    const std::string landed = GoldShown(folder.path() / "flyouts-landed.json");
    ASSERT_FALSE(inFlight.empty());
    ASSERT_FALSE(landed.empty());
    EXPECT_GT(std::stoi(landed), std::stoi(inFlight)) << "the counter rises as the pieces land";

    // Nothing moves under the popup: the two pictures half a second apart are the same.
    std::ifstream a(folder.path() / "settings-battle-1.png", std::ios::binary);
    std::ifstream b(folder.path() / "settings-battle-2.png", std::ios::binary);
    const std::string first((std::istreambuf_iterator<char>(a)), {}), second((std::istreambuf_iterator<char>(b)), {});
    EXPECT_EQ(first, second);
    EXPECT_NE(run.output.find("settings: the battle stands still, music and sound muted"), std::string::npos);
    EXPECT_NE(run.output.find("battle over: defeat on stage 1"), std::string::npos) << "the retreat ends it";
}

}  // namespace
