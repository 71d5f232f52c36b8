// The game clock: device local time corrected by the server offset, frozen while the
// app is away or the server time is awaited.

#include <utility>

#include "core/device_clock.h"
#include "core/playfab_ctr.h"
#include "engine/log.h"
#include "util/f_script.h"

int64_t FScript::GetCurrentTime() {
    if (PlayfabCtr::isFakeTime) return PlayfabCtr::timeFake;
    return DeviceClock::LocalNow() + PlayfabCtr::localTimeOffet.count();
}

void PlayfabCtr::SetFakeTime(bool ch) {
    if (!ch) {
        isFakeTime = false;
        timeFake = FScript::GetCurrentTime();
        return;
    }
    if (isFakeTime) return;
    // The clock starts unfrozen: a first freeze stands at the present, not at year 1.
    if (timeFake == 0) timeFake = FScript::GetCurrentTime();
    isFakeTime = true;
}

void PlayfabCtr::CheckLocalTimeOffset(std::function<void()> callBack) {
    SetFakeTime(true);
    auto answer = [callBack = std::move(callBack)](int64_t serverUtcTicks) {
        localTimeOffet = game_ticks::TimeSpan{serverUtcTicks - DeviceClock::UtcNow()};
        SetFakeTime(false);
        if (callBack) callBack();
    };
    if (!requestServerTime) {
        engine::LogOnce("clock.no-server", "no backend server time in this build; the game clock runs on device time");
        answer(DeviceClock::UtcNow() + localTimeOffet.count());
        return;
    }
    requestServerTime(std::move(answer));
}

void PlayfabCtr::ResetClock() {
    localTimeOffet = game_ticks::TimeSpan{0};
    timeFake = 0;
    isFakeTime = false;
    requestServerTime = nullptr;
}
