#pragma once
// The rally switch of the battle: while it is on, the army gathers around the hero and
// follows him; off, every unit picks its own fight. The battle HUD's rally button shows
// it (one picture per state) and presses it; the desktop keys press it too, so the rule
// lives here once. It stays as it was left from one battle to the next; the hero's death
// switches it off.

#include <functional>

class RallyState {
public:
    static inline bool _isRarry = false;  ///< the army is rallied
    /// Called after every change, so a view can redraw (the HUD's button sprite).
    static inline std::function<void()> onChanged;

    static bool IsRarry() { return _isRarry; }
    /// The press: ignored while the hero is down (no hero to rally to). Otherwise flips
    /// the switch, has every living unit re-evaluate its rally, and tells the in-battle
    /// tutorial. Returns whether it changed anything.
    static bool BtRally();
    /// Off, and every unit re-evaluates (the hero died).
    static void SetOffRally();

    static void ResetStatics();
};
