#pragma once
// An allied army unit: recruited at a spawn point (or made by Gareth's skill), it picks
// the nearest enemy that no other unit has chosen, walks to a point beside it and
// strikes or shoots on a cooldown, turns on an enemy that shoots at it, follows the
// hero while the rally mode is on, and goes back to its pool when it dies.
//
// The eight recruitable types and Gareth's illusion are the subclasses of
// battle/chars/allies/army_units.h; each only fixes its type. What differs between the
// types (blow or shot, launch point, walk or move clip) is answered here from the type.

#include "battle/chars/char_ctr.h"
#include "data/army_progress.h"
#include "data/game_enums.h"

class EnemiesCtr;

class AlliesCtr : public CharCtr {
public:
    static constexpr float kRallyRange = 1.0f;      ///< range value of "at the rally point"
    static constexpr float kApproachRadius = 0.3f;  ///< least distance of the approach point from the target

    /// Following the hero while the rally mode is on.
    class RallyManagers {
    public:
        explicit RallyManagers(AlliesCtr* ins) : _ins(ins) {}
        AlliesCtr* _ins;
        bool _isGoToPosRallyFinish = false;  ///< reached the rally point (kept across lives)
        engine::Vec3 _posTargetRandom{};     ///< offset of the rally point from its centre
        float _timeDelayToMove = 0.0f;       ///< pause before walking to the rally point
        float _nAngle = 0.0f;                ///< degrees
        float _nRadius = 0.5f;
        engine::ObjectRef<> _obTarget;  ///< the rally centre (the hero)

        /// Scatters the new unit around its spawn point, then rallies on the hero.
        void SetLoad(engine::Vec3 spawnPos);
        /// The rally button or the hero's death: stand down (mode off) or head for a
        /// new rally point (mode on). Dead units and illusions ignore it.
        void SetRally();
        /// The per-frame walk to the rally point while the mode is on.
        void RunCheckMoveToPosRally();
        /// The rally mode is off, or the unit is at its rally point.
        bool IsNotGoToRally() const;
        /// Draws a new rally point on a circle of radius 0.3 to 0.7 around `centre`.
        void SetResetNewPosTarget(engine::Vec3 centre);
        /// The rally centre's current position plus the offset.
        engine::Vec3 GetPosToRally() const;

    private:
        /// Draws a new rally point around the current centre.
        void SetResetNewPosTarget();
    };

    ArmyType _type;
    GroupPageDatas::ArmyPages::Armys* _army = nullptr;  ///< the player's record of the type (shared)
    std::unique_ptr<RallyManagers> _rallyManager;

    /// Picks the record of the type (Swordman ... Catapult, or Gareth's illusion).
    void SetType(ArmyType type);
    /// A new life at `spawnPos` (the pool has placed the object there).
    void SetLoad(engine::Vec3 spawnPos);
    bool IsIllusion() const { return _type == ArmyType::IllusionGareth; }
    /// The bottom bar's rally mode.
    static bool IsRallyOn();

    /// The target lives and stands in range.
    bool IsCanAttack() const;
    /// The unit's damage per blow or shot.
    float Damage() const;

    void OnDead() override;
    void FindTarget() override;
    void CheckSetNewTarget() override;
    std::string GetStrAnimMove() const override;
    void SetHitOpponents() override;
    bool IsMelee() const override;
    float MoveSpeed(float valueSlow) const override;
    float AttackCooldown(float valueSlow) const override;
    float AnimAtkSpeed(float valueSlow) const override;
    bool RunBeforeMove() override;
    bool IsFacingHero() const override;

protected:
    /// Subclasses fix the type, then the common creation builds the managers.
    explicit AlliesCtr(ArmyType type);

private:
    // The hits by type (allies/allies_hits.cpp).
    void SetDamage(EnemiesCtr& target);
    void ShootArrow(ArrowType arrowType, EnemiesCtr& target);
    void ShootOrb(EnemiesCtr& target);
    void ShootRock(EnemiesCtr& target);
    /// The launch point: `dx` ahead of the unit towards its target, `dy` up.
    engine::Vec3 LaunchPoint(float dx, float dy) const;
    /// Launches projectile `kind` of the projectile family from `_posArrow`.
    void Launch(int kind, EnemiesCtr& target, const EffectSlows* slow, float area);
};
