/*
 * Runs coroutines and delayed calls on behalf of game objects. A co_await stores its wait in the
 * promise and suspends; Tick later checks that wait and resumes the routine when it is met.
 * Stopping or cancelling only flags an entry, and Collect frees flagged entries once no routine is
 * on the call stack. Routines are found by id through an index map that has to match their
 * positions in the vector. The free functions at the end forward to the scheduler of the current
 * world.
 */
#include "engine/routine.h"

#include <algorithm>
#include <exception>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {

// ---- promise ----------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    // Rethrowing is the way to reach the active exception and its message. Since nothing escapes,
    // the coroutine goes on to its final suspend point, and Resume then treats it like one that
    // finished normally.
    try {
        throw;
    } catch (const std::exception& e) {
        Log().error("routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log().error("routine stopped by an unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(const WaitForSeconds& w) {
    wait = WaitKind::GameTime;
    // The deadline is absolute: a 0.5 second wait begun at time 10 ends at 10.5, however many
    // frames pass in between.
    until = Time::time() + w.seconds;
    suspendedFrame = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(const WaitForSecondsRealtime& w) {
    wait = WaitKind::RealTime;
    until = Time::realtimeSinceStartup() + w.seconds;
    suspendedFrame = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    suspendedFrame = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(const WaitUntil& w) {
    wait = WaitKind::Condition;
    // The condition is stored, not tested, so even one that already holds suspends the routine
    // until a later frame.
    condition = w.condition;
    suspendedFrame = Time::frameCount();
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame owned so far must go before its handle is overwritten, and the source is
        // emptied so that two owners never destroy the same frame.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// ---- scheduler ----------------------------------------------------------------

Scheduler::~Scheduler() { Clear(); }

RoutineHandle Scheduler::Start(GameObject* host, Routine routine) {
    // From here the frame belongs to this function: it must be either destroyed or stored in an
    // entry.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!host || !host->activeInHierarchy()) {
        // Like a scene engine, an inactive object cannot run routines.
        h.destroy();
        if (host) Log().warn("routine not started: host '{}' is inactive", host->name());
        return {};
    }
    RoutineEntry e;
    e.id = nextId_++;
    e.host = host;
    e.handle = h;
    // The size before the push is the position the new entry will take.
    indexById_[e.id] = routines_.size();
    routines_.push_back(e);
    uint64_t id = e.id;
    // The routine runs up to its first suspension before Start returns. If it finishes at once,
    // the returned handle already reads as not running.
    Resume(routines_.back());
    Collect();
    return RoutineHandle{id};
}

void Scheduler::Resume(RoutineEntry& entry) {
    // The entry may move when the routine starts others; keep what we need by value.
    Routine::Handle h = entry.handle;
    uint64_t id = entry.id;
    // Counts nesting: a routine that starts another raises it to 2. Collect does nothing until it
    // is back at 0, so no frame is destroyed while its code is still on the stack.
    ++running_;
    h.resume();
    --running_;
    if (h.done()) {
        // Looked up again by id, because the reference passed in may dangle after the vector has
        // grown.
        auto it = indexById_.find(id);
        if (it != indexById_.end()) routines_[it->second].stopped = true;
    }
}

void Scheduler::Stop(RoutineHandle handle) {
    auto it = indexById_.find(handle.id);
    if (it == indexById_.end()) return;
    // A routine that stops itself still runs on to its next suspension; it is just not resumed
    // after that.
    routines_[it->second].stopped = true;
    Collect();
}

void Scheduler::StopAll(const GameObject* host) {
    for (auto& e : routines_)
        if (e.host == host) e.stopped = true;
    for (auto& c : calls_)
        if (c.host == host) c.cancelled = true;
    Collect();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    auto it = indexById_.find(handle.id);
    // A stopped entry can linger until it is collected, so being in the index is not enough.
    return it != indexById_.end() && !routines_[it->second].stopped;
}

size_t Scheduler::routineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const RoutineEntry& e) { return !e.stopped; }));
}

bool Scheduler::Ready(const Routine::promise_type& p) const {
    // A routine never resumes in the frame it suspended in: after a wait of 0 seconds in frame 12,
    // it is ready in frame 13 at the earliest.
    if (p.suspendedFrame >= Time::frameCount()) return false;
    switch (p.wait) {
        case WaitKind::GameTime: return Time::time() >= p.until;
        case WaitKind::RealTime: return Time::realtimeSinceStartup() >= p.until;
        case WaitKind::Frame: return true;
        case WaitKind::Condition: return !p.condition || p.condition();
        case WaitKind::None: return true;
    }
    return true;
}

