#pragma once
// The hero: the knight the player steers. Standing still, the hero attacks the nearest
// enemy in range on his own; enemies choose him like any army unit; he does not come
// back once dead until the next battle. One object per game.
//
// Scene layout: child 0 holds the four heroes' skeletons in hero order (Arthur, Mira,
// Eldara, Gareth), child 1 the health bar, child 2 the effects (healing, stun, level-up).

#include "battle/chars/char_ctr.h"
#include "engine/math.h"
#include "data/knight_progress.h"

namespace engine {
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
    engine::Vec2 _movement{};  ///< the last joystick input
    std::vector<engine::SkeletonAnimation*> _skg;  ///< one per hero, in hero order
    GroupPageDatas::KnightPages::Heros* _hero = nullptr;  ///< the hero in use, set at every load
    float _distanceAttack = 0.0f;
    float _delayCallOffSkillAndMores = 0.0f;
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
    /// The joystick's input (or the keyboard's on the desktop).
    static engine::Vec2 ReadStick();

    /// The hero's own attack cycle, once per frame.
    void RunChecks();
    /// The target exists, lives and stands in range.
    bool IsTargetUsable() const;
    void SetOffAttack();

    static void ResetStatics() { ins_ = nullptr; }

private:
    void RunCheckFace();
    static inline PlayerCtr* ins_ = nullptr;
};
