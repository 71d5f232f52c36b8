/*
 * Connects the battle's bottom bar to the rest of the game: the joystick, the rally button and the
 * skill button. Attach finds the parts, then Ini fills the slots in BattleHooks and HeroButtons
 * through which the battle and the keys reach them. Rally has no copy of its state here: clicks go
 * to RallyState, whose change callback redraws the button. The callbacks hold this, so both
 * objects must stay at their address while the slots are set.
 */
#include "ui/battle/ui_bottom.h"

#include "battle/battle_hooks.h"
#include "data/data_hooks.h"
#include "battle/chars/hero/hero_buttons.h"
#include "battle/chars/hero/rally_state.h"
#include "engine/render/sprite_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "scene/scene_file.h"
#include "ui/battle/audio_ctr.h"

// ---- rally ---------------------------------------------------------------------------------

void ButtonRallyManager::Attach(engine::GameObject& button) {
    _bt = &scene::RequireComponent<engine::Button>(button, "button");
    _img = &scene::RequireComponent<engine::Image>(button, "image (the rally look)");
}

void ButtonRallyManager::Ini() {
    _bt->onClick.Add([this] { BtRally(); });
    // Any change of the switch redraws the button, whether it came from a click, a key or the
    // hero's death.
    RallyState::onChanged = [this] { ShowSprite(); };
    ShowSprite();
}

void ButtonRallyManager::SetShow(bool isShow) {
    if (_bt) _bt->gameObject().SetActive(isShow);
    // Redraws even when hiding, so the look matches the switch when the button next appears.
    ShowSprite();
}

void ButtonRallyManager::BtRally() {
    // The sound plays only when the switch accepts the press.
    if (RallyState::BtRally()) AudioCtr::PlaySoundButton(SOUND_BUTTON_TYPE::Normal);
}

void ButtonRallyManager::SetOffRally() { RallyState::SetOffRally(); }

bool ButtonRallyManager::isRarry() const { return RallyState::IsRarry(); }

// Asks about the whole hierarchy, so a button under a hidden bar counts as not shown although its
// own flag is on.
bool ButtonRallyManager::isShown() const { return _bt && _bt->gameObject().activeInHierarchy(); }

void ButtonRallyManager::ShowSprite() {
    if (!_img) return;
    _img->sprite = _spBtRallys[RallyState::IsRarry() ? 1 : 0];
    // At the sprite's own size.
    if (auto size = engine::SpriteRegistry::NativeSize(_img->sprite))
        if (auto* rt = _img->gameObject().GetComponent<engine::RectTransform>()) rt->sizeDelta = *size;
}

// ---- the bar ---------------------------------------------------------------------------------

void UI_BOTTOM::Attach(engine::GameObject& bottom) {
    _box = &bottom;
    _joystick = &scene::RequireComponent<engine::Joystick>(scene::Require(bottom, "Joystick"), "joystick");
    _btRallyManager.Attach(scene::Require(bottom, "BtRally"));
    _btSkillManager.Attach(scene::Require(bottom, "BoxSkill"));
}

void UI_BOTTOM::Ini() {
    _btRallyManager.Ini();
    _btSkillManager.Ini();
    // Needs Attach to have run: these slots use _box and _joystick without a null check.
    BattleHooks::showBottomBar = [this](bool show) { SetShow(show); };
    BattleHooks::isRallyOn = [] { return RallyState::IsRarry(); };
    BattleHooks::setOffRally = [this] { _btRallyManager.SetOffRally(); };
    BattleHooks::countSkillHit = [this] { _btSkillManager.SetCoolDown(); };
    // The hero steers by the on-screen joystick, which reads the keys and a gamepad too.
    BattleHooks::readJoystick = [this] { return _joystick->Value(); };
    BattleHooks::resetJoystick = [this] { _joystick->ResetToRest(); };
    // The guided first battle waits for the first touch of the joystick.
    _joystick->onPointerDown.Add([] { DataHooks::Call(DataHooks::showHandAct, 1, 0.0f); });
    // The keys and the gamepad press these buttons, not around them.
    HeroButtons::pressSkill = [this] {
        // A key pressed while the button is hidden is dropped, as a finger could not press it
        // either.
        if (_btSkillManager.isShown()) _btSkillManager.BtSetSkill();
    };
    HeroButtons::pressRally = [this] {
        if (_btRallyManager.isShown()) _btRallyManager.BtRally();
    };
    // Hides only the root; the buttons keep their own flags until SetShow sets them.
    _box->SetActive(false);
}

void UI_BOTTOM::SetShow(bool isShow) {
    // The root goes first, so when showing, the buttons are already visible in the hierarchy once
    // their own SetShow runs.
    _box->SetActive(isShow);
    _btRallyManager.SetShow(isShow);
    _btSkillManager.SetShow(isShow);
}
