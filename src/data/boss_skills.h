#pragma once
// The skills of the bosses that have one.

#include <memory>

#include "data/effect_records.h"

/// Boss2: a stun blow on every hero or ally inside its attack range.
class SkillOfBoss2s {
public:
    float Chance = 0.0f;  ///< percent chance that an attack is the stun blow
    std::shared_ptr<EffectStuns> EffectStun;
};

/// Boss3: one boosted blow.
class SkillOfBoss3s {
public:
    float Chance = 0.0f;       ///< percent chance that an attack is the boosted blow
    float DamageBoost = 0.0f;  ///< factor on the base damage for that blow
};

/// Boss4: a frenzy of faster attacks.
class SkillOfBoss4s {
public:
    float IncreasedAttackSpeed = 0.0f;  ///< attack-speed factor during the frenzy
    float BuffDuration = 0.0f;          ///< seconds
    float Cooldown = 0.0f;              ///< seconds between frenzies
};
