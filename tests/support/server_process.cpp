/*
 * Starts a server through the shell and learns its port from a file the server writes, then lets a
 * test read its log, stop it or kill it. Port 0 leaves the choice of a free port to the system,
 * which is why the port file is polled until a positive number appears. A pid_ of -1 means that
 * there is no process to signal or wait for.
 */
#include "support/server_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "support/run_program.h"

extern char** environ;

namespace testing_support {

namespace {

constexpr auto kStartWait = std::chrono::seconds(15);

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

ServerProcess::ServerProcess(const std::string& args) {
    const auto portFile = folder_.path() / "port";
    const auto logFile = folder_.path() / "server.log";
    // exec replaces the shell with the server, so pid_ is the server's own and a signal reaches it
    // directly.
    const std::string command = "exec '" + ProgramPath("wavehold-server").string() + "' --listen 127.0.0.1:0 --port-file '" +
                                portFile.string() + "' " + args + " >'" + logFile.string() + "' 2>&1";
    std::vector<char*> argv = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), const_cast<char*>(command.c_str()),
                               nullptr};
    if (posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
        return;
    }
    const auto until = std::chrono::steady_clock::now() + kStartWait;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        // WNOHANG polls without blocking. A child that has exited is reaped here, and clearing
        // pid_ keeps Stop and Kill from signalling a number the system may reuse.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;  // it gave up (its log says why)
            return;
        }
        std::ifstream in(portFile);
        int port = 0;
        // A file that is missing or still empty fails the read and is tried again 20 ms later. If
        // the wait runs out, port_ stays 0 and the destructor kills the process.
        if (in >> port && port > 0) {
            port_ = port;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

ServerProcess::~ServerProcess() {
    // Runs before folder_ is destroyed, so the server is gone when its files are removed.
    if (pid_ > 0) Kill();
}

std::string ServerProcess::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string ServerProcess::log() const { return ReadAll(folder_.path() / "server.log"); }

int ServerProcess::Stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ServerProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

CurlAnswer Curl(const std::string& args, const std::string& url) {
    TempFolder folder("wavehold-curl");
    const auto body = folder.path() / "body";
    // The body goes to a file, which leaves the status code alone on standard output.
    const std::string command = "curl -s -m 10 -o '" + body.string() + "' -w '%{http_code}' " + args + " '" + url + "'";
    CurlAnswer a;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return a;
    std::array<char, 64> buf{};
    std::string out;
    while (fgets(buf.data(), buf.size(), pipe)) out += buf.data();
    pclose(pipe);
    try {
        a.status = std::stoi(out);
    } catch (const std::exception&) {
        a.status = 0;
    }
    a.body = ReadAll(body);
    return a;
}

}  // namespace testing_support
