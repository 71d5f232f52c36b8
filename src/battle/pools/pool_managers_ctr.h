#pragma once
// The pool manager: one scene object holding the three pool families every battle
// object comes from (common effects and projectiles, allied units, enemy units).

#include "battle/pools/pools.h"
#include "engine/game_object.h"
#include "engine/math.h"

class PoolManagersCtr : public engine::Behaviour {
public:
    static PoolManagersCtr* ins() { return ins_; }

    Pools _commons{PoolType::Common};
    Pools _allies{PoolType::Allies};
    Pools _enemys{PoolType::Enemies};

    /// Stores the instance and builds the pools listed so far.
    void Awake() override;
    /// Builds the pools the scene listed after creation.
    void Start() override;
    void OnDestroy() override;

    /// Hands out an active object of `idName` from the family `poolType`, placed at
    /// (pos, z of the parent), scaled `scale`, under `box` (none: the manager's object).
    /// Null for `Trap`, for a kind the family lacks (logged once), or without a manager.
    static engine::GameObject* CallObj(PoolType poolType, PoolObjName idName, engine::Vec2 pos,
                                       engine::Vec3 scale = {1.0f, 1.0f, 1.0f}, engine::GameObject* box = nullptr);
    /// Returns every unit, projectile and enemy indicator to its pool and parks it off
    /// the stage (fly-outs, effects and rocks finish by themselves).
    static void ResetAllPool();

    /// The family of a pool type, or null (Trap has none).
    Pools* Family(PoolType poolType);

    static void ResetStatics() { ins_ = nullptr; }

private:
    static inline PoolManagersCtr* ins_ = nullptr;
};
