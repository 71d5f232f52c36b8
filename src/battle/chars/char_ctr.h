#pragma once
// The character model every fighter on the field shares (army units, enemies, the
// hero): one scene object driven by a controller whose behaviour is split into small
// managers, each owning one concern: life and healing, draw order, skeleton animation,
// movement, combat, slow, stun and effects. `CharCtr` holds the managers and the
// common rules; the kinds (AlliesCtr, EnemiesCtr, PlayerCtr) answer the questions
// that differ through the virtual hooks at the end of the class.
//
// Scene layout of a character: the root carries the controller and its agent; child 0
// the skeleton and its figure; child 1 the health bar; child 2 the effects (child 0
// healing, child 1 stun).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/countdowns.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class Canvas;
class NavAgent;
class SkeletonAnimation;
class WorldDrawable;
class TrackEntry;
struct AnimationEvent;
}  // namespace engine
class BarValueCtr;
class EffectHealers;
class EffectSlows;
class EffectStuns;

/// The clip names of the skeletons.
namespace CharAnims {
inline constexpr const char* idle = "idle";
inline constexpr const char* walk = "walk";
inline constexpr const char* move = "move";
inline constexpr const char* attack = "attack";
inline constexpr const char* attack2 = "attack2";
inline constexpr const char* skill = "skill";
inline constexpr const char* cazy = "cazy";
inline constexpr const char* hit = "hit";
inline constexpr const char* atkEvent = "atk";  ///< the moment a blow lands or a shot leaves
}  // namespace CharAnims

class CharCtr : public engine::Behaviour {
public:
    static constexpr float kDelayToMove = 0.2f;  ///< seconds a unit stands before it walks again

    class LifeManagers;

    class HealerManagers {
    public:
        explicit HealerManagers(LifeManagers* lm) : _lm(lm) {}
        float _time = 0.0f;  ///< seconds of healing left
        engine::RoutineHandle _cro;
        bool _isHealthRegenerator = false;  ///< a heal is running
        const EffectHealers* _effectHealer = nullptr;
        LifeManagers* _lm;

        /// Ignored while a heal runs (no stacking, no refresh) or when dead.
        void SetStartRecoverHealth(const EffectHealers* effectHealer);
        void SetStopRecoverHealth();

    private:
        static engine::Routine RunHeal(HealerManagers* self);
    };

    class LifeManagers {
    public:
        explicit LifeManagers(CharCtr* ins) : _ins(ins), _healerManager(this) {}
        CharCtr* _ins;
        bool _isLife = false;
        float _hp = 0.0f;
        float _hpMax = 0.0f;
        BarValueCtr* _barHealth = nullptr;
        bool _isTick = false;  ///< some opponent has chosen this character (a flag, not a count)
        engine::ObjectRef<> _obAttack;  ///< the last attacker that identified itself
        HealerManagers _healerManager;

        /// Alive, full health `hpMax`, no claim, no attacker, no heal running.
        void SetLoad(float hpMax);
        /// Damage from an attacker (may be null); the kind may reduce it (hero defence).
        void SetHit(float dmg, engine::GameObject* obAttack = nullptr);
        /// Changes health by a signed amount, clamped to the maximum; dies at 0.
        void SetHealth(float hp, bool isRunAnimBarHp);
        /// Runs the kind's death once.
        void SetDead();
        bool IsActive() const { return _isLife; }
        bool GetIsTick() const { return _isTick; }
        void SetResetObjAttack() { _obAttack.Reset(); }

    private:
        bool _isDying = false;  ///< the kind's death sequence is running
    };

    class CanvasManagers {
    public:
        explicit CanvasManagers(CharCtr* ins) : _ins(ins) {}
        CharCtr* _ins;
        engine::Canvas* _canvas = nullptr;  ///< the character's world canvas (its health bar)
        /// Sorting order 500 - 100 * y, halves to even; lower characters draw in front.
        void RunCheckOrderLayer();
    };

