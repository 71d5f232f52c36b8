// wavehold-sim from the command line: the same flags print the same battles, one JSON
// object per run and a summary; bad input stops it with a message and an exit status.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app_folder.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

using testing_support::ProgramRun;

/// Runs the simulator with `args`; its figures and warnings (standard error) are dropped.
ProgramRun Sim(const std::string& args) { return testing_support::RunProgram("wavehold-sim", args, false); }

TEST(SimCli, TheSameFlagsPrintTheSameBattlesAsJson) {
    const std::string flags = "--stage 1 --runs 3 --seed 7 --json";
    const ProgramRun first = Sim(flags), second = Sim(flags);
    ASSERT_EQ(first.status, 0);
    // The comparison is on the raw text, so whatever varies between runs has to stay out of
    // standard output; standard error does not count, as Sim drops it.
    EXPECT_EQ(first.output, second.output);
    const auto j = nlohmann::json::parse(first.output);
    ASSERT_EQ(j["runs"].size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Run i is played with the base seed plus i, so --seed 7 with three runs reports 7, 8 and
        // 9.
        EXPECT_EQ(j["runs"][i]["seed"], 7 + i);
        EXPECT_TRUE(j["runs"][i]["result"] == "victory" || j["runs"][i]["result"] == "defeat");
    }
    EXPECT_EQ(j["summary"]["runs"], 3);
    EXPECT_EQ(j["options"]["stage"], 1);
}

TEST(SimCli, TheArmyDefaultsToTheStagesUsualOneAndAnEmptyOrderBuysNothing) {
    // No recruit or unlock flag is given, so the options printed back must show the defaults. One
    // second is enough because no outcome is checked.
    const ProgramRun usual = Sim("--stage 3 --max-seconds 1 --json");
    ASSERT_EQ(usual.status, 0);
    const auto options = nlohmann::json::parse(usual.output)["options"];
    EXPECT_EQ(options["unlock"], nlohmann::json({"Archer", "Horseman", "Mage"}));
    EXPECT_EQ(options["recruit"][0], "Swordman");
    EXPECT_EQ(options["recruit"].size(), 6u);

    // The quoted empty value is not the same as a missing flag: above, leaving both flags out gave
    // six recruits and three unlocks, while here both lists must stay empty.
    const ProgramRun none = Sim("--stage 3 --recruit '' --unlock '' --max-seconds 1 --json");
    ASSERT_EQ(none.status, 0);
    const auto given = nlohmann::json::parse(none.output);
    EXPECT_TRUE(given["options"]["recruit"].empty());
    EXPECT_TRUE(given["options"]["unlock"].empty());
    EXPECT_EQ(given["runs"][0]["recruited"], 0);
}

TEST(SimCli, RefusesBadInputWithItsReason) {
    EXPECT_EQ(Sim("--recruit Wizard").status, 2);
    EXPECT_EQ(Sim("--hero Nobody").status, 2);
    EXPECT_NE(Sim("--stage 6").status, 0);

    std::ifstream in(engine::AppFolder::AssetsDir() / "config" / "GameConfigs.json");
    auto config = nlohmann::json::parse(in);
    // Empties the third wave (index 2) and leaves the rest of the configuration as shipped, so the
    // refusal comes from a wave without enemies.
    config["BattlePage"]["StageManager"]["TotalStage"]["Stage1"]["TotalWaves"][2]["TotalEnemys"] = nlohmann::json::array();
    const fs::path file = fs::temp_directory_path() / "wavehold_sim_cli_test.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the simulator opens it.
    std::ofstream(file) << config.dump();
    const ProgramRun refused = Sim("--config '" + file.string() + "'");
    // A refused configuration exits with 1, whereas the unknown unit and hero names above exit
    // with 2.
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.output.empty());  // no battles were played
    fs::remove(file);
}

}  // namespace
