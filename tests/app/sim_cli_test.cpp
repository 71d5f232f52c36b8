// wavehold-sim from the command line: the same flags print the same battles, one JSON
// object per run and a summary; bad input stops it with a message and an exit status.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app_folder.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;
    std::string out;  ///< stdout only; the figures and warnings go to stderr
};

/// Runs the simulator (built next to this test program) with `args`.
ProgramRun Sim(const std::string& args) {
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "wavehold-sim";
    const std::string command = "'" + program.string() + "' " + args + " 2>/dev/null";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) run.out += buf.data();
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(SimCli, TheSameFlagsPrintTheSameBattlesAsJson) {
    const std::string flags = "--stage 1 --runs 3 --seed 7 --json";
    const ProgramRun first = Sim(flags), second = Sim(flags);
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.out, second.out);
    const auto j = nlohmann::json::parse(first.out);
    ASSERT_EQ(j["runs"].size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(j["runs"][i]["seed"], 7 + i);
        EXPECT_TRUE(j["runs"][i]["result"] == "victory" || j["runs"][i]["result"] == "defeat");
    }
    EXPECT_EQ(j["summary"]["runs"], 3);
    EXPECT_EQ(j["options"]["stage"], 1);
}

TEST(SimCli, RefusesBadInputWithItsReason) {
    EXPECT_EQ(Sim("--recruit Wizard").status, 2);
    EXPECT_EQ(Sim("--hero Nobody").status, 2);
    EXPECT_NE(Sim("--stage 6").status, 0);

    std::ifstream in(engine::AppFolder::AssetsDir() / "config" / "GameConfigs.json");
    auto config = nlohmann::json::parse(in);
    config["BattlePage"]["StageManager"]["TotalStage"]["Stage1"]["TotalWaves"][2]["TotalEnemys"] = nlohmann::json::array();
    const fs::path file = fs::temp_directory_path() / "wavehold_sim_cli_test.json";
    std::ofstream(file) << config.dump();
    const ProgramRun refused = Sim("--config '" + file.string() + "'");
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.out.empty());  // no battles were played
    fs::remove(file);
}

}  // namespace
