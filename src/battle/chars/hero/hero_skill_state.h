#pragma once
// The rules of the hero's skill button, apart from its look: whether the skill may be
// fired, the buff timer of Mira and Gareth (whole seconds of game time), and the
// recharge, counted in the hero's attacks rather than in time. The battle HUD's skill
// button shows this state (icon, fill, buff seconds) and presses it; the desktop keys
// press it too, so the rules live here once.
//
// Cycle: ready -> fired -> buff running (Mira, Gareth) -> recharging -> ready. Showing or
// hiding the button at any point ends a running buff and leaves the skill ready.

#include <functional>

#include "engine/routine.h"

class HeroSkillState {
public:
    /// The buff timer: counts the current hero's buff duration down by one every second.
    struct CoolDownBuffDurations {
        float _nCount = 0.0f;            ///< seconds left (whole seconds, as shown)
        engine::RoutineHandle _cor;
        std::function<void()> _callBack;  ///< the end of the buff, run once when it stops
    };
    /// The recharge: `_nCountMax` hero attacks are needed before the skill is ready again.
    struct CoolDownSkills {
        float _nCountMax = 0.0f;
        float _nCount = 0.0f;
        bool _isRun = false;  ///< recharging
        /// How far the recharge is, 0 to 1 (1: ready).
        float Fill() const { return _nCountMax > 0.0f ? _nCount / _nCountMax : 1.0f; }
    };

    static bool _isUsingSkill;  ///< fired and not yet recharged
    static CoolDownBuffDurations _coolBuffDuration;
    static CoolDownSkills _coolDownSkill;
    /// Called after every change, so a view can redraw (the HUD's button).
    static std::function<void()> onChanged;
    /// Called when the recharge completes and the skill is ready again (the button pops).
    static std::function<void()> onReady;

    /// The press: fires the hero's skill when it is ready and the hero can use it.
    /// Returns whether the skill fired.
    static bool BtSetSkill();
    /// One attack of the hero at its hit moment, hit or miss: counts towards the recharge.
    static void SetCoolDown();
    /// The button shown or hidden (battle start, the hero's death, the end of a battle):
    /// a running buff ends now, and the skill is ready.
    static void SetShow(bool isShow);
    /// The skill is ready whenever it is not in use.
    static bool IsReady() { return !_isUsingSkill; }
    /// The buff is counting down.
    static bool IsBuffRunning() { return static_cast<bool>(_coolBuffDuration._callBack); }

    static void ResetStatics();

private:
    static void StartBuffTimer(std::function<void()> callBack);
    static void StopBuffTimer();
    static void StartRecharge();
    static void ResetRecharge();
    static engine::Routine RunBuffTimer();
    static void Changed();
};
