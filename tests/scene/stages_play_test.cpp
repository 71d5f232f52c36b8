// The loop of the home screen played from a fresh data folder by the shipped scripts:
// two battles, a wave gift and the free gems, with a picture of each screen; the saved
// player data, decrypted, holds every amount the screens showed. A quit while gem pieces
// fly saves them too.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/dt_ctr.h"
#include "core/save_file.h"
#include "engine/app_folder.h"
#include "support/run_program.h"
#include "support/shipped_script.h"
#include "support/shown_number.h"
#include "support/temp_folder.h"

namespace stages_play {

namespace fs = std::filesystem;
using nlohmann::json;

/// The text an element shows in a dump, found by the end of its path.
std::string ShownIn(const fs::path& dumpFile, const std::string& pathEnd) {
    std::ifstream in(dumpFile);
    const json dump = json::parse(in);
    for (const json& e : dump) {
        const std::string path = e.value("path", "");
        if (path.size() >= pathEnd.size() && path.compare(path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
            return e.value("text", "");
    }
    ADD_FAILURE() << pathEnd << " is not on screen in " << dumpFile;
    return {};
}

double Number(const std::string& shown) { return testing_support::ShownNumber(shown); }

/// The shipped first stage's gift for three waves.
int FirstStageGiftForThreeWaves() {
    std::ifstream in(engine::AppFolder::AssetsDir() / "config/GameConfigs.json");
    const json config = json::parse(in);
    return config.at("BattlePage").at("StageManager").at("TotalStage").at("Stage1").at("GiftPassWave").at("GiftPassWave3").at("Quantity").get<int>();
}

constexpr const char* kGold = "ResourceBars/BoxGold/Tx";
constexpr const char* kGems = "ResourceBars/BoxGem/Tx";

class StagesPlay : public ::testing::Test {
protected:
    testing_support::ProgramRun Run(const char* script, const char* flags) {
        const fs::path file = folder.path() / script;
        std::ofstream(file) << testing_support::ShippedScript(script, folder.path());
        return testing_support::RunProgram(
            "wavehold",
            std::string("--headless --dev-tools --consent decline --skip-tutorials --seed 1 ") + flags + " --data-dir '" + data().string() + "' --play '" +
                file.string() + "'",
            true);
    }
    fs::path data() const { return folder.path() / "data"; }
    fs::path At(const char* file) const { return folder.path() / file; }
    json SavedGame() const { return json::parse(DTCtr::AESDecryption(SaveFile::ReadText(data() / "GD.jto"))); }

    testing_support::TempFolder folder{"wavehold-stages-play"};
};

TEST_F(StagesPlay, FightClaimAndFreeGemsAndTheSaveHoldsWhatTheScreensShowed) {
    const auto run = Run("stages.txt", "--auto-recruit");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* shot : {"stages-first-end", "stages-home", "stages-stage1", "stages-stage2", "stages-battle2",
                             "stages-second-end", "stages-home2", "stages-rewards", "stages-video", "stages-claimed", "stages-store",
                             "stages-store-claimed"}) {
        const fs::path png = At((std::string(shot) + ".png").c_str());
        EXPECT_TRUE(fs::exists(png) && fs::file_size(png) > 1000) << png;
    }
    // The first battle was won: home shows the second stage.
    EXPECT_EQ(ShownIn(At("stages-home.json"), "BoxStage/TxStage"), "STAGE 2");
    // The gift for three waves of the first stage, doubled by the house video.
    const int gift = FirstStageGiftForThreeWaves();
    EXPECT_EQ(ShownIn(At("stages-rewards.json"), "PopupRewards/Box/TxGold"), std::to_string(gift));
    const double beforeGift = Number(ShownIn(At("stages-home2.json"), kGold));
    const double afterGift = Number(ShownIn(At("stages-claimed.json"), kGold));
    EXPECT_DOUBLE_EQ(afterGift, beforeGift + 2 * gift);
    // The free gems: five, and the wait has begun.
    EXPECT_DOUBLE_EQ(Number(ShownIn(At("stages-store.json"), kGems)),
                     Number(ShownIn(At("stages-claimed.json"), kGems)) + 5);
    EXPECT_EQ(ShownIn(At("stages-store.json"), "BtFreeGems/TxTime").substr(0, 3), "09:");

    const json gd = SavedGame();
    EXPECT_DOUBLE_EQ(std::nearbyint(gd.at("Gold").at("GoldValue").get<double>()),
                     Number(ShownIn(At("stages-store.json"), kGold)));
    EXPECT_DOUBLE_EQ(std::nearbyint(gd.at("Gem").at("GemValue").get<double>()),
                     Number(ShownIn(At("stages-store.json"), kGems)));
    const json& stages = gd.at("BattlePage").at("Stages");
    EXPECT_EQ(stages.at("StageBest"), 1) << stages.dump();
    EXPECT_EQ(stages.at("StageForGift"), 0);
    EXPECT_EQ(stages.at("RewardCheck"), json::array({true, false, false}));
    EXPECT_GT(gd.at("StorePage").at("FreeGem").at("TimeToFreeGem").at("timeTick").get<int64_t>(), 0);
}

TEST_F(StagesPlay, AQuitWhileGemPiecesFlySavesTheGems) {
    const auto run = Run("stages-quit.txt", "");
    ASSERT_EQ(run.status, 0) << run.output;
    const double before = Number(ShownIn(At("stages-quit-before.json"), kGems));
    EXPECT_LT(Number(ShownIn(At("stages-quit-flying.json"), kGems)), before + 2005) << "still on their way at the quit";
    EXPECT_DOUBLE_EQ(SavedGame().at("Gem").at("GemValue").get<double>(), before + 2005);
}

}  // namespace stages_play
