#pragma once
// The hero: the knight the player steers. Standing still, the hero attacks the nearest
// enemy in range on his own; enemies choose him like any army unit; he does not come
// back once dead until the next battle. One object per game.
//
// Scene layout: child 0 holds the four heroes' skeletons in hero order (Arthur, Mira,
// Eldara, Gareth), child 1 the health bar, child 2 the effects (healing, stun, level-up).
//
// The skill: Arthur's area blow hurts every enemy around him, Mira's buff makes her
// shots faster, Eldara heals herself and the army around her, Gareth calls four
// illusions of himself. The skill button (HeroSkillState) decides when it may fire.

#include "battle/chars/char_ctr.h"
#include "engine/math.h"
#include "data/knight_progress.h"

namespace engine {
class Joystick;
class Rigidbody2D;
}

class PlayerCtr : public CharCtr {
public:
    static constexpr float kDelayCallOffSkill = 0.2f;  ///< a new attack ignores end requests this long
    /// Local height of the health bar per hero (Arthur, Mira, Eldara, Gareth), just over
    /// the head of each figure.
    static constexpr float kBarHeights[4] = {1.06f, 1.06f, 1.06f, 1.16f};

    static PlayerCtr* ins() { return ins_; }

    static constexpr float kBodySpeedScale = 100.0f;  ///< the body moves in other units than the agents

    engine::GameObject* _boxHero = nullptr;
    engine::Rigidbody2D* _rb = nullptr;
    /// Steers the hero: the on-screen joystick once the interface sets one, until then
    /// a control of the hero's own that reads the keys and the gamepad's stick.
    engine::Joystick* _joystick = nullptr;
    engine::GameObject* _fxLevelUp = nullptr;
    std::vector<engine::GameObject*> _hitColliders;  ///< the colliders of the last area test
    engine::Vec2 _movement{};  ///< the last joystick input
    std::vector<engine::SkeletonAnimation*> _skg;  ///< one per hero, in hero order
    GroupPageDatas::KnightPages::Heros* _hero = nullptr;  ///< the hero in use, set at every load
    float _distanceAttack = 0.0f;
    float _delayCallOffSkillAndMores = 0.0f;
    /// An attack clip ended while end requests were held off: the attack ends once the
    /// hold runs out (a clip quicker than the hold would otherwise lock the hero).
    bool _isOffAttackPending = false;
    bool _isSkill = false;
    bool _isBuffSkill = false;
    float _faceSign = 1.0f;   ///< +1 facing +x
    float _faceCheck = 0.0f;  ///< x at the last facing check

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    /// The steering, once per physics step.
    void FixedUpdate() override;

    /// Once: takes the hero data and hides every skeleton.
    static void Ini();
    /// At the start of every battle: the hero in use, alive, at the stage's hero point.
    static void SetLoad();
    /// Shows the skeleton of the hero in use (hides the others).
    void SetShow(bool isShow);
    int heroIndex() const;

    bool IsHero() const override { return true; }
    float DamageTaken(float dmg) const override;
    void OnDead() override;
    void FindTarget() override;
    void SetHitOpponents() override;
    bool IsBusy() const override { return _combatManager->_isAttack || _isSkill; }
    void CallAttack() override;
    void OnAnimComplete(const std::string& name) override;
    void OnStunStart() override;
    void OnStunEnd() override;
    float MoveSpeed(float valueSlow) const override;
    float AttackCooldown(float valueSlow) const override;
    float AnimAtkSpeed(float valueSlow) const override;
    bool EndsHitOverlay() const override { return true; }

    /// Moves by the joystick: starts on the step after the stick leaves its rest, stops
    /// (idle) on the step it returns.
    void RunMove();
    /// The joystick's input (touch, mouse, keys or gamepad), in [-1, 1] on each axis.
    static engine::Vec2 ReadStick();

    /// The hero's own attack cycle, once per frame.
    void RunChecks();
    /// The target exists, lives and stands in range.
    bool IsTargetUsable() const;
    void SetOffAttack();

    /// Alive, not in a skill animation and not stunned.
    bool IsCanSetSkill() const;
    /// Fires the hero's skill (the skill button checks IsCanSetSkill first).
    void SetSkill();
    /// Mira's buff: faster attacks that play "attack2", until the button switches it off.
    void SetBuffSkll(bool isBuff);
    /// The hit of a normal attack: Arthur and Gareth strike, Mira and Eldara shoot; each
    /// counts one attack towards the skill's recharge.
    void SetHitEnemeies();
    /// The hit of a skill animation: Arthur's area blow, Eldara's heal.
    void SetHitMultipleEnemeies();
    /// Replays the level-up glow (the hero in use gained a level).
    void ShowFxLevelUp();

    static void ResetStatics() { ins_ = nullptr; }

private:
    void RunCheckFace();
    static inline PlayerCtr* ins_ = nullptr;
};
