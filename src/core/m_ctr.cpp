/*
 * Saves and freezes the game clock when the app loses the player, and brings it back in steps.
 * HandleEvent passes SDL events to the focus, pause and quit handlers; a return asks for the
 * server time, whose answer starts the timeDelay countdown that Update finishes. RunPerSecond
 * drives autosave and tasks on its own routine and idles while the clock is frozen or the
 * countdown runs.
 */
#include "core/m_ctr.h"

#include <algorithm>
#include <cmath>

#include "core/core_hooks.h"
#include "core/dt_ctr.h"
#include "core/playfab_ctr.h"
#include "core/timetask_info.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/time.h"
#include "util/f_script.h"

namespace {

// An unset hook counts as no video playing.
bool IsPlayVideo() { return CoreHooks::isPlayVideo && CoreHooks::isPlayVideo(); }

void LifecycleLog(const char* line) {
    if (DTCtr::GC.System && DTCtr::GC.System->IsShowLogView) engine::Log().info("{}", line);
}

}  // namespace

void MCtr::Awake() {
    ins_ = this;
    _eventListener = engine::Input::AddEventListener([](const SDL_Event& e) { HandleEvent(e); });
}

void MCtr::OnDestroy() {
    if (_eventListener) engine::Input::RemoveEventListener(_eventListener);
    _eventListener = 0;
    if (ins_ == this) ins_ = nullptr;
}

void MCtr::Update() {
    if (timeDelay <= 0) return;
    timeDelay -= 1;
    // A countdown of 5 ends in the fifth Update. Play time restarts here, so the time away isn't
    // counted, and both locks open together for the next departure.
    if (timeDelay <= 0) {
        SetGameRuntime();
        _isLock_Out = false;
        _isLock_In = false;
    }
}

// ---- switches ----

void MCtr::SetGamePause(bool isPause) {
    engine::Time::SetTimeScale(isPause ? 0.0f : _gameSpeedTemp);
    isPauseGame = isPause;
}

void MCtr::ShowProcessedPanel(bool isShow) {
    if (ins_ && ins_->_processedPanel) ins_->_processedPanel->SetActive(isShow);
    SetGamePause(isShow);
    // The flag and the pause are set even without a panel object. OnApplicationFocus reads the
    // flag to ignore focus changes during an advertisement.
    _isRunAd = isShow;
}

bool MCtr::CheckAvailableAd() { return !DTCtr::GD.StorePage.UnstoppablePack.IsUnlock; }

bool MCtr::CheckNewVer() { return DTCtr::GS.VerUpdate != WAVEHOLD_VERSION; }

int MCtr::GetPopupOrder() {
    ++_popupOrder;
    if (_popupOrder > kPopupOrderLast) _popupOrder = kPopupOrderFirst;
    return _popupOrder;
}

// ---- play time ----

void MCtr::SetGameRuntime() { _tickGameStart = FScript::GetCurrentTime(); }

game_ticks::TimeSpan MCtr::GetGameRuntime() { return game_ticks::TimeSpan{FScript::GetCurrentTime() - _tickGameStart}; }

// ---- per-second tasks ----

void MCtr::AddTask(TIMETASK_INFO* task) {
    if (!task) return;
    // A task listed twice would run twice each second.
    if (std::find(_listTotalTasks.begin(), _listTotalTasks.end(), task) == _listTotalTasks.end())
        _listTotalTasks.push_back(task);
}

void MCtr::RemoveTask(TIMETASK_INFO* task) {
    auto it = std::find(_listTotalTasks.begin(), _listTotalTasks.end(), task);
    if (it != _listTotalTasks.end()) _listTotalTasks.erase(it);
}

void MCtr::StartSystemTime() {
    SetGameRuntime();
    DTCtr::GD.StorePage.FreeGem.FreeGemSetupTime();
    UpdateTasksToList();
    if (!engine::IsRunning(_updateTack)) _updateTack = FScript::ExecuteEachSecondRealTime(RunPerSecond);
}

void MCtr::UpdateTasksToList() {
    DTCtr::GD.StorePage.FreeGem.FreeGemSetUpdate();
    _firstLoadTasks = false;
}

void MCtr::RunPerSecond() {
    if (PlayfabCtr::isFakeTime || timeDelay > 0) return;
    if (CoreHooks::isResetUnderWay && CoreHooks::isResetUnderWay()) return;
    if (CoreHooks::trackPlayTime) CoreHooks::trackPlayTime();
    SetAutoSaveGame();
    // By index against the current length: a task that leaves shifts the next one into
    // its place, and that one waits for the next second.
    for (size_t i = 0; i < _listTotalTasks.size(); ++i) _listTotalTasks[i]->RunCallBack();
}

