#include "battle/chars/enemies/boss3.h"

#include "util/f_script.h"

using Boss3 = EnemiesCtr::Boss3;

void Boss3::CallAttack() {
    auto* e = enemy();
    const auto* skill = e ? e->SkillOfBoss3.get() : nullptr;
    const bool boosted = skill && FScript::ProbabilityOf(skill->Chance);
    // The boost sits on the type's shared record, so any Boss3 blow landing while it is
    // set uses it.
    if (boosted && e->Attack) e->Attack->SetDamageBoost(skill->DamageBoost);
    _ins->_skgManager->SetAnim2(boosted ? CharAnims::skill : CharAnims::attack, AnimAtkSpeed());
    _cb->_timeDelayToAtk = AttackCooldown();
}
