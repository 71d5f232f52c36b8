// The game program's --check-config: its exit status and the problems it lists.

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

// The single quotes keep a path with spaces together as one argument, so the path itself must not
// contain a single quote.
ProgramRun CheckConfig(const fs::path& file) {
    return testing_support::RunProgram("wavehold", "--check-config '" + file.string() + "'", true);
}

class CheckConfigCli : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so without the built program
        // these tests count as skipped, not failed.
        if (!fs::exists(testing_support::ProgramPath("wavehold"))) GTEST_SKIP() << "the game program is not built: " << testing_support::ProgramPath("wavehold");
    }
};

TEST_F(CheckConfigCli, TheShippedConfigurationPasses) {
    const ProgramRun run = CheckConfig(engine::AppFolder::AssetsDir() / "config" / "GameConfigs.json");
    EXPECT_EQ(run.status, 0) << run.output;
    // The search is case-sensitive and covers the whole output, so the word in any message fails
    // the test even when the status is 0.
    EXPECT_EQ(run.output.find("warning"), std::string::npos) << "nothing for a designer to look at:\n" << run.output;
}

TEST_F(CheckConfigCli, ABrokenConfigurationFailsWithItsProblems) {
    std::ifstream in(engine::AppFolder::AssetsDir() / "config" / "GameConfigs.json");
    // ordered_json keeps the members in the file's order, so the copy written below differs from
    // the shipped file only in layout and in the one value changed next.
    auto config = nlohmann::ordered_json::parse(in);
    // On a non-const value operator[] creates members that are missing. If one of these keys is
    // renamed in the shipped file, this line adds a new branch instead of failing, and the test
    // then reports on that.
    config["BattlePage"]["StageManager"]["TotalStage"]["Stage1"]["TotalWaves"][0]["TotalEnemys"][0]["EnemyType"] =
        "Dragon";
    const std::string broken = config.dump(2);
    const fs::path file = fs::temp_directory_path() / "wavehold_cli_dragon.json";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // program opens the file.
    std::ofstream(file) << broken;
    const ProgramRun run = CheckConfig(file);
    fs::remove(file);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("BattlePage.StageManager.TotalStage.Stage1.TotalWaves[0].TotalEnemys[0].EnemyType"),
              std::string::npos)
        << run.output;
}

TEST_F(CheckConfigCli, AFileThatIsNotJsonFails) {
    const fs::path file = fs::temp_directory_path() / "wavehold_cli_not_json.json";
    // The text ends right after the colon, with a value and the closing brace still due.
    std::ofstream(file) << "{ \"System\": ";
    const ProgramRun run = CheckConfig(file);
    fs::remove(file);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("not JSON"), std::string::npos) << run.output;
}

// Numbers no double holds and values nested deeper than any configuration: the check
// says what is wrong and exits 1, never aborting or crashing.
TEST_F(CheckConfigCli, HostileNumbersAndNestingFailWithAMessage) {
    // Two million characters in all. Code that calls itself once per level would run out of stack
    // on them.
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // The first three numbers exceed the largest double, about 1.8e308, and are refused as the
    // text is parsed. 1e300 fits a double but not a float, whose limit is about 3.4e38, so it gets
    // through parsing and is refused under its member's path.
    const Case cases[] = {
        {"1e309", R"({"System":{"TimeAutoSaveGame":1e309}})", "not JSON"},
        {"-1e309", R"({"System":{"TimeAutoSaveGame":-1e309}})", "not JSON"},
        {"a 400-digit whole number", R"({"System":{"TimeAutoSaveGame":1)" + std::string(400, '0') + "}}",
         "not JSON"},
        {"a number beyond a float", R"({"System":{"TimeAutoSaveGame":1e300}})", "System.TimeAutoSaveGame"},
        {"a list nested a million deep", R"({"System":)" + deep + "}", "System: expected an object"},
        {"a member nested a million deep", R"({"EnemyManager":{"XHealth":)" + deep + "}}",
         "EnemyManager.XHealth: unreadable number a list of 1 entry"},
        {"nothing but nesting", deep, "(root): expected an object"},
    };
    for (const Case& c : cases) {
        const fs::path file = fs::temp_directory_path() / "wavehold_cli_hostile.json";
        std::ofstream(file, std::ios::binary) << c.text;
        const ProgramRun run = CheckConfig(file);
        fs::remove(file);
        // The output is cut to 400 characters to keep a failure readable, whatever the program
        // printed about these huge inputs.
        EXPECT_EQ(run.status, 1) << c.what << "\n" << run.output.substr(0, 400);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << "\n" << run.output.substr(0, 400);
    }
}

}  // namespace
