#pragma once
// The scheduler behind routines and named delayed calls. One per World.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/routine.h"

namespace engine {

class GameObject;

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(GameObject* host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const GameObject* host);
    bool IsRunning(RoutineHandle handle) const;

    void Invoke(GameObject* host, const std::string& name, float delay, float interval,
                std::function<void()> fn, bool realtime);
    void Cancel(const GameObject* host, const std::string& name);
    void CancelAll(const GameObject* host);
    bool IsInvoking(const GameObject* host, const std::string& name) const;

    /// Resumes every routine whose wait is over and runs every due delayed call, in
    /// the order they were started. Work started during the pass waits for the next frame.
    void Tick();
    /// Stops everything (for tests and shutdown).
    void Clear();

    size_t routineCount() const;

private:
    struct RoutineEntry {
        uint64_t id = 0;
        GameObject* host = nullptr;
        Routine::Handle handle{};
        bool stopped = false;
    };
    struct DelayedCall {
        uint64_t id = 0;
        GameObject* host = nullptr;
        std::string name;
        double due = 0.0;
        float interval = -1.0f;  ///< < 0: once
        bool realtime = false;
        bool cancelled = false;
        int64_t createdFrame = 0;
        std::function<void()> fn;
    };

    bool Ready(const Routine::promise_type& p) const;
    void Resume(RoutineEntry& e);
    /// Frees the frames of stopped and finished routines when none is executing.
    void Collect();

    uint64_t nextId_ = 1;
    int running_ = 0;  ///< depth of routines currently executing
    std::vector<RoutineEntry> routines_;
    std::unordered_map<uint64_t, size_t> indexById_;
    std::vector<DelayedCall> calls_;
};

}  // namespace engine
