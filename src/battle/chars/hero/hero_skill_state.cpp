/*
 * Runs the skill button through its cycle on static state. A press fires the hero's skill and
 * starts either a buff timer on the hero's object or, for Arthur and Eldara, the recharge
 * directly. Ending the buff runs its stored action and then starts the recharge, which the hero's
 * attacks fill through SetCoolDown. A view follows along through onChanged and onReady.
 */
#include "battle/chars/hero/hero_skill_state.h"

#include <utility>

#include "battle/chars/player_ctr.h"
#include "core/dt_ctr.h"

namespace {

constexpr float kBuffTick = 1.0f;  ///< the buff text counts whole seconds of game time

enum HeroId { kArthur = 0, kMira = 1, kEldara = 2, kGareth = 3 };

GroupPageDatas::KnightPages::Heros* CurrentHero() { return DTCtr::GD.KnightPage.HeroManager.GetHeroCurrent(); }

}  // namespace

bool HeroSkillState::_isUsingSkill = false;
HeroSkillState::CoolDownBuffDurations HeroSkillState::_coolBuffDuration;
HeroSkillState::CoolDownSkills HeroSkillState::_coolDownSkill;
std::function<void()> HeroSkillState::onChanged;
std::function<void()> HeroSkillState::onReady;

bool HeroSkillState::BtSetSkill() {
    PlayerCtr* hero = PlayerCtr::ins();
    if (_isUsingSkill || !hero || !hero->IsCanSetSkill()) return false;
    hero->SetSkill();
    // Set before the timer or recharge starts: a buff of no length followed by a cooldown of 0
    // ends inside this call, and ResetRecharge must be the last to write the flag.
    _isUsingSkill = true;
    switch (DTCtr::GD.KnightPage.HeroManager.IdHeroUse) {
        case kMira:
            StartBuffTimer([] {
                if (PlayerCtr* h = PlayerCtr::ins()) h->SetBuffSkll(false);
            });
            break;
        case kGareth:
            StartBuffTimer([] { DTCtr::GD.KnightPage._charFromSkillManager().SetCreateIllusionGareths(true, {}); });
            break;
        case kArthur:
        case kEldara:
            StartRecharge();
            break;
        default:
            break;
    }
    Changed();
    return true;
}

void HeroSkillState::SetCoolDown() {
    CoolDownSkills& c = _coolDownSkill;
    if (!c._isRun || c._nCount >= c._nCountMax) return;
    // With a cooldown of 5, the fifth attack brings the count to 5 and makes the skill ready.
    c._nCount += 1.0f;
    if (c._nCount >= c._nCountMax) ResetRecharge();
    Changed();
}

void HeroSkillState::SetShow(bool /*isShow*/) {
    // The order matters: stopping a buff starts a recharge, which ResetRecharge then completes at
    // once.
    StopBuffTimer();
    ResetRecharge();
    Changed();
}

void HeroSkillState::StartBuffTimer(std::function<void()> callBack) {
    _coolBuffDuration._callBack = std::move(callBack);
    const auto* hero = CurrentHero();
    _coolBuffDuration._nCount = hero ? hero->Skill.GetBuffDuration() : 0.0f;
    engine::StopRoutine(_coolBuffDuration._cor);
    _coolBuffDuration._cor = {};
    PlayerCtr* ctr = PlayerCtr::ins();
    if (_coolBuffDuration._nCount <= 0.0f || !ctr) {
        StopBuffTimer();  // a buff of no length ends at once
        return;
    }
    _coolBuffDuration._cor = engine::StartRoutine(&ctr->gameObject(), RunBuffTimer());
}

engine::Routine HeroSkillState::RunBuffTimer() {
    while (_coolBuffDuration._nCount > 0.0f) {
        co_await engine::WaitForSeconds{kBuffTick};
        // A duration of 2.5 goes 1.5, 0.5, -0.5, so the buff lasts three ticks.
        _coolBuffDuration._nCount -= 1.0f;
        Changed();
    }
    // Cleared first so that StopBuffTimer does not stop the routine it is being called from.
    _coolBuffDuration._cor = {};
    StopBuffTimer();
    Changed();  // the buff's end and the recharge's start show at once
}

void HeroSkillState::StopBuffTimer() {
    engine::StopRoutine(_coolBuffDuration._cor);
    _coolBuffDuration._cor = {};
    _coolBuffDuration._nCount = 0.0f;
    // No stored action means no buff was running, and then no recharge may start.
    if (!_coolBuffDuration._callBack) return;
    // Forget the action before running it: it may end the battle's buff only once.
    std::function<void()> callBack = std::move(_coolBuffDuration._callBack);
    _coolBuffDuration._callBack = nullptr;
    callBack();
    StartRecharge();
}

void HeroSkillState::StartRecharge() {
    CoolDownSkills& c = _coolDownSkill;
    const auto* hero = CurrentHero();
    c._isRun = true;
    c._nCountMax = hero ? hero->Skill.GetCooldown() : 0.0f;
    c._nCount = 0.0f;
    // A configured cooldown of no attacks would never be reached by counting.
    if (c._nCountMax <= 0.0f) ResetRecharge();
}

void HeroSkillState::ResetRecharge() {
    CoolDownSkills& c = _coolDownSkill;
    // Remembered before the flag is cleared, so onReady fires only when a used skill becomes
    // ready, and its handler already sees the ready state.
    const bool wasUsing = _isUsingSkill;
    c._nCount = c._nCountMax;
    c._isRun = false;
    _isUsingSkill = false;
    if (wasUsing && onReady) onReady();
}

void HeroSkillState::Changed() {
    if (onChanged) onChanged();
}

void HeroSkillState::ResetStatics() {
    // Drops a running buff without calling its end action.
    engine::StopRoutine(_coolBuffDuration._cor);
    _coolBuffDuration = CoolDownBuffDurations{};
    _coolDownSkill = CoolDownSkills{};
    _isUsingSkill = false;
    onChanged = nullptr;
    onReady = nullptr;
}
