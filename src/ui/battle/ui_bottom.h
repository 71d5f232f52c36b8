#pragma once
// The bottom bar of a battle: the on-screen joystick that steers the hero (dragged with
// a finger or the mouse; the keys and a gamepad steer through it too), the rally button
// and the hero's skill button. It shows only during a battle.

#include <array>
#include <string>

#include "ui/battle/button_skill_manager.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Joystick;
}  // namespace engine

/// The rally button: one look while the army fights freely, another while it gathers
/// round the hero. The switch itself is RallyState's, which the keys press too.
class ButtonRallyManager {
public:
    /// Takes the button (a button with an image). Throws scene::SceneFileError.
    void Attach(engine::GameObject& button);
    /// The click rallies; the look follows the switch.
    void Ini();
    void SetShow(bool isShow);
    /// The click: ignored while the hero is down.
    void BtRally();
    /// Off (the hero died): every unit picks its own fight again.
    void SetOffRally();
    bool isRarry() const;
    bool isShown() const;

    engine::Button* _bt = nullptr;
    /// Index 0 while the army fights freely, 1 while it is rallied.
    std::array<std::string, 2> _spBtRallys{"hud/rally_free", "hud/rally_on"};

private:
    void ShowSprite();
    engine::Image* _img = nullptr;
};

class UI_BOTTOM {
public:
    /// Takes the bar's root under `bottom` ("UiBottom") and its parts "Joystick" (with
    /// an engine joystick), "BtRally" and "BoxSkill". Throws scene::SceneFileError.
    void Attach(engine::GameObject& bottom);
    /// The two buttons, then the battle's calls to the bar, the buttons and the
    /// joystick; the bar starts hidden (it exists only in battle).
    void Ini();
    /// Shows or hides the bar, then the rally and skill buttons (which leaves the
    /// skill ready).
    void SetShow(bool isShow);

    ButtonRallyManager& BtRally() { return _btRallyManager; }
    ButtonSkillManager& BtSkill() { return _btSkillManager; }
    engine::Joystick* joystick() const { return _joystick; }
    engine::GameObject* box() const { return _box; }

private:
    engine::GameObject* _box = nullptr;
    ButtonRallyManager _btRallyManager;
    ButtonSkillManager _btSkillManager;
    engine::Joystick* _joystick = nullptr;
};
