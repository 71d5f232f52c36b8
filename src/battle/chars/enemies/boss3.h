#pragma once
// Boss3's boosted strike: some blows deal the skill's multiple of the boss's damage.

#include "battle/chars/enemies_ctr.h"

class EnemiesCtr::Boss3 : public EnemiesCtr::Origins {
public:
    /// Rolls the skill chance: on success the type's damage boost is set for this blow
    /// and "skill" plays, otherwise "attack". The common hit puts the boost back to 1
    /// whether the blow lands or not.
    void CallAttack() override;
};
