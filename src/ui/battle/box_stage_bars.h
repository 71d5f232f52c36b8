#pragma once
// The stage bar of the top bar in a battle: the caption "Stage 1-3" and the countdown
// before each wave. The countdown shows the configured seconds ("05s"), ticks once per
// second of game time with a sound, stands still while paused (the recruit popup pauses
// it), and at zero sounds the start, opens the stage's doors and hides itself.

#include <string>

#include "core/localization_observer.h"
#include "engine/routine.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

class BoxStageBars : public LocalizationObserver {
public:
    BoxStageBars();
    ~BoxStageBars() override;
    BoxStageBars(const BoxStageBars&) = delete;
    BoxStageBars& operator=(const BoxStageBars&) = delete;

    /// Takes the bar: the caption "Plate/TxStage" and the countdown box "BoxCountdown"
    /// with its number "TxNumber" (a text with an animator). Throws scene::SceneFileError.
    void Attach(engine::GameObject& box);
    void Ini();
    void SetShow(bool isShow);
    /// A wave is about to start: the countdown box shows and counts.
    void SetLoad();
    /// Showing refreshes the caption and starts the countdown (ending one that still
    /// runs, so two never open the doors); hiding stops it.
    void SetShowBoxCountdown(bool isShow);
    void StopCountdown();
    void SetPauseCountdown(bool isPause) { _isPause = isPause; }

    /// The language changed: the caption shown is written again in the new one.
    void OnLocalizationLoadDone() override;
    /// "{tx2} {stage}-{wave}" of the stage and wave now played.
    static std::string Caption();
    int numberCountdown() const { return _numberCoundown; }
    bool isCounting() const { return engine::IsRunning(_cro); }

    engine::GameObject* _box = nullptr;
    engine::Text* _txStage = nullptr;
    engine::GameObject* _boxCountdown = nullptr;
    engine::Text* _txNumber = nullptr;
    engine::Animator* _animTxNumber = nullptr;
    bool _isPause = false;
    int _numberCoundown = 0;  ///< seconds left
    engine::WaitForSeconds _time;
    engine::RoutineHandle _cro;

private:
    engine::Routine RunCountdown();
    void ShowNumber();
};
