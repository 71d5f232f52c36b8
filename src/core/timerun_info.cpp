/*
 * Runs a countdown as an absolute end time in game-clock ticks, so nothing has to be decremented
 * while it runs. FirstSetup turns a kept remainder into an end time and stores the length that
 * SetAddAndStartTime later uses for a full run.
 */
#include "core/timerun_info.h"

#include <cmath>

#include "core/m_ctr.h"
#include "core/playfab_ctr.h"
#include "util/f_script.h"

void TIMERUN_INFO::FirstSetup(int mtm, TIMERUN_TYPE tp) {
    SetLoadTime();
    _maxTimer = mtm;
    _typeAddTime = tp;
}

void TIMERUN_INFO::SetLoadTime() {
    if (timeSave <= 0) return;
    // Rounds to a whole tick, so 1.5 seconds ends 1.5 * kPerSecond ticks from now.
    timeTick = FScript::GetCurrentTime() + static_cast<int64_t>(std::llround(timeSave * game_ticks::kPerSecond));
    timeSave = 0;
}

game_ticks::TimeSpan TIMERUN_INFO::GetTimeOut() const {
    return game_ticks::TimeSpan{timeTick - FScript::GetCurrentTime()};
}

bool TIMERUN_INFO::CheckRunTime() const { return GetTimeOut().count() > 0 && !PlayfabCtr::isFakeTime; }

void TIMERUN_INFO::SetAddAndStartTime() {
    int64_t unit = 0;
    switch (_typeAddTime) {
        case TIMERUN_TYPE::AddSeconds: unit = game_ticks::kPerSecond; break;
        case TIMERUN_TYPE::AddMinutes: unit = game_ticks::kPerMinute; break;
        case TIMERUN_TYPE::AddHours: unit = game_ticks::kPerHour; break;
        case TIMERUN_TYPE::AddDays: unit = game_ticks::kPerDay; break;
    }
    // A unit outside the four cases keeps the old end time.
    if (unit != 0) timeTick = FScript::GetCurrentTime() + static_cast<int64_t>(_maxTimer) * unit;
    MCtr::UpdateTasksToList();
}
