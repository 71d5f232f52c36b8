#pragma once
// The backend client's worker thread: requests wait in a queue and go out one at a
// time; their answers are handed back on the main thread when it calls Pump (once a
// frame). Every request has a deadline: when no answer has come by then, its callback
// gets a "no answer" on the main thread and a late answer is dropped, so no caller
// waits forever on a backend that hangs.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "core/backend_transport.h"

class BackendWorker {
public:
    using Done = std::function<void(const BackendAnswer&)>;
    using Clock = std::chrono::steady_clock;

    explicit BackendWorker(std::unique_ptr<BackendTransport> transport);
    /// Waits for the request on the wire (bounded by the transport's timeouts), then
    /// stops; queued requests are dropped unanswered.
    ~BackendWorker();
    BackendWorker(const BackendWorker&) = delete;
    BackendWorker& operator=(const BackendWorker&) = delete;

    /// Queues `request`; `done` runs on the main thread with its answer, or with status 0
    /// once `timeout` has passed without one.
    void Send(BackendRequest request, Done done, std::chrono::milliseconds timeout);
    /// Main thread: runs the callbacks of the answers in and of the requests past their
    /// deadline. `wait`: first waits until every request sent so far is answered or past
    /// its deadline (headless runs, whose virtual frames would otherwise race ahead of the
    /// backend: each answer then arrives on the frame after its request, every run alike).
    void Pump(bool wait = false);
    /// Requests sent whose callback has not run yet.
    size_t pending() const;
    const BackendTransport& transport() const { return *transport_; }

private:
    struct Job {
        uint64_t id;
        BackendRequest request;
    };
    struct Waiting {
        Done done;
        Clock::time_point deadline;
    };
    void Run();

    std::unique_ptr<BackendTransport> transport_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable answered_;
    std::deque<Job> queue_;
    std::deque<std::pair<uint64_t, BackendAnswer>> answers_;
    std::map<uint64_t, Waiting> waiting_;  // main thread only
    uint64_t nextId_ = 1;
    bool stop_ = false;
    std::thread thread_;
};
