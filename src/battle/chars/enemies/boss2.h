#pragma once
// Boss2's stunning strike: some blows are the skill, which also stuns the hero and every
// army unit around the boss.

#include <vector>

#include "battle/chars/enemies_ctr.h"

class EnemiesCtr::Boss2 : public EnemiesCtr::Origins {
public:
    bool _isSkill = false;  ///< the attack under way is the skill
    std::vector<engine::GameObject*> _hitColliders;  ///< found by the last area test

    /// Rolls the skill chance: "skill" when it comes up, "attack" otherwise.
    void CallAttack() override;
    /// The stun around the boss (skill only), then the common blow.
    void SetHitAllies() override;

private:
    /// Stuns the hero and the army units within the boss's range value, taken here as a
    /// plain distance; enemies are spared, and a running stun is kept.
    void SetStunAoe();
};
