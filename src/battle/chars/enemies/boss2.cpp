/*
 * CallAttack rolls once and keeps the result in _isSkill, so the animation chosen there and the
 * stun given later by SetHitAllies belong to the same blow.
 */
#include "battle/chars/enemies/boss2.h"

#include "engine/physics/physics2d.h"
#include "util/f_script.h"
#include "game/g_ctr.h"

using Boss2 = EnemiesCtr::Boss2;

void Boss2::CallAttack() {
    const auto* skill = enemy() ? enemy()->SkillOfBoss2.get() : nullptr;
    // Without a skill record no chance is rolled and the blow is a plain attack.
    _isSkill = skill && FScript::ProbabilityOf(skill->Chance);
    _ins->_skgManager->SetAnim2(_isSkill ? CharAnims::skill : CharAnims::attack, AnimAtkSpeed());
    _cb->_timeDelayToAtk = AttackCooldown();
}

void Boss2::SetHitAllies() {
    SetStunAoe();
    Origins::SetHitAllies();
}

void Boss2::SetStunAoe() {
    if (!_isSkill) return;
    const auto* skill = enemy() ? enemy()->SkillOfBoss2.get() : nullptr;
    if (!skill) return;
    _hitColliders.clear();
    engine::Physics2D::OverlapCircle(_ins->transform().position().xy(), enemy()->AttackRangedBase, _hitColliders);
    const std::string& player = GCtr::strTag.at("Player");
    const std::string& allies = GCtr::strTag.at("Allies");
    for (engine::GameObject* ob : _hitColliders) {
        if (!ob || !ob->activeInHierarchy()) continue;
        if (!ob->CompareTag(player) && !ob->CompareTag(allies)) continue;
        // The tag alone is not enough: an object that yields no character is passed over.
        if (CharCtr* ch = CharCtr::Of(ob)) ch->_stunManager->SetStartStun(skill->EffectStun.get());
    }
}
