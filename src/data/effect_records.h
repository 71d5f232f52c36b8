#pragma once
// Slow, stun and heal effects, and the two siege-unit property records of the army.

/// A slow carried by an orb shot. `SlowBase` at most 1 is a fraction, above 1 a percentage.
class EffectSlows {
public:
    float SlowBase = 0.0f;
    float SlowDurationBase = 0.0f;  ///< seconds

    float GetSlowValue() const { return SlowBase; }
    float GetSlowDurationValue() const { return SlowDurationBase; }
};

class EffectStuns {
public:
    float StunDurationBase = 0.0f;  ///< seconds

    float GetStunDurationValue() const { return StunDurationBase; }
};

/// Healing over time: `RegenerationValueBase` health in total, spread over
/// `HealDurationBase` seconds, one share per frame.
class EffectHealers {
public:
    float RegenerationValueBase = 0.0f;
    float HealDurationBase = 0.0f;  ///< seconds

    void SetLoad(float regenerationValue, float durationValue) {
        RegenerationValueBase = regenerationValue;
        HealDurationBase = durationValue;
    }
    float GetHealDurationValue() const { return HealDurationBase; }
    /// Health restored per frame at the target frame rate.
    float GetRegenerationValue() const;
};

/// Marks the ballista; its range is the entry's own.
class BallistaPropertys {
public:
    float GetAttackRangeValue(float& arBase) const { return arBase; }
};

class CatapultPropertys {
public:
    float AoeBase = 0.0f;  ///< radius of the area the rock hits

    float GetAoeValue() const { return AoeBase; }
};