    class SKGManagers {
    public:
        explicit SKGManagers(CharCtr* ins) : _ins(ins) {}
        CharCtr* _ins;
        engine::SkeletonAnimation* _skg = nullptr;
        engine::Vec2 _scaleSkg{1.0f, 1.0f};
        float _vlX = 1.0f;  ///< the skeleton's scale x at creation (facing +x)

        /// Clears the hit overlay.
        void SetLoad();
        /// Loops `strName` on track 0 at `animSpeed`; repeating it only changes the speed.
        void SetAnim(const std::string& strName, float animSpeed);
        /// Plays `strName` once on track 0 (unless it already plays) and hears its end.
        void SetAnim2(const std::string& strName, float animSpeed);
        /// Plays "hit" once over the body.
        void FxHit();
        /// Tint: -1 white, else the shared colour at `idColor`.
        void SetColor(int idColor);
        /// The target lies to the right (+x) of the character.
        bool IsLeftFace() const;
        void RunCheckFace();
        const std::string& CurrentAnim() const;

    private:
        void ActionWhenFinishAnim(engine::TrackEntry& entry, uint64_t listener);
    };

    class MovementManagers {
    public:
        explicit MovementManagers(CharCtr* ins) : _ins(ins) {}
        CharCtr* _ins;
        float _speed = 0.0f;
        engine::Vec3 _posTargetRandom{};  ///< offset from the target to the approach point
        bool _isMove = false;
        engine::ObjectRef<CharCtr> _obTarget;
        float _distanceOutAttack = 0.0f;  ///< range value, compared with the squared distance
        float _timeDelayToMove = 0.0f;
        float _nAngle = 0.0f;  ///< degrees
        float _nRadiusBase = 0.3f;
        float _nRadius = 0.3f;

        void RunCheckGetTarget();
        void MoveOrAttack();
        /// Waits out the pause before walking; true while it waits.
        bool DelayToMove();
        void SetSpeed();
        /// Sets or clears the target's claim flag.
        void SetTickTarget(bool isTick);
        /// Takes `target` (releasing the old claim) and claims it.
        void SetTarget(CharCtr* target);
        /// Releases the claim, stops, ends the attack and drops the target.
        void SetResetTarget();
        bool IsObTargetLife();
        bool IsOutRangeAttack() const;
        engine::Vec3 GetPosToAttack() const;
        void SetResetNewPosTarget();
    };

    class CombatManagers {
    public:
        explicit CombatManagers(CharCtr* ins) : _ins(ins) {}
        CharCtr* _ins;
        engine::Vec3 _posArrow{};
        bool _isAttack = false;
        float _timeDelayToAtk = 0.0f;

        void SetLoad();
        /// Stands in idle while the cooldown runs, then starts the attack animation.
        void SetAttack();
        /// The attack ended (completion, stun, lost target): idle with a full cooldown.
        void SetOffAttack();
        /// The "atk" moment of the attack animation.
        void SetHitEnemies();
    };

    class SlowManagers {
    public:
        explicit SlowManagers(CharCtr* ins) : _ins(ins) {}
        CharCtr* _ins;
        Countdowns _duationSlow;
        bool _isSlow = false;
        float _valueSlow = 0.0f;  ///< 0 when not slowed
        /// Ignored when slowed already (no refresh), without an effect, or when dead.
        void SetStartSlow(const EffectSlows* effectSlow);
        void SetStopSlow();
    };

    class StunManagers {
    public:
        explicit StunManagers(CharCtr* ins) : _ins(ins) {}
        CharCtr* _ins;
        Countdowns _duationStun;
        bool _isStun = false;
        void SetStartStun(const EffectStuns* effectStun);
        void SetStopStun();
    };

    class FXManagers {
    public:
        engine::GameObject* _fxRecoverHealth = nullptr;
        engine::GameObject* _fxStun = nullptr;
        void ShowFxRecoverHealth(bool isShow);
        void ShowFxStun(bool isShow);
    };

