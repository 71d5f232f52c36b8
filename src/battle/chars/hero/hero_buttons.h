#pragma once
// The hero's two battle buttons, skill and rally, as the battle reaches them: the
// battle's calls (the hero's hits count towards the recharge, the bottom bar shown or
// hidden, the rally switch read or switched off) go to the button states, and on the
// desktop the keys press them: the space bar or a gamepad's A button fires the skill,
// R or the gamepad's X button toggles the rally. Once the HUD shows the buttons, the
// keys still press the same states, so the rules stay in one place.

#include <functional>

class HeroButtons {
public:
    /// The HUD's skill and rally buttons, once they are up: a key presses the button as
    /// a touch would, so a button kept hidden (the first game's tutorial) cannot be
    /// pressed by its key either. Empty: the keys press the button states directly.
    static inline std::function<void()> pressSkill;
    static inline std::function<void()> pressRally;

    /// Routes the battle's button calls to the button states, where no interface has
    /// taken them already.
    static void Install();
    /// Once per battle frame: a key or gamepad button that went down presses its button.
    static void RunKeys();

    static void ResetStatics();
};