void MCtr::SetAutoSaveGame() {
    const int64_t now = FScript::GetCurrentTime();
    if (_tickTimeAutoSaveGame >= now) return;
    // Zero means that no save was scheduled yet. With an interval of 5 minutes, the first call at
    // time T only sets T + 5 min; the first call after that moment saves and schedules again from
    // its own time.
    if (_tickTimeAutoSaveGame != 0) {
        LandRewards();  // what is still on its way to the top bar is saved with the rest
        DTCtr::SaveAllGameData(false);
    }
    const double minutes = DTCtr::GC.System ? DTCtr::GC.System->TimeAutoSaveGame : 0.0f;
    // Rounding happens after the conversion to ticks, so fractions of a minute count: 0.5 gives
    // half of kPerMinute.
    _tickTimeAutoSaveGame = now + static_cast<int64_t>(std::llround(minutes * game_ticks::kPerMinute));
}

// ---- leaving and coming back ----

void MCtr::CallWhenOut() {
    LandRewards();
    DTCtr::SaveAllGameData(true);
    // Sets the frozen state that RunPerSecond checks, so autosave and tasks stop while the app is
    // away.
    PlayfabCtr::SetFakeTime(true);
    if (CoreHooks::clearVideoReward) CoreHooks::clearVideoReward();
}

void MCtr::LandRewards() {
    // A claimed reward and currency still in the air are the player's: they are paid
    // and land before the save.
    if (CoreHooks::settleClaims) CoreHooks::settleClaims();
    if (CoreHooks::settleHomeClaims) CoreHooks::settleHomeClaims();
    if (CoreHooks::landFlyingCurrency) CoreHooks::landFlyingCurrency();
}

void MCtr::CallWhenActive() {
    // The countdown starts in the callback, not here, so the locks stay shut while the server time
    // is awaited.
    PlayfabCtr::CheckLocalTimeOffset([] { timeDelay = kReturnDelayFrames; });
}

void MCtr::OnApplicationFocus(bool hasFocus) {
    if (!isPlayGame) return;
    // An advertisement takes the focus on purpose; its pause events handle that case.
    if (_isRunAd || IsPlayVideo()) return;
    if (!hasFocus) {
        // The lock keeps repeated focus losses from saving again before the return is complete;
        // only Update opens it.
        if (!_isLock_Out) {
            CallWhenOut();
            _isLock_Out = true;
        }
        LifecycleLog("<color=green>out focus</color>");
    } else {
        if (!_isLock_In) {
            CallWhenActive();
            _isLock_In = true;
        }
        LifecycleLog("<color=green>in focus</color>");
    }
}

void MCtr::OnApplicationPause(bool isPaused) {
    // The counterpart of OnApplicationFocus: pause events count only while a video plays, when
    // focus events are ignored. Both handlers share the same two locks.
    if (!isPlayGame || !IsPlayVideo()) return;
    if (isPaused) {
        if (!_isLock_Out) {
            CallWhenOut();
            _isLock_Out = true;
        }
        LifecycleLog("<color=yellow>out pause</color>");
    } else {
        if (!_isLock_In) {
            CallWhenActive();
            _isLock_In = true;
        }
        LifecycleLog("<color=yellow>in pause</color>");
    }
}

void MCtr::OnApplicationQuit() {
    if (_isQuitDone) return;
    // Set before the isPlayGame check, so a second call does nothing even if the first came before
    // the game started.
    _isQuitDone = true;
    if (!isPlayGame) return;
    LandRewards();
    DTCtr::SaveAllGameData(true);
}

void MCtr::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) OnApplicationFocus(false);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) OnApplicationFocus(true);
            break;
        case SDL_APP_WILLENTERBACKGROUND: OnApplicationPause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: OnApplicationPause(false); break;
        // The system may end a background app without another word: save now.
        case SDL_APP_TERMINATING: OnApplicationQuit(); break;
        default: break;
    }
}

void MCtr::ResetStatics() {
    ins_ = nullptr;
    isPlayGame = false;
    isPauseGame = false;
    _isRunAd = false;
    _gameSpeed = 1.0f;
    _gameSpeedTemp = 1.0f;
    _popupOrder = kPopupOrderFirst;
    _isLock_Out = false;
    _isLock_In = false;
    timeDelay = 0;
    _tickGameStart = 0;
    _listTotalTasks.clear();
    // Drops the handle, so the next StartSystemTime finds no running routine and starts one.
    _updateTack = {};
    _firstLoadTasks = true;
    _tickTimeAutoSaveGame = 0;
    _isQuitDone = false;
}
