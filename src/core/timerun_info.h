#pragma once
// TIMERUN_INFO: a countdown to a game-clock time, saved inside the player data (the
// free-gem timer, for one). TIMERUN_TYPE is the unit of its length.

#include <cstdint>

#include "core/game_ticks.h"

enum class TIMERUN_TYPE : int {
    AddSeconds = 0,
    AddMinutes = 1,
    AddHours = 2,
    AddDays = 3,
};

class TIMERUN_INFO {
public:
    // ---- saved ----
    int64_t timeTick = 0;  ///< game-clock ticks at which the countdown ends; 0: long ended
    double timeSave = 0;   ///< seconds still to run, kept for a later start; 0: none

    /// SetLoadTime(), then the countdown's length: `mtm` units of `tp`.
    void FirstSetup(int mtm, TIMERUN_TYPE tp);
    /// A kept remainder (`timeSave` above 0) starts now: the countdown ends that many
    /// seconds from now and the remainder is cleared. Otherwise nothing.
    void SetLoadTime();
    /// Time left: `timeTick` minus the game clock (negative once ended).
    game_ticks::TimeSpan GetTimeOut() const;
    /// Time is left and the clock is not frozen (a frozen clock stops every countdown).
    bool CheckRunTime() const;
    /// Starts a full countdown from now, then asks the game clock to take up the
    /// owners' tasks again (MCtr::UpdateTasksToList).
    void SetAddAndStartTime();

    int maxTimer() const { return _maxTimer; }
    TIMERUN_TYPE typeAddTime() const { return _typeAddTime; }

private:
    int _maxTimer = 0;                                 ///< length, in units of _typeAddTime
    TIMERUN_TYPE _typeAddTime = TIMERUN_TYPE::AddMinutes;
};

// JSON: {"timeTick": int64, "timeSave": double}; a missing member keeps its value.
template <class Json>
void to_json(Json& j, const TIMERUN_INFO& t) {
    j = Json::object();
    j["timeTick"] = t.timeTick;
    j["timeSave"] = t.timeSave;
}

template <class Json>
void from_json(const Json& j, TIMERUN_INFO& t) {
    if (auto it = j.find("timeTick"); it != j.end()) t.timeTick = it->template get<int64_t>();
    if (auto it = j.find("timeSave"); it != j.end()) t.timeSave = it->template get<double>();
}