    CharCtr();
    ~CharCtr() override;

    engine::Transform& _box() { return transform(); }
    engine::NavAgent* _agent = nullptr;  ///< walks the character (the hero has none)

    std::unique_ptr<LifeManagers> _lifeManager;
    std::unique_ptr<CanvasManagers> _canvasManager;
    std::unique_ptr<SKGManagers> _skgManager;
    std::unique_ptr<MovementManagers> _movementManager;
    std::unique_ptr<CombatManagers> _combatManager;
    std::unique_ptr<SlowManagers> _slowManager;
    std::unique_ptr<StunManagers> _stunManager;
    std::unique_ptr<FXManagers> _fxManager;

    /// Takes the scene parts (canvas, skeleton, bar, effects, agent) and hears the
    /// skeleton's events. Called once when the object is made.
    void Awake() override;
    /// The per-frame cycle: draw order, the kind's own step, target and movement, facing.
    void Update() override;

    /// The animation event handler ("atk").
    void HandleEvent(const engine::AnimationEvent& e);

    /// Every drawable of the character (skeleton figure, bar, effects), sorted together.
    std::vector<engine::WorldDrawable*> _drawables;
    void SetSortingOrder(int order);
    /// The draw-order rule: 500 - 100 * y, rounded with halves to even.
    static int OrderLayerOf(float y);

    // ---- what the kinds answer ----
    /// Whether this is the hero (tag "Player") rather than an army unit or an enemy.
    virtual bool IsHero() const { return false; }
    /// Damage actually taken from a hit of `dmg` (the hero applies its defence).
    virtual float DamageTaken(float dmg) const { return dmg; }
    /// The kind's death (unregister, effects, back to the pool).
    virtual void OnDead() = 0;
    /// Picks a target when the character has none.
    virtual void FindTarget() = 0;
    /// Called each frame the character walks towards its target, after its pause.
    virtual void CheckSetNewTarget() {}
    virtual std::string GetStrAnimMove() const { return CharAnims::walk; }
    /// The blow or shot at the "atk" moment.
    virtual void SetHitOpponents() = 0;
    /// Melee fighters measure range to their approach point, ranged ones to the target.
    virtual bool IsMelee() const { return true; }
    /// An attack (or skill) is under way, so the character does not walk.
    virtual bool IsBusy() const { return _combatManager->_isAttack; }
    /// Starts the attack animation once the cooldown has run out.
    virtual void CallAttack();
    virtual float MoveSpeed(float valueSlow) const = 0;
    virtual float AttackCooldown(float valueSlow) const = 0;
    virtual float AnimAtkSpeed(float valueSlow) const = 0;
    /// Approach points: angle step (degrees) and radius spread above the base.
    virtual float ApproachAngleStep() const { return 30.0f; }
    virtual float ApproachRadiusSpread() const { return 0.3f; }
    /// The kind's extra per-frame step before target and movement (rally); false stops
    /// the target and movement step for this frame.
    virtual bool RunBeforeMove() { return true; }
    /// On the way to a rally point: face the hero instead of the target.
    virtual bool IsFacingHero() const { return false; }
    /// The end of a one-shot body animation ("attack" ends the attack).
    virtual void OnAnimComplete(const std::string& name);
    /// A stun starts (the base ends the attack) or ends.
    virtual void OnStunStart();
    virtual void OnStunEnd() {}
    /// Whether the hit overlay is cleared when "hit" ends (enemies and the hero).
    virtual bool EndsHitOverlay() const { return false; }
    /// Whether characters act this frame (the game runs and is not paused).
    virtual bool CanAct() const;

    /// The controller on a scene object, or null.
    static CharCtr* Of(engine::GameObject* ob);
    /// Squared planar distance.
    static float SqrDistance(engine::Vec3 a, engine::Vec3 b);
};
