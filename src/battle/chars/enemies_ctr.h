#pragma once
// An enemy: it comes out of a door, chooses the nearest unclaimed member of the
// player's side, walks to a point beside it and strikes or shoots on a cooldown,
// turns on whoever hits it, shows an indicator at the screen edge while it is off
// screen, and on death pays out coins, gold, gems and experience.
//
// What an attack does is the enemy's combat behaviour (`_property`): `Normals` for the
// common enemies and the plain bosses, `Boss2`, `Boss3` and `Boss4` for the bosses with
// a skill (battle/chars/enemies/). The behaviour is chosen by type when the object is made.

#include <memory>
#include <string>

#include "battle/chars/char_ctr.h"
#include "data/config_enemies.h"
#include "data/game_enums.h"

class EnemiesCtr : public CharCtr {
public:
    /// The arrow-like icon at the edge of the view that points out an enemy off screen.
    class IndicatorMangers {
    public:
        explicit IndicatorMangers(EnemiesCtr* ins) : _ins(ins) {}
        EnemiesCtr* _ins;
        engine::GameObject* _icon = nullptr;  ///< from the common pool, kept for the enemy's life
        engine::Vec3 _viewportPos{};          ///< the enemy in the battle camera's viewport
        engine::Vec3 _screenPos{};            ///< the same, clamped to the view's inner band
        engine::Vec3 _screenPoint{};          ///< the icon's world point

        /// Takes an icon at the enemy's position and hides it.
        void SetLoad();
        /// Shows the icon at the view's edge while the enemy is outside the view (or on
        /// its edge), hides it otherwise.
        void RunCheckShow();
        void SetShow(bool isShow);
        bool IsShown() const;
    };

    /// The combat behaviour: how an enemy starts an attack, what its "atk" moment does,
    /// and whether it is busy. The bosses with a skill override parts of it.
    class Origins {
    public:
        virtual ~Origins() = default;
        CharCtr::CombatManagers* _cb = nullptr;  ///< the enemy's combat manager
        EnemiesCtr* _ins = nullptr;

        /// Once, when the enemy is made.
        virtual void Ini(CharCtr::CombatManagers* cb);
        /// A new life: no attack, the type's damage boost and attack-speed buff off, a
        /// full cooldown.
        virtual void SetLoad();
        /// At death.
        virtual void SetReset() {}
        /// An attack (or the behaviour's own animation) is under way.
        virtual bool GetIBusy() const { return _cb->_isAttack; }
        /// The "cazy" animation has completed.
        virtual void SetOffCallAct() {}
        /// The cooldown ran out: play the attack and restart the cooldown.
        virtual void CallAttack();
        /// The "atk" moment: arrow, orb or blow by type, then the damage boost back to 1.
        virtual void SetHitAllies();

        /// Ends the attack: idle, full cooldown.
        void SetOffAttack();
        void SetAttack();

    protected:
        ConfigDatas::EnemyManagers::Enemys* enemy() const { return _ins->_enemy; }
        float valueSlow() const;
        float AttackCooldown() const;
        float AnimAtkSpeed() const;

    private:
        void ShootOrb();
        void ShootArrow();
        void SetDamage();
    };
    class Normals;
    class Boss2;
    class Boss3;
    class Boss4;

    explicit EnemiesCtr(EnemiesType type);
    ~EnemiesCtr() override;

    EnemiesType _type;
    ConfigDatas::EnemyManagers::Enemys* _enemy = nullptr;  ///< the configuration record of the type (shared)
    std::unique_ptr<IndicatorMangers> _indicatorManager;
    std::unique_ptr<Origins> _property;  ///< the combat behaviour of the type

    /// Picks the configuration record of the type.
    void SetType(EnemiesType type);
    /// A new life at the door's spawn point (the pool has placed the object there).
    void SetLoad();
    /// The enemy id of waves and pools (EnemiesType - 1).
    int enemyId() const { return static_cast<int>(_type) - 1; }
    /// The behaviour a type fights with (Boss2 to Boss4 have their own, the rest Normals).
    static std::unique_ptr<Origins> MakeProperty(EnemiesType type);

    /// Whether a target is still on the field: by tag, the hero's life or the unit's.
    static bool IsObTargetActive(const CharCtr* target);

    void Awake() override;
    /// The indicator, each frame before the target and movement step.
    bool RunBeforeMove() override;

    void OnDead() override;
    void FindTarget() override;
    void CheckSetNewTarget() override;
    std::string GetStrAnimMove() const override;
    void SetHitOpponents() override;
    bool IsMelee() const override;
    bool IsBusy() const override;
    void CallAttack() override;
    void OnAnimComplete(const std::string& name) override;
    void OnStunStart() override;
    float MoveSpeed(float valueSlow) const override;
    float AttackCooldown(float valueSlow) const override;
    float AnimAtkSpeed(float valueSlow) const override;
    float ApproachAngleStep() const override { return 60.0f; }
    float ApproachRadiusSpread() const override { return 0.7f; }
    bool EndsHitOverlay() const override { return true; }

private:
    /// Pays one drop: a fly-out to its counter, or at once while no fly-out can be shown.
    static void PayOut(ResourceOfGameType type, int amount, engine::Vec3 from);
};
