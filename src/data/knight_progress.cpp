/*
 * Applies the knight page's rules to the saved levels: experience raises a hero, the hero's level
 * limits its skill and stats, and gold or gems pay for upgrades and unlocks. The numbers come from
 * configuration entries that Ini links in, read at the saved levels; until then the values taken
 * from an entry are zero. The browsed hero is kept apart from the hero in use, and upgrades,
 * purchases and browsing end by refreshing the page. Gareth's skill damage and health also feed
 * the entry behind his illusions, so the heroes are linked first.
 */
#include "data/knight_progress.h"

#include <algorithm>

#include "data/client_datas.h"
#include "data/data_hooks.h"
#include "data/data_roots.h"
#include "data/game_configs.h"

namespace GroupPageDatas {

namespace {
constexpr int kKnightTab = 3;
constexpr float kLevelUpVolume = 0.5f;
/// Curve type of a stat read with its power term (attack, health, defence in battle).
constexpr int kCurvePower = 0;
/// Curve type of a linear read (skill strength, defence on the knight page).
constexpr int kCurveLinear = 1;

void RefreshKnightPage() { DataHooks::Call(DataHooks::refreshKnightPage); }
}  // namespace

using HeroCfg = ConfigDatas::KnightPages::Heros;

// ---- level and experience ---------------------------------------------------------

void KnightPages::Heros::Levels::SetAddExp(float exp) {
    Exp += exp;
    // The test is strict: with an ExpBase of 100, reaching exactly 100 leaves a full bar, and 101
    // gives the level.
    if (_heroBase && Exp > _heroBase->ExpBase) {
        Level += 1;
        Exp = 0.0f;  // one level per call; the excess is lost
        DataHooks::Call(DataHooks::playHeroLevelUpEffect);
        DataHooks::Call(DataHooks::checkUnlockFunctions, false);
        // Has to follow the level change, because the dot is worked out from upgrade points, and
        // those depend on the hero's level.
        DataRoots::GD().KnightPage.CheckShowRedNoti(false);
        DataHooks::Call(DataHooks::playHeroLevelUpSound, kLevelUpVolume);
    }
    RefreshKnightPage();
}

float KnightPages::Heros::Levels::GetExpMax() const { return _heroBase ? _heroBase->ExpBase : 0.0f; }

float KnightPages::Heros::Levels::GetExpValue() const { return _heroBase ? Exp / _heroBase->ExpBase : 0.0f; }

// ---- one stat ---------------------------------------------------------------------

float KnightPages::Heros::CalculationMethod::GetValue(int tp) const {
    return _cmBase ? _cmBase->GetValue(Level, tp) : 0.0f;
}

// Previews the value one level up; it does not test for the maximum level.
float KnightPages::Heros::CalculationMethod::GetValueNext(int tp) const {
    return _cmBase ? _cmBase->GetValue(Level + 1, tp) : 0.0f;
}

float KnightPages::Heros::CalculationMethod::GetGoldCostToUpgrade() const {
    return _cmBase ? _cmBase->GetGoldCostToUpgrade(Level) : 0.0f;
}

bool KnightPages::Heros::CalculationMethod::GetIsEnoughGold() const {
    return _cmBase && _cmBase->GetIsEnoughGold(Level);
}

bool KnightPages::Heros::CalculationMethod::GetIsMaxLevel() const { return _cmBase && _cmBase->GetIsMaxLevel(Level); }

// A hero at level 5 with this stat at 5 has 5 - 5 + 1 = 1 point; with the stat at 6 it has 0,
// which blocks the upgrade. Without a linked hero the answer is 0 as well, so a copied tree cannot
// upgrade until Ini has run on it.
int KnightPages::Heros::CalculationMethod::GetPointToCanUpgrade() const {
    return _hero ? _hero->Level.Level - Level + 1 : 0;
}

bool KnightPages::Heros::CalculationMethod::CheckIsCanUpgrade() const {
    return _cmBase && !GetIsMaxLevel() && GetIsEnoughGold() && GetPointToCanUpgrade() > 0;
}

void KnightPages::Heros::CalculationMethod::SetUpgrade() {
    if (!CheckIsCanUpgrade()) return;
    // The cost goes in negated, as a change to the gold. It must be read before the level rises,
    // since it is computed from Level.
    DataRoots::GD().Gold.SetGold(-GetGoldCostToUpgrade());
    ++Level;
    RefreshKnightPage();
}

// ---- skill ------------------------------------------------------------------------

const HeroCfg::CalculationMethod* KnightPages::Heros::Skills::curve() const {
    // Borrowed from the skill entry, and null when the entry or its curve is missing, so callers
    // test it before use.
    return _skillBase ? _skillBase->SkillValueBase.get() : nullptr;
}

float KnightPages::Heros::Skills::GetValue() const { return curve() ? curve()->GetValue(Level, kCurveLinear) : 0.0f; }

float KnightPages::Heros::Skills::GetValueNext() const {
    return curve() ? curve()->GetValue(Level + 1, kCurveLinear) : 0.0f;
}

// Passes the hero's current attack, read with its power term, to the skill's own formula, so the
// result depends on both the skill level and the attack level.
float KnightPages::Heros::Skills::GetValueDamage() const {
    if (!_skillBase || !_hero) return 0.0f;
    return _skillBase->GetValueDamage(Level, _hero->Attack.GetValue(kCurvePower));
}

// A strength of 150 percent becomes the factor 1.5, which SetOnBuffAttackSpeed hands on as a
// multiplier of the attack speed.
float KnightPages::Heros::Skills::GetValueBuffPercentageAttackSpeed() const { return GetValue() / 100.0f; }

// Reloads the one stored healer from the current skill level and health, then returns a reference
// to it, so a later call changes what an earlier caller still refers to. Without an entry or a
// hero it comes back as it was last loaded.
EffectHealers& KnightPages::Heros::Skills::GetEffectHealers() {
    if (_skillBase && _hero)
        _effectHealer.SetLoad(_skillBase->GetValueHealth(Level, _hero->Health.GetValue(kCurvePower)),
                              _skillBase->BuffDurationBase);
    return _effectHealer;
}

float KnightPages::Heros::Skills::GetGoldCostToUpgrade() const {
    return curve() ? curve()->GetGoldCostToUpgrade(Level) : 0.0f;
}

bool KnightPages::Heros::Skills::GetIsEnoughGold() const { return curve() && curve()->GetIsEnoughGold(Level); }

int KnightPages::Heros::Skills::GetPointToCanUpgrade() const { return _hero ? _hero->Level.Level - Level + 1 : 0; }

bool KnightPages::Heros::Skills::CheckIsCanUpgrade() const {
    // The curve is tested first because the maximum-level test dereferences it.
    return curve() && !curve()->GetIsMaxLevel(Level) && GetIsEnoughGold() && GetPointToCanUpgrade() > 0;
}

void KnightPages::Heros::Skills::SetUpgrade() {
    if (!CheckIsCanUpgrade()) return;
    // Paid at the old level's price, so this stays ahead of the increment.
    DataRoots::GD().Gold.SetGold(-GetGoldCostToUpgrade());
    ++Level;
    RefreshKnightPage();
}

float KnightPages::Heros::Skills::GetCooldown() const { return _skillBase ? _skillBase->GetCooldown() : 0.0f; }

float KnightPages::Heros::Skills::GetBuffDuration() const { return _skillBase ? _skillBase->GetBuffDuration() : 0.0f; }

// ---- one hero ---------------------------------------------------------------------

void KnightPages::Heros::Ini(std::shared_ptr<HeroCfg> heroBase) {
    // The skill and the stats keep a pointer to this hero for their point count, so the hero must
    // stay at its address. A copied hero loses those links and needs Ini again.
    _heroBase = std::move(heroBase);
    Level.Ini(_heroBase);
    Skill.Ini(_heroBase ? _heroBase->Skill : nullptr, this);
    Attack.Ini(_heroBase ? _heroBase->AttackBase : nullptr, this);
    Health.Ini(_heroBase ? _heroBase->HealthBase : nullptr, this);
    Defence.Ini(_heroBase ? _heroBase->DefencBase : nullptr, this);
}

// A hero that costs 0 gems is open whatever the saved flag says.
bool KnightPages::Heros::GetIsUnlock() const { return IsUnlock || GetGemCostToUnlock() == 0.0f; }

void KnightPages::Heros::SetUnlock(int level) {
    // A free hero leaves here too: it already counts as open, so it neither spends gems nor
    // receives the starting levels.
    if (IsUnlock || GetGemCostToUnlock() == 0.0f || !GetIsEnougGem()) return;
    IsUnlock = true;
    DataRoots::GD().Gem.SetGem(-GetGemCostToUnlock());
    // The levels are added, not assigned: a hero saved at level 0 and given 3 starts at 3.
    Level.SetAddLevel(level);
    RefreshKnightPage();
}

bool KnightPages::Heros::GetIsEnougGem() const { return _heroBase && _heroBase->GetIsEnougGem(); }
float KnightPages::Heros::GetGemCostToUnlock() const { return _heroBase ? _heroBase->GemCostToUnlock : 0.0f; }
float KnightPages::Heros::GetAttackRange() const { return _heroBase ? _heroBase->GetAttackRange() : 0.0f; }
// The speed objects belong to the configuration entry; callers borrow them and must not delete
// them.
MoveSpeeds* KnightPages::Heros::GetMoveSpeeds() const { return _heroBase ? _heroBase->MoveSpeed.get() : nullptr; }
AttackSpeeds* KnightPages::Heros::GetAttackSpeed() const {
    return _heroBase ? _heroBase->AttackSpeed.get() : nullptr;
}

float KnightPages::Heros::GetMoveSpeed(float valueSlow) const {
    auto* s = GetMoveSpeeds();
    return s ? s->GetMoveSpeed(valueSlow) : 0.0f;
}

float KnightPages::Heros::GetAttackCooldown(float valueSlow) const {
    auto* s = GetAttackSpeed();
    return s ? s->GetAttackCooldown(valueSlow) : 0.0f;
}

float KnightPages::Heros::GetAnimAtkSpeed(float valueSlow) const {
    auto* s = GetAttackSpeed();
    return s ? s->GetAnimAtkSpeed(valueSlow) : 0.0f;
}

// The factor is written into the entry's shared speed object and fixed at that moment, so a skill
// upgrade during the buff counts only once the buff is set again.
void KnightPages::Heros::SetOnBuffAttackSpeed() {
    if (auto* s = GetAttackSpeed()) s->_buff().SetOnBuff(Skill.GetValueBuffPercentageAttackSpeed());
}

void KnightPages::Heros::SetOffBuffAttackSpeed() {
    if (auto* s = GetAttackSpeed()) s->_buff().SetOffBuff();
}

void KnightPages::Heros::SetOffBuffMoveSpeed() {
    if (auto* s = GetMoveSpeeds()) s->_buff().SetOffBuff();
}

// ---- the four heroes --------------------------------------------------------------

void KnightPages::HeroManagers::Ini() {
    const auto& page = DataRoots::GC().KnightPage;
    const auto cfg = page ? page->HeroManager : nullptr;
    Arthur.Ini(cfg ? cfg->Arthur : nullptr);
    Mira.Ini(cfg ? cfg->Mira : nullptr);
    Eldara.Ini(cfg ? cfg->Eldara : nullptr);
    Gareth.Ini(cfg ? cfg->Gareth : nullptr);
    // The hero in use is a saved value, so it has to be loaded before this runs for browsing to
    // start at the right hero.
    _heroSelect = IdHeroUse;
}

KnightPages::Heros* KnightPages::HeroManagers::GetHero(int index) {
    switch (index) {
        case 0: return &Arthur;
        case 1: return &Mira;
        case 2: return &Eldara;
        case 3: return &Gareth;
        default: return nullptr;
    }
}

const KnightPages::Heros* KnightPages::HeroManagers::GetHero(int index) const {
    // Casting const away is harmless here, since the other overload only picks an address, and the
    // return type makes the result const again.
    return const_cast<HeroManagers*>(this)->GetHero(index);
}

KnightPages::Heros* KnightPages::HeroManagers::GetHeroCurrent() { return GetHero(_heroSelect); }
const KnightPages::Heros* KnightPages::HeroManagers::GetHeroCurrent() const { return GetHero(_heroSelect); }

// Browsing stops at the ends instead of wrapping: at hero 3 a step right stays at 3. The hero in
// use does not change until SetUse.
void KnightPages::HeroManagers::SetChangeHero(bool isLeftArrow) {
    if (isLeftArrow) {
        if (_heroSelect > 0) --_heroSelect;
    } else if (_heroSelect < _heroUnlockMax) {
        ++_heroSelect;
    }
    RefreshKnightPage();
}

void KnightPages::HeroManagers::SetUse() {
    auto* hero = GetHeroCurrent();
    if (!hero || !hero->GetIsUnlock()) return;
    IdHeroUse = _heroSelect;
    RefreshKnightPage();
}

void KnightPages::HeroManagers::SetBuy() {
    // The starting level is computed before the unlock alters any level. If the gems do not
    // suffice, the hero stays locked and SetUse refuses it; a hero already open is just put in
    // use.
    if (auto* hero = GetHeroCurrent()) hero->SetUnlock(GetHighestHeroLevel());
    SetUse();
}

// With a best level of 7 the result is 3; a best level of 1 stays 1, where halving would give 0.
int KnightPages::HeroManagers::GetHighestHeroLevel() const {
    int h = 0;
    for (int i = 0; i < kHeroCount; ++i) h = std::max(h, GetHero(i)->Level.Level);
    return h <= 1 ? h : h / 2;
}

bool KnightPages::HeroManagers::CheckShowTextDesUpgrade() const {
    const auto* hero = GetHeroCurrent();
    // With no hero there is nothing to upgrade, and true keeps the red dot off.
    if (!hero) return true;
    if (hero->Skill.GetPointToCanUpgrade() != 0) return false;
    if (hero->Attack.GetPointToCanUpgrade() != 0) return false;
    if (hero->Health.GetPointToCanUpgrade() != 0) return false;
    return hero->Defence.GetPointToCanUpgrade() == 0;
}

// ---- Gareth's illusions -----------------------------------------------------------

void KnightPages::CharFromSkillManagers::Ini(HeroManagers& hm) {
    _hm = &hm;
    Heros& gareth = hm.Gareth;
    const HeroCfg* cfg = gareth.heroBase();

    auto entry = std::make_shared<ConfigDatas::ArmyPages::Armys>();
    if (cfg) {
        // The same speed objects: a buff on Gareth's entry reaches his illusions too.
        entry->MoveSpeed = cfg->MoveSpeed;
        entry->AttackSpeed = cfg->AttackSpeed;
        entry->AttackRangedBase = cfg->AttackRangedBase;
    }
    // The illusions get stat objects of their own, so SetIllusionStats can write to them without
    // changing Gareth's entry.
    entry->AttackBase = std::make_shared<ConfigDatas::ArmyPages::CalculationMethod>();
    entry->HealthBase = std::make_shared<ConfigDatas::ArmyPages::CalculationMethod>();
    // Both this entry and the hero manager must be set before SetIllusionStats, which returns at
    // once when either is null.
    illusionEntry_ = entry;
    SetIllusionStats();
    illusionGareth_.Ini(entry);
}

void KnightPages::CharFromSkillManagers::SetIllusionStats() {
    if (!_hm || !illusionEntry_) return;
    const Heros& gareth = _hm->Gareth;
    illusionEntry_->AttackBase->SetIsBase(gareth.Skill.GetValueDamage());
    illusionEntry_->HealthBase->SetIsBase(gareth.Health.GetValue(kCurvePower));
}

void KnightPages::CharFromSkillManagers::SetCreateIllusionGareths(bool isDead, engine::Vec3 spawnPos) {
    if (!isDead) {
        // Gareth's upgrades since the last call reach the illusions now, not at the next start.
        SetIllusionStats();
        for (int i = 0; i < kIllusionCount; ++i) {
            engine::GameObject* unit = DataHooks::spawnIllusionGareth ? DataHooks::spawnIllusionGareth(spawnPos) : nullptr;
            // A null unit, from an unset hook or a spawn that gave nothing, is left out, so one
            // call may add fewer than four.
            if (unit) _illusionGarethTemp.push_back(unit);
        }
        return;
    }
    const size_t n = std::min(_illusionGarethTemp.size(), static_cast<size_t>(kIllusionCount));
    for (size_t i = 0; i < n; ++i) DataHooks::Call(DataHooks::killIllusionGareth, _illusionGarethTemp[i]);
    _illusionGarethTemp.clear();
}

// ---- the page ---------------------------------------------------------------------

void KnightPages::Ini() {
    // The order matters: the illusions read Gareth's entry, skill damage and health, which are
    // linked only once the heroes are.
    HeroManager.Ini();
    charFromSkillManager_.Ini(HeroManager);
}

void KnightPages::CheckShowRedNoti(bool isBtClick) {
    // A click clears the dot without looking at the hero; otherwise the state is worked out anew,
    // replacing the one CheckSetUnlock has just set.
    _isShowRedNoti = !isBtClick && !HeroManager.CheckShowTextDesUpgrade();
    DataHooks::Call(DataHooks::showTabRedDot, kKnightTab, _isShowRedNoti);
}

}  // namespace GroupPageDatas
