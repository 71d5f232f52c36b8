/*
 * Computes stats, costs, damage and timings from the values passed in; only the enemies' scaling
 * and the frame-time product read outside state, the stage level and the clock. The growth and
 * damage formulas round their result, while cooldown, animation speed and slow are returned
 * unrounded with a lower limit.
 */
#include "game/g_ctr.h"

#include <algorithm>
#include <cmath>

#include "data/client_datas.h"
#include "data/data_roots.h"
#include "data/round_to.h"
#include "engine/time.h"

namespace {
constexpr float kSlowFloor = 0.01f;
constexpr float kDefenceScale = 0.002f;    ///< defence to the d of the damage curve
constexpr float kDefenceMaxCut = -0.7f;    ///< at most 70 % of a hit is taken off
}  // namespace

float GCtr::FormulaCalculate_EnemiesIndex(float baseValue, float xValue) {
    const int level = DataRoots::GD().BattlePage.Stages.GetEnemiesLevel();
    return roundTo(powf32(xValue, static_cast<float>(level)) * baseValue, 1);
}

float GCtr::FormulaCalculate1(float baseValue, float xValue, float yValue, int level) {
    const float l = static_cast<float>(level);
    return roundTo(powf32(yValue, l) + (l * xValue + baseValue), 1);
}

float GCtr::FormulaCalculate2(float baseValue, float xValue, int level) {
    return roundTo(static_cast<float>(level) * xValue + baseValue, 1);
}

float GCtr::FormulaCalculate3(float dmg, float def) {
    const float d = def * kDefenceScale;
    // For def = 500, d is 1 and m is 0.5 * -0.7 + 1 = 0.65, so a hit of 100 becomes 65. As def
    // grows, d / (d + 1) nears 1 and m nears 0.3.
    const float m = d / (d + 1.0f) * kDefenceMaxCut + 1.0f;
    return roundTo(GetRound(m * dmg), 1);
}

float GCtr::FormulaCalculate4(float baseValue, float xValue, float yValue, int level) {
    const float l = static_cast<float>(level);
    return roundTo(powf32(yValue, l) + (l * xValue + baseValue), 0);
}

float GCtr::FormulaCalculate5(float baseValue, float value, float atkSpeed, float value2) {
    return std::max(baseValue - (atkSpeed - 1.0f) * value, value2);
}

float GCtr::FormulaCalculate6(float baseValue, float value, float atkSpeed, float value2) {
    return std::max((atkSpeed - 1.0f) * value + baseValue, value2);
}

float GCtr::GetSlow(float valueBase, float valueSlow) {
    // A slow of 30 becomes 0.3 and takes 10 down to 7. Exactly 1 counts as the whole value, which
    // leaves the floor of 0.01.
    const float s = valueSlow > 1.0f ? valueSlow / 100.0f : valueSlow;
    return std::max(valueBase - s * valueBase, kSlowFloor);
}

float GCtr::GetValueWithdeltaTime(const float& vl) { return vl * engine::Time::deltaTime(); }

// In the default rounding mode 0.125 gives 12.5, then 12, and so 0.12.
float GCtr::GetRound(float value) { return std::nearbyint(value * 100.0f) / 100.0f; }
