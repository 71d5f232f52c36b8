#pragma once
// A one-shot timer on a host scene object, in game time: slows, stuns and the Boss4
// frenzy end through it.

#include <functional>
#include <memory>

#include "engine/routine.h"

namespace engine {
class GameObject;
}

class Countdowns {
public:
    Countdowns() = default;
    ~Countdowns();
    Countdowns(const Countdowns&) = delete;
    Countdowns& operator=(const Countdowns&) = delete;

    engine::GameObject* _ins = nullptr;  ///< runs the routine
    engine::WaitForSeconds _time;        ///< game seconds to wait
    engine::RoutineHandle _cro;          ///< the last started routine
    std::function<void()> _callAction;   ///< called when the time is up; may be empty

    /// Stores the host, a new wait of `time` seconds and the action. A routine already
    /// running keeps its wait but calls the action stored when it fires.
    void Ini(engine::GameObject* ins, float time, std::function<void()> act);
    /// Starts a new routine on the host and keeps its handle.
    void StartCountown();
    /// Stops the routine of the stored handle (the handle stays stored).
    void StopCountdown();

private:
    static engine::Routine Run(Countdowns* self, std::shared_ptr<bool> alive, engine::WaitForSeconds wait);
    /// Cleared when the countdown goes away, so a routine still running on the host
    /// never calls back into it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
