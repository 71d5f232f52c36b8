// The developer's trial battle from the command line: it leaves the saved game exactly as
// it was, where the player's own battle saves on quit.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes unconverted. A file that can't be opened yields an empty string and
// no error, which is why the test asserts that the save exists before reading it.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(TrialBattleCli, LeavesTheSavedGameAsItWasWhereTheOwnBattleSavesOnQuit) {
    const testing_support::TempFolder folder("wavehold-trial-cli");
    const fs::path& dir = folder.path();
    ASSERT_FALSE(dir.empty());
    const std::string data = " --headless --data-dir '" + dir.string() + "'";
    const fs::path save = dir / "GD.jto";

    // This run creates the save in the new folder; its bytes are the reference for the two runs
    // that follow.
    ASSERT_EQ(testing_support::RunProgram("wavehold", "--frames 60" + data, false).status, 0);
    ASSERT_TRUE(fs::exists(save));
    const std::string own = Bytes(save);

    // Standard error is kept this time, since the --verbose text is searched below and printed
    // when a check fails.
    const auto trial = testing_support::RunProgram("wavehold", "--battle 3 --frames 120 --verbose" + data, true);
    ASSERT_EQ(trial.status, 0) << trial.output;
    EXPECT_NE(trial.output.find("trial battle on stage 3"), std::string::npos) << trial.output;
    EXPECT_EQ(Bytes(save), own) << "the trial wrote into the saved game";

    // The counter-check: the same command as the first run must change the bytes, which shows that
    // the comparison above can detect a write.
    ASSERT_EQ(testing_support::RunProgram("wavehold", "--frames 60" + data, false).status, 0);
    EXPECT_NE(Bytes(save), own) << "the own battle saves its quit time";
}

}  // namespace
