// What a newcomer meets on the command line: flag mistakes in plain words with a usage
// status, a data folder that cannot hold the saves refused before anything is played,
// and a quiet console.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using testing_support::ProgramRun;
using testing_support::RunProgram;

TEST(FirstRunCli, FlagMistakesAreSaidInPlainWords) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--frames -1", "--frames: -1 is out of range: give a number of frames, 0 or more"},
        {"--frames abc", "--frames: 'abc' is not a number: give a number of frames, 0 or more"},
        {"--battle abc", "--battle: 'abc' is not a number: give a stage, from 1 to 5"},
        {"--battle 9", "--battle: 9 is out of range: give a stage, from 1 to 5"},
        {"--data-dir ''", "--data-dir needs a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The added flags keep the run short and without a window should the mistaken flag be
        // accepted after all.
        const ProgramRun run = RunProgram("wavehold", std::string(c.args) + " --headless --frames 1", true);
        // A mistake in the flags gives status 2, while the unusable data folder in the next test
        // gives 1.
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // A double's upper limit prints as 1.79769e+308, so "e+" gives away a range message built
        // from the limits of the type.
        EXPECT_EQ(run.output.find("e+"), std::string::npos) << "no numeric limits of a type: " << run.output;
    }
}

/// Runs the game as an unprivileged user when the tests run as root, whom no folder
/// permission stops.
ProgramRun RunUnprivileged(const std::string& args) {
    // Both choices end in an opening quote, which is closed after the program's path below.
    // Clearing the groups matters as much as changing the ids, since a group kept from root could
    // still grant access.
    std::string command = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups '" : "'";
    command += testing_support::ProgramPath("wavehold").string();
    // Error output is folded into normal output, so the checks find a message on whichever stream
    // it was printed.
    command += "' " + args + " 2>&1";
    return testing_support::RunCommand(command);
}

TEST(FirstRunCli, AnUnusableDataFolderStopsTheStartWithOneMessage) {
    testing_support::TempFolder folder{"wavehold-first-run"};
    ::chmod(folder.path().c_str(), 0755);
    const fs::path file = folder.path() / "a-file";
    std::ofstream(file) << "not a folder";
    // The parent was opened to everyone with 0755 so that the unprivileged user can reach this
    // folder. The refusal then comes from this folder's own mode, 0555, which lets anyone list and
    // enter it but not create files.
    const fs::path readOnly = folder.path() / "read-only";
    fs::create_directory(readOnly);
    ::chmod(readOnly.c_str(), 0555);

    // No permission is involved in this case, so it runs as the current user, root or not.
    const ProgramRun onFile = RunProgram("wavehold", "--headless --frames 5 --data-dir '" + file.string() + "'", true);
    EXPECT_EQ(onFile.status, 1);
    EXPECT_NE(onFile.output.find("the data folder " + file.string() + " cannot be used: it is a file, not a folder"),
              std::string::npos)
        << onFile.output;

    const ProgramRun onReadOnly = RunUnprivileged("--headless --frames 5 --data-dir '" + readOnly.string() + "'");
    EXPECT_EQ(onReadOnly.status, 1) << onReadOnly.output;
    EXPECT_NE(onReadOnly.output.find("no file can be written in it (Permission denied)"), std::string::npos)
        << onReadOnly.output;
    // Finding out that the folder is unusable must not leave a trial file behind.
    EXPECT_TRUE(fs::is_empty(readOnly));
    for (const ProgramRun* run : {&onFile, &onReadOnly}) {
        EXPECT_EQ(run->output.find("previous file is kept"), std::string::npos) << run->output;
        // Counting line ends also catches a second message after the expected one, which the
        // searches above would miss.
        EXPECT_EQ(std::count(run->output.begin(), run->output.end(), '\n'), 1) << "one line:\n" << run->output;
    }
}

TEST(FirstRunCli, AStartPrintsNothingButWhatMattersUnlessAskedToBeVerbose) {
    testing_support::TempFolder folder{"wavehold-first-run"};
    const std::string data = " --data-dir '" + folder.path().string() + "'";
    // The output is compared as a whole, so a single stray line in these 120 frames fails the
    // test.
    const ProgramRun quiet = RunProgram("wavehold", "--headless --frames 120" + data, true);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.output, "") << "a good start says nothing";
    const ProgramRun verbose = RunProgram("wavehold", "--headless --frames 1 --verbose" + data, true);
    EXPECT_NE(verbose.output.find("data folder: " + folder.path().string()), std::string::npos) << verbose.output;
    // The line end is part of the search, so "1 frames" would not match.
    EXPECT_NE(verbose.output.find("quit after 1 frame\n"), std::string::npos) << verbose.output;
}

}  // namespace
