/*
 * Two countdowns and one animation drive a loop: the cooldown ends in EndCooldown, which plays the
 * frenzy; the end of that clip reaches SetOffCallAct, which turns the buff on; the buff countdown
 * ends in EndBuff, which starts the cooldown again. A stun found at either of the first two steps
 * sends the loop back to the wait, and SetReset halts it.
 */
#include "battle/chars/enemies/boss4.h"

#include "battle/main_games_ctr.h"

using Boss4 = EnemiesCtr::Boss4;

namespace {
constexpr float kFrenzyAnimSpeed = 1.0f;
}  // namespace

void Boss4::Ini(CharCtr::CombatManagers* cb) {
    Origins::Ini(cb);
    ArmCountdowns();
}

void Boss4::ArmCountdowns() {
    const auto* skill = enemy() ? enemy()->SkillOfBoss4.get() : nullptr;
    engine::GameObject* host = &_ins->gameObject();
    _cooldown.Ini(host, skill ? skill->Cooldown : 0.0f, [this] { EndCooldown(); });
    _buffDuration.Ini(host, skill ? skill->BuffDuration : 0.0f, [this] { EndBuff(); });
}

void Boss4::SetLoad() {
    Origins::SetLoad();
    ArmCountdowns();  // the configuration may have been replaced since the last life
    // Also starts the first wait, so it has to follow ArmCountdowns.
    EndBuff();
}

void Boss4::EndBuff() {
    if (auto* e = enemy(); e && e->AttackSpeed) e->AttackSpeed->_buff().SetOffBuff();
    if (MainGamesCtr::_battleIsPlay && enemy() && enemy()->SkillOfBoss4) _cooldown.StartCountown();
    _isSkill = _isCrazy = false;
    // Read after the buff is off, so the delay is the unbuffed one.
    _cb->_timeDelayToAtk = AttackCooldown();
}

void Boss4::EndCooldown() {
    if (!MainGamesCtr::_battleIsPlay) return;
    if (_ins->_stunManager->_isStun) {
        RestartCooldownNextFrame();
        return;
    }
    _isSkill = _isCrazy = true;
    // The frenzy takes over from any attack clip, whose end would have cleared the attack mark, so
    // the mark is cleared here; _isCrazy keeps the boss busy meanwhile.
    SetOffAttack();
    _ins->_skgManager->SetAnim2(CharAnims::cazy, kFrenzyAnimSpeed);
}

void Boss4::SetOffCallAct() {
    // Cleared ahead of every return, or the boss would stay busy.
    _isCrazy = false;
    if (_ins->_stunManager->_isStun) {
        // The buff is skipped; the skill look stays until the next buff ends.
        _cooldown.StartCountown();
        return;
    }
    if (!MainGamesCtr::_battleIsPlay || !_ins->_lifeManager->_isLife) return;
    auto* e = enemy();
    if (!e || !e->SkillOfBoss4 || !e->AttackSpeed) return;
    _buffDuration.StartCountown();
    e->AttackSpeed->_buff().SetOnBuff(e->SkillOfBoss4->IncreasedAttackSpeed);
    _cb->_timeDelayToAtk = AttackCooldown();  // already shortened by the buff
}

void Boss4::CallAttack() {
    _ins->_skgManager->SetAnim2(_isSkill ? CharAnims::skill : CharAnims::attack, AnimAtkSpeed());
    _cb->_timeDelayToAtk = AttackCooldown();
}

void Boss4::RestartCooldownNextFrame() {
    if (_croRestart) engine::StopRoutine(_croRestart);
    _croRestart = engine::StartRoutine(&_ins->gameObject(), RunRestartCooldown(this));
}

engine::Routine Boss4::RunRestartCooldown(Boss4* self) {
    co_await engine::NextFrame{};
    self->_cooldown.StartCountown();
}

void Boss4::SetReset() {
    // A restart still waiting for the next frame would otherwise start the cooldown again after
    // death.
    if (_croRestart) engine::StopRoutine(_croRestart);
    _cooldown.StopCountdown();
    _buffDuration.StopCountdown();
    _isSkill = _isCrazy = false;
    _cb->_timeDelayToAtk = AttackCooldown();
}
