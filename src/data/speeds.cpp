/*
 * Turns a unit type's base speeds into current ones: the slow is applied first, then the buff
 * multiplies the slowed speed. Cooldown and animation both start from that same attack speed.
 */
#include "data/speeds.h"

#include "game/g_ctr.h"

namespace {
constexpr float kCooldownStep = 0.1f;   ///< seconds of cooldown per step of speed
constexpr float kCooldownFloor = 0.01f;
constexpr float kAnimStep = 0.3f;       ///< animation speed per step of speed
constexpr float kAnimFloor = 0.1f;
}  // namespace

float MoveSpeeds::GetMoveSpeed(float valueSlow) const {
    return buff_.GetAttackSpeedBuff(GCtr::GetSlow(MoveSpeedBase, valueSlow));
}

// A slowed speed of 2 under a buff factor of 1.5 gives 3.
float AttackSpeeds::GetAttackSpeed(float valueSlow) const {
    return buff_.GetAttackSpeedBuff(GCtr::GetSlow(AttackSpeedBase, valueSlow));
}

float AttackSpeeds::GetAttackCooldown(float valueSlow) const {
    return GCtr::FormulaCalculate5(AttackCooldownBase, kCooldownStep, GetAttackSpeed(valueSlow), kCooldownFloor);
}

float AttackSpeeds::GetAnimAtkSpeed(float valueSlow) const {
    return GCtr::FormulaCalculate6(AnimAtkSpeedBase, kAnimStep, GetAttackSpeed(valueSlow), kAnimFloor);
}
