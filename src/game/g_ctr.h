#pragma once
// GCtr: the general game controller. This file starts with its numeric formulas, the
// one home of stat growth per level, upgrade costs, enemy scaling, damage after
// defence, slows, attack cooldown and attack-animation speed, and two-decimal rounding.

#include "engine/game_object.h"

class GCtr : public engine::Behaviour {
public:
    // ---- formulas (all single precision; R1 and R0 are roundTo with 1 and 0 places) ----

    /// R1(xValue ^ L x baseValue), L the enemies' level of the current stage and wave.
    static float FormulaCalculate_EnemiesIndex(float baseValue, float xValue);
    /// R1(yValue ^ level + (level x xValue + baseValue)): hero stats.
    static float FormulaCalculate1(float baseValue, float xValue, float yValue, int level);
    /// R1(level x xValue + baseValue): army stats and hero stats read linearly.
    static float FormulaCalculate2(float baseValue, float xValue, int level);
    /// Damage the hero takes from `dmg` through its defence `def`: never less than 30 %
    /// of the hit, 65 % at a defence of 500.
    static float FormulaCalculate3(float dmg, float def);
    /// R0(yValue ^ level + (level x xValue + baseValue)): gold cost of the next upgrade.
    static float FormulaCalculate4(float baseValue, float xValue, float yValue, int level);
    /// max(baseValue - (atkSpeed - 1) x value, value2): attack cooldown.
    static float FormulaCalculate5(float baseValue, float value, float atkSpeed, float value2);
    /// max((atkSpeed - 1) x value + baseValue, value2): attack-animation speed.
    static float FormulaCalculate6(float baseValue, float value, float atkSpeed, float value2);
    /// `valueBase` slowed by `valueSlow`: above 1 a percentage, else a fraction; at least 0.01.
    static float GetSlow(float valueBase, float valueSlow);
    /// `vl` times the scaled duration of the current frame.
    static float GetValueWithdeltaTime(const float& vl);
    /// Two decimals in single precision, ties to even.
    static float GetRound(float value);
};