void Scheduler::Tick() {
    // Routines: only those present when the pass begins.
    const size_t count = routines_.size();
    // Indexing rather than iterating keeps the loop valid when a resumed routine starts others and
    // the vector reallocates. The newcomers have already run their first step inside Start.
    for (size_t i = 0; i < count; ++i) {
        if (routines_[i].stopped) continue;
        auto& p = routines_[i].handle.promise();
        if (!Ready(p)) continue;
        p.wait = WaitKind::None;
        Resume(routines_[i]);
    }
    // Delayed calls, likewise; a call may add or cancel others.
    const size_t callCount = calls_.size();
    for (size_t i = 0; i < callCount; ++i) {
        DelayedCall& c = calls_[i];
        if (c.cancelled || c.createdFrame >= Time::frameCount()) continue;
        double now = c.realtime ? Time::realtimeSinceStartup() : Time::time();
        if (now < c.due) continue;
        std::function<void()> fn = c.fn;  // the vector may grow while it runs
        if (c.interval >= 0.0f) {
            // Adding to the old due time, not to the current one, keeps the rhythm: due at 10.0
            // with interval 0.5 but run at 10.2, the next is due at 10.5. The minimum step makes
            // the due time advance even for interval 0.
            c.due += std::max(c.interval, 1e-4f);
        } else {
            // Flagged before fn runs, since c may dangle afterwards. Inside fn, a one-shot call
            // therefore no longer counts as invoking, and the same name can be scheduled again.
            c.cancelled = true;
        }
        fn();
    }
    Collect();
}

void Scheduler::Collect() {
    if (running_ > 0) return;
    bool any = false;
    for (auto& e : routines_) {
        if (e.stopped) {
            if (e.handle) e.handle.destroy();
            e.handle = {};
            any = true;
        }
    }
    if (any) {
        std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped; });
        indexById_.clear();
        // Erasing shifts later entries down, so every position is recorded anew: with ids 3, 5 and
        // 8, dropping 5 moves 8 from index 2 to 1.
        for (size_t i = 0; i < routines_.size(); ++i) indexById_[routines_[i].id] = i;
    }
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

void Scheduler::Invoke(GameObject* host, const std::string& name, float delay, float interval,
                       std::function<void()> fn, bool realtime) {
    if (!host || !host->activeInHierarchy()) return;
    DelayedCall c;
    c.id = nextId_++;
    c.host = host;
    c.name = name;
    c.realtime = realtime;
    // The due time must come from the same clock that Tick compares it with. A negative delay
    // counts as 0, and createdFrame still holds the call back until a later frame.
    c.due = (realtime ? Time::realtimeSinceStartup() : Time::time()) + std::max(0.0f, delay);
    c.interval = interval;
    c.createdFrame = Time::frameCount();
    c.fn = std::move(fn);
    calls_.push_back(std::move(c));
}

void Scheduler::Cancel(const GameObject* host, const std::string& name) {
    // Only flags the calls, so it leaves the vector's layout alone when a running call cancels
    // others or itself.
    for (auto& c : calls_)
        if (c.host == host && c.name == name) c.cancelled = true;
}

void Scheduler::CancelAll(const GameObject* host) {
    for (auto& c : calls_)
        if (c.host == host) c.cancelled = true;
}

bool Scheduler::IsInvoking(const GameObject* host, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return !c.cancelled && c.host == host && c.name == name;
    });
}

void Scheduler::Clear() {
    for (auto& e : routines_) e.stopped = true;
    calls_.clear();
    int saved = running_;
    running_ = 0;
    Collect();
    running_ = saved;
}

// ---- free functions -------------------------------------------------------------

RoutineHandle StartRoutine(GameObject* host, Routine routine) {
    return World::Get().scheduler().Start(host, std::move(routine));
}
void StopRoutine(RoutineHandle handle) { World::Get().scheduler().Stop(handle); }
void StopAllRoutines(GameObject* host) { World::Get().scheduler().StopAll(host); }
bool IsRunning(RoutineHandle handle) { return World::Get().scheduler().IsRunning(handle); }

void Invoke(GameObject* host, const std::string& name, float delaySeconds, std::function<void()> fn,
            bool realtime) {
    // A negative interval marks a one-shot call; 0 or more would make it repeat.
    World::Get().scheduler().Invoke(host, name, delaySeconds, -1.0f, std::move(fn), realtime);
}
void InvokeRepeating(GameObject* host, const std::string& name, float delaySeconds, float interval,
                     std::function<void()> fn, bool realtime) {
    World::Get().scheduler().Invoke(host, name, delaySeconds, interval, std::move(fn), realtime);
}
void CancelInvoke(GameObject* host, const std::string& name) { World::Get().scheduler().Cancel(host, name); }
void CancelAllInvokes(GameObject* host) { World::Get().scheduler().CancelAll(host); }
bool IsInvoking(GameObject* host, const std::string& name) {
    return World::Get().scheduler().IsInvoking(host, name);
}

}  // namespace engine
