#pragma once
// The hero's skill button on the bottom bar. It fires on touch (pointer-down), not on
// release. The rules (may it fire, Mira's and Gareth's buff seconds, the recharge by the
// hero's attacks) are HeroSkillState's; the button shows them: the charged face fills
// as a clock hand with each attack, the buff text counts its seconds down, and the
// button pops from 1.2 back to its size when the skill is ready again.
//
// The button's children: 0 the button itself (an event trigger), whose children are
// 0 the charged face (a filled image), 1 the hero's skill icon, 2 the buff text.

#include <memory>

namespace engine {
class EventTrigger;
class GameObject;
class Image;
class Text;
}  // namespace engine

class ButtonSkillManager {
public:
    static constexpr float kPopScale = 1.2f;
    static constexpr float kPopSeconds = 0.5f;

    /// Takes the button's parts by child order. Throws scene::SceneFileError.
    void Attach(engine::GameObject& boxButton);
    /// The touch fires the skill; the button redraws with every change of the skill.
    void Ini();
    /// Shows or hides the button; either way a running buff ends, the skill is ready
    /// and the icon is the hero in use.
    void SetShow(bool isShow);
    /// The touch: fires the skill when it is ready and the hero can use it.
    void BtSetSkill();
    /// One attack of the hero, hit or miss, towards the recharge.
    void SetCoolDown();

    /// Redraws fill, buff text and icon tint from the skill's state.
    void SetUi();
    bool isShown() const;

    engine::GameObject* _boxButton = nullptr;
    engine::Image* _iconSkill = nullptr;
    engine::EventTrigger* _btSkill = nullptr;
    engine::Text* _txBuffDuration = nullptr;
    engine::Image* _imgCooldown = nullptr;

private:
    /// The ready pop: scale 1.2, back to 1 with a small overshoot.
    void Pop();
    void ShowHeroIcon();
};
