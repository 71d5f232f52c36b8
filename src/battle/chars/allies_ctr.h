#pragma once
// An allied army unit: recruited at a spawn point, it picks the nearest enemy that no
// other unit has chosen, walks to a point beside it and strikes or shoots on a
// cooldown, turns on an enemy that shoots at it, follows the hero while the rally mode
// is on, and goes back to its pool when it dies.

#include "battle/chars/char_ctr.h"
#include "data/army_progress.h"
#include "data/game_enums.h"

class AlliesCtr : public CharCtr {
public:
    /// Following the hero while the rally mode is on.
    class RallyManagers {
    public:
        explicit RallyManagers(AlliesCtr* ins) : _ins(ins) {}
        AlliesCtr* _ins;
        bool _isGoToPosRallyFinish = false;  ///< reached the rally point (kept across lives)
        engine::Vec3 _posTargetRandom{};     ///< offset of the rally point from its centre
        float _timeDelayToMove = 0.0f;
        float _nAngle = 0.0f;
        float _nRadius = 0.5f;
        engine::ObjectRef<> _obTarget;  ///< the rally centre (the hero)

        /// Scatters the new recruit around its spawn point, then rallies on the hero.
        void SetLoad(engine::Vec3 spawnPos);
        /// The rally button or the hero's death: re-evaluate.
        void SetRally();
        void RunCheckMoveToPosRally();
        /// The rally mode is off, or the unit is at its rally point.
        bool IsNotGoToRally() const;
        void SetResetNewPosTarget(engine::Vec3 centre);
        engine::Vec3 GetPosToRally() const;
    };

    explicit AlliesCtr(ArmyType type);

    ArmyType _type;
    GroupPageDatas::ArmyPages::Armys* _army = nullptr;  ///< the player's record of the type (shared)
    std::unique_ptr<RallyManagers> _rallyManager;

    /// Picks the record of the type (Swordman ... Catapult, or Gareth's illusion).
    void SetType(ArmyType type);
    /// A new life at `spawnPos` (the pool has placed the object there).
    void SetLoad(engine::Vec3 spawnPos);
    bool IsIllusion() const { return _type == ArmyType::IllusionGareth; }
    static bool IsRallyOn();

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
};
