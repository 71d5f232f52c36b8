#pragma once
// The pool manager of the game scene with its three families listed.

#include "battle/pools/pool_managers_ctr.h"

namespace engine {
class GameObject;
}

namespace scene {

/// Creates the pool manager's object under `parent` and lists every kind in its family
/// (C_ kinds: common, A_ kinds: allies, E_ kinds: enemies). Until a battle object
/// plugs in its own factory (Pools::SetTemplate), a kind's template makes a plain
/// object named after the kind; the currency fly-outs and the bursts have their own.
PoolManagersCtr* BuildPoolManager(engine::GameObject* parent = nullptr);

/// The family a kind belongs to, by its prefix.
PoolType FamilyOf(PoolObjName name);

}  // namespace scene
