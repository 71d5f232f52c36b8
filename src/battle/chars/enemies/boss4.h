#pragma once
// Boss4's frenzy: after each cooldown the boss rages (the "cazy" animation, during which
// it neither walks nor attacks), then attacks faster, with its skill animation, for a
// while. The attack-speed buff sits on the type's shared record: every Boss4 on the
// field attacks faster while one of them is buffed, and the first buff to end ends it
// for all.

#include "battle/chars/enemies_ctr.h"
#include "data/countdowns.h"

class EnemiesCtr::Boss4 : public EnemiesCtr::Origins {
public:
    Countdowns _cooldown;      ///< the wait before the next frenzy
    Countdowns _buffDuration;  ///< the buffed phase
    bool _isSkill = false;     ///< buffed: attacks use the skill animation
    bool _isCrazy = false;     ///< the frenzy animation is playing

    /// Arms both countdowns on the boss's own object.
    void Ini(CharCtr::CombatManagers* cb) override;
    /// The common load, then the end of any buff (which starts the wait).
    void SetLoad() override;
    /// Death: stops the cycle.
    void SetReset() override;
    bool GetIBusy() const override { return _cb->_isAttack || _isCrazy; }
    /// The frenzy ended: the buffed phase starts (or, if stunned, the wait again).
    void SetOffCallAct() override;
    void CallAttack() override;

private:
    /// Arms the countdowns with the configuration's current times.
    void ArmCountdowns();
    void EndCooldown();
    void EndBuff();
    /// Starts the wait again from inside its own end: a countdown stops its stored
    /// routine once its action returns, so the new wait starts on the next frame.
    void RestartCooldownNextFrame();
    static engine::Routine RunRestartCooldown(Boss4* self);
    engine::RoutineHandle _croRestart;
};
