/*
 * Connects the battle's hooks to the skill and rally states and turns key presses into button
 * presses. PlayerCtr::Ini calls Install and PlayerCtr::Update calls RunKeys, so keys count only
 * while the hero can act and a battle is playing.
 */
#include "battle/chars/hero/hero_buttons.h"

#include "battle/battle_hooks.h"
#include "battle/chars/hero/hero_skill_state.h"
#include "battle/chars/hero/rally_state.h"
#include "engine/input/input.h"

// A hook that is already set stays as it is, so calling Install again changes nothing.
void HeroButtons::Install() {
    if (!BattleHooks::countSkillHit) BattleHooks::countSkillHit = [] { HeroSkillState::SetCoolDown(); };
    if (!BattleHooks::isRallyOn) BattleHooks::isRallyOn = [] { return RallyState::IsRarry(); };
    if (!BattleHooks::setOffRally) BattleHooks::setOffRally = [] { RallyState::SetOffRally(); };
    if (!BattleHooks::showBottomBar) BattleHooks::showBottomBar = [](bool show) { HeroSkillState::SetShow(show); };
}

void HeroButtons::RunKeys() {
    using engine::Input;
    if (Input::GetKeyDown(SDL_SCANCODE_SPACE) || Input::GamepadButtonDown(SDL_CONTROLLER_BUTTON_A)) {
        if (pressSkill) pressSkill();
        else HeroSkillState::BtSetSkill();
    }
    if (Input::GetKeyDown(SDL_SCANCODE_R) || Input::GamepadButtonDown(SDL_CONTROLLER_BUTTON_X)) {
        if (pressRally) pressRally();
        else RallyState::BtRally();
    }
}

void HeroButtons::ResetStatics() {
    pressSkill = nullptr;
    pressRally = nullptr;
}
