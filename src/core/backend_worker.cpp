/*
 * Moves requests and answers between the main thread and one worker through two queues under one
 * mutex, while callbacks and deadlines stay in a map outside it. Send files the callback under a
 * new id and wakes the worker, Run makes the blocking call and queues the answer under that id,
 * and Pump matches the two.
 */
#include "core/backend_worker.h"

#include <algorithm>
#include <vector>

// thread_ is declared last in the class, so the mutex, queues and conditions exist before Run uses
// them.
BackendWorker::BackendWorker(std::unique_ptr<BackendTransport> transport)
    : transport_(std::move(transport)), thread_([this] { Run(); }) {}

BackendWorker::~BackendWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void BackendWorker::Send(BackendRequest request, Done done, std::chrono::milliseconds timeout) {
    const uint64_t id = nextId_++;
    // The deadline counts from queueing: a request with 10 s that sits 8 s behind another has 2 s
    // left for its own answer.
    waiting_.emplace(id, Waiting{std::move(done), Clock::now() + timeout});
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(Job{id, std::move(request)});
    }
    wake_.notify_one();
}

void BackendWorker::Pump(bool wait) {
    std::deque<std::pair<uint64_t, BackendAnswer>> in;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wait && !waiting_.empty()) {
            Clock::time_point last = Clock::time_point::min();
            for (const auto& [id, w] : waiting_) last = std::max(last, w.deadline);
            answered_.wait_until(lock, last, [this] {
                // Counts only ids still waiting: with two requests open, one current answer and
                // one for an expired request give 1, so the wait goes on.
                size_t known = 0;
                for (const auto& a : answers_) known += waiting_.count(a.first);
                return known == waiting_.size();
            });
        }
        in.swap(answers_);
    }
    // Callbacks may send new requests: collect them first, then run them.
    std::vector<std::pair<Done, BackendAnswer>> ready;
    // Answers are matched before deadlines are checked, so one that is already in wins even if its
    // deadline has just passed.
    for (auto& [id, answer] : in) {
        auto it = waiting_.find(id);
        if (it == waiting_.end()) continue;  // it timed out already
        ready.emplace_back(std::move(it->second.done), std::move(answer));
        waiting_.erase(it);
    }
    const auto now = Clock::now();
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->second.deadline <= now) {
            BackendAnswer late;
            late.error = "no answer in time";
            ready.emplace_back(std::move(it->second.done), std::move(late));
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    // Runs without the mutex held, because a callback that calls Send locks it again.
    for (auto& [done, answer] : ready)
        if (done) done(answer);
}

size_t BackendWorker::pending() const { return waiting_.size(); }

void BackendWorker::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        BackendAnswer answer;
        try {
            // No lock is held during the call, so a slow backend does not block Send on the main
            // thread.
            answer = transport_->Send(job.request);
        } catch (const std::exception& e) {
            answer.status = 0;
            answer.error = e.what();
        }
        std::lock_guard<std::mutex> lock(mutex_);
        answers_.emplace_back(job.id, std::move(answer));
        answered_.notify_all();
    }
}
