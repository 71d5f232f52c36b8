#pragma once
// A wavehold-server of the test's own on a free loopback port, started from the build
// folder and stopped (SIGTERM, or SIGKILL to play a crash) when the test is done.

#include <string>
#include <sys/types.h>

#include "support/temp_folder.h"

namespace testing_support {

class ServerProcess {
public:
    /// Starts the server with `args` (besides --listen and --port-file) and waits until it
    /// listens; ok() tells whether it did.
    explicit ServerProcess(const std::string& args);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool ok() const { return port_ > 0; }
    int port() const { return port_; }
    /// "http://127.0.0.1:PORT".
    std::string url() const;
    /// What the server printed so far.
    std::string log() const;
    /// SIGTERM and wait: the exit status, or -1 when it did not exit normally.
    int Stop();
    /// SIGKILL and wait, as a crash.
    void Kill();

private:
    TempFolder folder_{"wavehold-server"};
    pid_t pid_ = -1;
    int port_ = 0;
};

/// What curl got: the HTTP status (0 when it could not connect) and the body.
struct CurlAnswer {
    int status = 0;
    std::string body;
};
/// Runs curl with `args` (split by the shell) and the URL.
CurlAnswer Curl(const std::string& args, const std::string& url);

}  // namespace testing_support
