#pragma once
// The currency boxes of the top bar: gold and gems at all times, battle coins only in a
// battle. Each box holds an icon (child 0) and its amount (child 1), which pops with its
// "show" animation whenever the amount changes. At home the bar draws over the popups,
// so a reward that flies to it stays in sight; in a battle the popups cover it.

namespace engine {
class Animator;
class Canvas;
class GameObject;
class Text;
}  // namespace engine

class ResourceBars {
public:
    static constexpr int kOrderOverPopups = 5500;
    static constexpr int kOrderUnderPopups = 5000;

    /// Takes the bar (a canvas) and its boxes "BoxCoin", "BoxGold", "BoxGem"; each box's
    /// second child is its amount, a text with an animator. Throws scene::SceneFileError.
    void Attach(engine::GameObject& bar);
    /// Fills the three amounts, draws over the popups, hides the coin box.
    void Ini();

    void SetUiTextCoin();
    void SetUiTextGold();
    void SetUiTextGem();
    /// 5500 (over the popups) when true, 5000 when false.
    void SetShowInPopup(bool isShow);
    void SetShowBoxCoin(bool isShow);

    /// Where currency pieces fly to: points of the world kept where the amount texts
    /// show on screen (the pieces fly in the world, the bar is drawn over it).
    engine::GameObject* GetPosBoxCoin() const { return _targetCoin; }
    engine::GameObject* GetPosBoxGold() const { return _targetGold; }
    engine::GameObject* GetPosBoxGem() const { return _targetGem; }

    engine::Canvas* _box = nullptr;
    engine::GameObject* _boxCoin = nullptr;
    engine::GameObject* _boxGold = nullptr;
    engine::GameObject* _boxGem = nullptr;
    engine::Text* _txCoin = nullptr;
    engine::Text* _txGold = nullptr;
    engine::Text* _txGem = nullptr;
    engine::Animator* _animCoin = nullptr;
    engine::Animator* _animGold = nullptr;
    engine::Animator* _animGem = nullptr;

private:
    engine::GameObject* _targetCoin = nullptr;
    engine::GameObject* _targetGold = nullptr;
    engine::GameObject* _targetGem = nullptr;
};
