// Kills a process that saves in a loop at random moments: whatever is left on disk
// must load, and hold either the last finished save or the one under way.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include "core/dt_ctr.h"
#include "core/save_file.h"
#include "save_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 300;

/// The child: saves gold 1, 2, 3, ... for ever, telling the parent "b N" before each
/// save and "e N" after it.
[[noreturn]] void SaveForever(int reportFd) {
    for (long i = 1;; ++i) {
        char line[32];
        int n = std::snprintf(line, sizeof line, "b %ld\n", i);
        // Written straight to the pipe, without a stdio buffer, so a report already made survives
        // SIGKILL. On failure _exit leaves at once, without running the exit handlers copied from
        // the parent.
        if (::write(reportFd, line, static_cast<size_t>(n)) < 0) _exit(2);
        DTCtr::GD.Gold.GoldValue = static_cast<double>(i);
        DTCtr::SaveLocalData();
        n = std::snprintf(line, sizeof line, "e %ld\n", i);
        if (::write(reportFd, line, static_cast<size_t>(n)) < 0) _exit(2);
    }
}

class SaveCrashTest : public SaveFolderTest {};

TEST_F(SaveCrashTest, EveryKillLeavesTheOldOrTheNewData) {
    // The fixed seed repeats the same delays, but where a kill lands still depends on scheduling.
    std::mt19937 gen(20261230);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    int killedDuringSave = 0;
    long savesSeen = 0;

    for (int k = 0; k < kKills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        fs::remove_all(dir);
        fs::create_directories(dir);
        DTCtr::ResetStatics();
        DTCtr::GD.Gold.GoldValue = 0;
        // A kill before the first save ends must find gold 0, which matches a finished count of 0.
        DTCtr::SaveLocalData();  // the data before the child starts

        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // Empties the stdio buffers first, so the child gets no copy of pending output that could
        // be printed twice.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // Never returns, so the child cannot run on into the parent's checks.
            SaveForever(fds[1]);
        }
        ::close(fds[1]);
        ::usleep(static_cast<useconds_t>(delayMicros(gen)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        std::string reports;
        char buf[4096];
        // Reads until end of file, which comes only because the parent closed its own write end
        // and the child is dead.
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) reports.append(buf, static_cast<size_t>(n));
        ::close(fds[0]);
        long finished = 0, begun = 0;
        std::istringstream in(reports);
        for (std::string tag; in >> tag;) {
            long v = 0;
            in >> v;
            (tag == "b" ? begun : finished) = v;
        }

        // Clears the data in memory, so the value checked below has to come from disk.
        DTCtr::ResetStatics();
        ASSERT_TRUE(DTCtr::CheckLoadData());
        const long loaded = static_cast<long>(DTCtr::GD.Gold.GoldValue);
        // Reports "b 1, e 1, b 2" give finished 1 and begun 2, so 1 or 2 may load: the new file
        // can be in place before "e 2" is sent. With begun equal to finished, only that value will
        // do.
        EXPECT_TRUE(loaded == finished || (begun > finished && loaded == begun))
            << "loaded " << loaded << ", last finished save " << finished << ", last begun " << begun;
        EXPECT_TRUE(FilesStartingWith("GD.jto.damaged").empty()) << "nothing needed recovery";
        EXPECT_TRUE(FilesStartingWith("GD.jto.bak.damaged").empty());
        if (begun > finished) ++killedDuringSave;
        savesSeen += finished;
    }
    std::printf("save crash test: %d kills, %d during a save, %ld saves finished before the kills\n", kKills,
                killedDuringSave, savesSeen);
    RecordProperty("kills", kKills);
    RecordProperty("killed_during_save", killedDuringSave);
    // More than 75 of the 300 kills must fall between a "b" and its "e"; otherwise the run would
    // say little about interrupted saves.
    EXPECT_GT(killedDuringSave, kKills / 4) << "the kills should mostly land inside a save";
}

}  // namespace
