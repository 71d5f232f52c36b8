/*
 * Plays the careers, in this process when one job is enough and otherwise in forked workers. Each
 * worker writes its careers to a file of its own in a temporary directory and sends one byte
 * through a shared pipe per career done. The parent counts those bytes until the pipe closes,
 * waits for the workers, and only then reads the files and puts the careers back in order.
 */
#include "sim/career_runner.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sim/career_report.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

// The carriage return redraws the same terminal line; the newline comes once, when the last career
// is done.
void ShowProgress(bool progress, int done, int total) {
    if (!progress) return;
    std::fprintf(stderr, "\rwavehold-sim: careers %d of %d", done, total);
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

/// One worker: careers first, first + step, ... written as one JSON array to `file`;
/// one byte on `tick` per career done.
int Worker(const CareerOptions& o, const std::string& configText, int first, int step, const fs::path& file, int tick) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int i = first; i < o.careers; i += step) {
        list.push_back(CareerToJson(RunCareer(o, configText, i)));
        const char one = 1;
        if (write(tick, &one, 1) < 0) { /* the parent has gone; carry on */ }
    }
    std::ofstream out(file);
    out << list.dump();
    return out ? 0 : 1;
}

}  // namespace

bool RunCareers(const CareerOptions& o, const std::string& configText, bool progress, std::vector<Career>& out,
                std::string& error) {
    out.clear();
    // At most one worker per career, and at least one job: 8 jobs for 3 careers become 3, and 0
    // careers become 1, whose loop then plays nothing.
    const int jobs = std::max(1, std::min(o.jobs, o.careers));
    if (jobs == 1) {
        for (int i = 0; i < o.careers; ++i) {
            out.push_back(CareerFromJson(CareerToJson(RunCareer(o, configText, i))));  // as a worker hands it back
            ShowProgress(progress, i + 1, o.careers);
        }
        return true;
    }
    int ticks[2];
    if (pipe(ticks) != 0) {
        error = "cannot start the workers (no pipe)";
        return false;
    }
    const fs::path dir = fs::temp_directory_path() / ("wavehold-careers-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::vector<pid_t> workers;
    // Empties the stdio buffers before forking, so that no child inherits a copy of pending
    // output.
    std::fflush(nullptr);
    for (int k = 0; k < jobs; ++k) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(ticks[0]);
            // _exit ends the child without running the exit handlers and static destructors it
            // inherited from the parent.
            _exit(Worker(o, configText, k, jobs, dir / (std::to_string(k) + ".json"), ticks[1]));
        }
        if (pid < 0) {
            error = "cannot start a worker process";
            break;
        }
        workers.push_back(pid);
    }
    // The parent has to give up its own write end: read reports the end of the pipe only once
    // every writer has closed it, and the loop below would otherwise wait forever.
    close(ticks[1]);
    int done = 0;
    char buf[64];
    for (;;) {
        // One read may take in the ticks of several careers, so the count grows by the bytes read.
        // A read interrupted by a signal is tried again.
        const ssize_t n = read(ticks[0], buf, sizeof buf);
        if (n > 0) {
            done += static_cast<int>(n);
            ShowProgress(progress, done, o.careers);
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(ticks[0]);
    bool ok = error.empty();
    // Workers started before a failed fork are waited for too, so none is left running when the
    // directory is removed.
    for (pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ok = false;
            error = "a worker process failed";
        }
    }
    std::vector<std::vector<Career>> parts(static_cast<size_t>(jobs));
    for (int k = 0; ok && k < jobs; ++k) {
        std::ifstream in(dir / (std::to_string(k) + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        try {
            for (const auto& j : nlohmann::ordered_json::parse(text.str())) parts[static_cast<size_t>(k)].push_back(CareerFromJson(j));
        } catch (const std::exception& e) {
            ok = false;
            error = std::string("a worker's careers cannot be read: ") + e.what();
        }
    }
    std::error_code ec;
    // The error code overload keeps a failed cleanup from throwing; the directory goes whether or
    // not the run succeeded.
    fs::remove_all(dir, ec);
    if (!ok) return false;
    // Career i was played by worker i mod jobs, as its (i / jobs)-th.
    for (int i = 0; i < o.careers; ++i) out.push_back(std::move(parts[static_cast<size_t>(i % jobs)][static_cast<size_t>(i / jobs)]));
    return true;
}

}  // namespace sim
