#pragma once
// Move and attack speeds of a unit type, with the buffs that the hero skills and the
// boss frenzy switch on. Characters refer to the entry of their type, so a buff set on
// it applies to every character of that type.

class MoveSpeeds {
public:
    /// Move buff state; nothing in the game switches it on, only off.
    class BuffAttackSpeed {
    public:
        void SetOffBuff() {
            _buffPercentage = 0.0f;
            _isBuff = false;
        }
        /// `valueBase` times the factor while the buff is on, else `valueBase`.
        float GetAttackSpeedBuff(float valueBase) const { return _isBuff ? valueBase * _buffPercentage : valueBase; }
        bool isBuff() const { return _isBuff; }

    private:
        bool _isBuff = false;
        float _buffPercentage = 0.0f;
    };

    float MoveSpeedBase = 0.0f;  ///< before buffs and slows

    /// Created with the record and never replaced (written to JSON as an empty object).
    BuffAttackSpeed& _buff() { return buff_; }
    const BuffAttackSpeed& _buff() const { return buff_; }

    /// Slowed by `valueSlow` (0 when not slowed), then the move buff.
    float GetMoveSpeed(float valueSlow) const;

private:
    BuffAttackSpeed buff_;
};

class AttackSpeeds {
public:
    class BuffAttackSpeed {
    public:
        /// Stores the factor (1.5: one and a half times the speed) and switches the buff on.
        void SetOnBuff(float buffPercentage) {
            _buffPercentage = buffPercentage;
            _isBuff = true;
        }
        void SetOffBuff() {
            _buffPercentage = 0.0f;
            _isBuff = false;
        }
        float GetAttackSpeedBuff(float valueBase) const { return _isBuff ? valueBase * _buffPercentage : valueBase; }
        bool isBuff() const { return _isBuff; }
        float buffPercentage() const { return _buffPercentage; }

    private:
        bool _isBuff = false;
        float _buffPercentage = 0.0f;
    };

    float AttackSpeedBase = 0.0f;     ///< speed factor; 1 is the normal pace
    float AttackCooldownBase = 0.0f;  ///< seconds between two attacks at speed 1
    float AnimAtkSpeedBase = 0.0f;    ///< attack-animation playback speed at speed 1

    BuffAttackSpeed& _buff() { return buff_; }
    const BuffAttackSpeed& _buff() const { return buff_; }

    /// Seconds until the next attack: a tenth of a second less per step of speed above
    /// 1, never below 0.01.
    float GetAttackCooldown(float valueSlow) const;
    /// Attack-animation speed: 0.3 more per step of speed above 1, never below 0.1.
    float GetAnimAtkSpeed(float valueSlow) const;

private:
    float GetAttackSpeed(float valueSlow) const;
    BuffAttackSpeed buff_;
};
