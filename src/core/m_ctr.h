#pragma once
// MCtr, the main controller: the game clock's per-second tasks and automatic save,
// the pause (time scale 0), the processing panel shown during advertisements, the draw
// orders handed to popups, and what happens when the app leaves and comes back to the
// foreground or quits. Almost all of it is static; the one scene object hosts the
// per-frame step and listens to the platform's focus, background and quit events.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "core/game_ticks.h"
#include "engine/game_object.h"
#include "engine/routine.h"

namespace engine {
class Canvas;
}
class TIMETASK_INFO;

class MCtr : public engine::Behaviour {
public:
    static constexpr int kPopupOrderFirst = 5110;  ///< popup draw orders run 5110..5149
    static constexpr int kPopupOrderLast = 5149;
    static constexpr float kReturnDelayFrames = 5;  ///< frames from the server time to the locks opening

    static MCtr* ins() { return ins_; }

    // ---- scene links ----
    engine::Canvas* uiGame = nullptr;   ///< the game interface canvas
    engine::Canvas* uiPopup = nullptr;  ///< the popup canvas
    engine::GameObject* _processedPanel = nullptr;  ///< full-screen "processing" panel

    // ---- static state ----
    static inline bool isPlayGame = false;   ///< the game has started (set by the game controller)
    static inline bool isPauseGame = false;
    static inline bool _isRunAd = false;     ///< the processing panel is up
    static inline float _gameSpeed = 1.0f;
    static inline float _gameSpeedTemp = 1.0f;  ///< time scale restored when a pause ends
    static inline int _popupOrder = kPopupOrderFirst;  ///< last draw order handed out
    static inline bool _isLock_Out = false;  ///< the leave handler ran; locked until the return completes
    static inline bool _isLock_In = false;   ///< the return handler ran; likewise
    static inline float timeDelay = 0;       ///< frames left before the return completes
    static inline int64_t _tickGameStart = 0;  ///< game-clock ticks when the play-time measure began
    /// The per-second tasks (not owned; a task leaves the list when it goes away). Never
    /// destroyed, so tasks inside other static objects can still leave it at exit.
    static inline std::vector<TIMETASK_INFO*>& _listTotalTasks = *new std::vector<TIMETASK_INFO*>();
    static inline engine::RoutineHandle _updateTack;  ///< the per-second routine
    static inline bool _firstLoadTasks = true;
    static inline int64_t _tickTimeAutoSaveGame = 0;  ///< game-clock ticks of the next autosave

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // ---- switches ----
    /// The game has started and is not paused; characters act only then.
    static bool CheckGameIsActive() { return isPlayGame && !isPauseGame; }
    static void SetGamePause(bool isPause);
    /// Shows or hides the processing panel, pausing the game with it.
    static void ShowProcessedPanel(bool isShow);
    /// Advertisements are shown: the pack that removes them is not owned.
    static bool CheckAvailableAd();
    /// The backend configuration was last fetched for another app version.
    static bool CheckNewVer();
    /// The next popup draw order: 5111, 5112, ..., 5149, then 5110 and round again.
    static int GetPopupOrder();

    // ---- play time ----
    static void SetGameRuntime();
    /// Game-clock time since the last start or return to the app.
    static game_ticks::TimeSpan GetGameRuntime();

    // ---- per-second tasks ----
    /// Adds the task unless the list already holds it.
    static void AddTask(TIMETASK_INFO* task);
    static void RemoveTask(TIMETASK_INFO* task);
    /// Called once when the game starts: play time, free-gem countdown, tasks, and the
    /// per-second routine on real time (started once, never stopped).
    static void StartSystemTime();
    /// The owners of countdowns add their tasks again.
    static void UpdateTasksToList();
    /// Once per second of real time: play-time events, autosave, then every task.
    /// Stands still while the clock is frozen, a return is completing or a reset runs.
    static void RunPerSecond();
    /// Saves when due and schedules the next save; the first call only schedules.
    static void SetAutoSaveGame();

    // ---- leaving and coming back ----
    /// Pays what is on its way (LandRewards), saves with the quit time, freezes the
    /// clock, forgets an earned video reward.
    static void CallWhenOut();
    /// A claimed reward not yet paid is paid, and currency still flying lands (before a save).
    static void LandRewards();
    /// Measures the server time again; five frames after it arrives the locks open.
    static void CallWhenActive();
    /// Platform events, as the app receives them.
    static void OnApplicationFocus(bool hasFocus);
    static void OnApplicationPause(bool isPaused);
    /// Saves with the quit time once the game has started (once per run).
    static void OnApplicationQuit();
    /// Turns SDL's window focus, background and termination events into the calls above.
    static void HandleEvent(const SDL_Event& event);

    /// Everything static back to the start of a run (for tests).
    static void ResetStatics();

private:
    static inline MCtr* ins_ = nullptr;
    static inline bool _isQuitDone = false;
    uint64_t _eventListener = 0;
};
