#pragma once
// Routines: C++20 coroutines that run on a host scene object and wait game time,
// real time, a frame or a condition between steps.
//
//   engine::Routine Blink(GameObject* o) {
//       engine::WaitForSeconds wait{0.5f};        // one wait object, reused
//       for (;;) { o->SetActive(!o->activeSelf()); co_await wait; }
//   }
//   auto handle = engine::StartRoutine(host, Blink(lamp));
//   engine::StopRoutine(handle);
//
// A routine runs at once up to its first wait. It is stopped by handle, by
// StopAllRoutines(host), and whenever its host is deactivated or destroyed; a stopped
// routine never resumes, and its frame is freed at the next safe point.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class GameObject;

/// Waits this many seconds of game time; stands still while the time scale is 0.
struct WaitForSeconds {
    float seconds = 0.0f;
};
/// Waits this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
/// Waits until the next frame.
struct NextFrame {};
/// Waits until the condition holds (tested once per frame).
struct WaitUntil {
    std::function<bool()> condition;
};

enum class WaitKind : uint8_t { None, GameTime, RealTime, Frame, Condition };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;              ///< game or real time to resume at
        int64_t suspendedFrame = 0;      ///< a wait never ends in the frame it began
        std::function<bool()> condition;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(const WaitForSeconds& w);
        std::suspend_always await_transform(const WaitForSecondsRealtime& w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(const WaitUntil& w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_{};
};

/// Identifies a started routine; 0 is "none". Stopping a finished routine is harmless.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// Starts `routine` on `host` and runs it up to its first wait. A host that is not
/// active in the hierarchy cannot run routines: nothing starts and the handle is empty.
RoutineHandle StartRoutine(GameObject* host, Routine routine);
void StopRoutine(RoutineHandle handle);
void StopAllRoutines(GameObject* host);
/// Whether the routine is still running (started, not finished, not stopped).
bool IsRunning(RoutineHandle handle);

/// Named delayed calls on a host, in game time (or real time when `realtime`).
/// Cancelled with the host's deactivation like routines.
void Invoke(GameObject* host, const std::string& name, float delaySeconds, std::function<void()> fn,
            bool realtime = false);
/// Repeats every `interval` seconds after the first `delaySeconds`.
void InvokeRepeating(GameObject* host, const std::string& name, float delaySeconds, float interval,
                     std::function<void()> fn, bool realtime = false);
void CancelInvoke(GameObject* host, const std::string& name);
void CancelAllInvokes(GameObject* host);
bool IsInvoking(GameObject* host, const std::string& name);

}  // namespace engine
