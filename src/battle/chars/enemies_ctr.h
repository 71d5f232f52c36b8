#pragma once
// An enemy: it comes out of a door, chooses the nearest unclaimed member of the
// player's side, walks to a point beside it and strikes or shoots on a cooldown,
// turns on whoever hits it, and on death pays out coins, gold, gems and experience.

#include "battle/chars/char_ctr.h"
#include "data/config_enemies.h"
#include "data/game_enums.h"

class EnemiesCtr : public CharCtr {
public:
    explicit EnemiesCtr(EnemiesType type);

    EnemiesType _type;
    ConfigDatas::EnemyManagers::Enemys* _enemy = nullptr;  ///< the configuration record of the type (shared)

    /// Picks the configuration record of the type.
    void SetType(EnemiesType type);
    /// A new life at the door's spawn point (the pool has placed the object there).
    void SetLoad();
    /// The enemy id of waves and pools (EnemiesType - 1).
    int enemyId() const { return static_cast<int>(_type) - 1; }

    void OnDead() override;
    void FindTarget() override;
    void CheckSetNewTarget() override;
    std::string GetStrAnimMove() const override;
    void SetHitOpponents() override;
    bool IsMelee() const override;
    float MoveSpeed(float valueSlow) const override;
    float AttackCooldown(float valueSlow) const override;
    float AnimAtkSpeed(float valueSlow) const override;
    float ApproachAngleStep() const override { return 60.0f; }
    float ApproachRadiusSpread() const override { return 0.7f; }
    bool EndsHitOverlay() const override { return true; }

private:
    /// The blow: only on a living target in range.
    void SetDamage();
};
