/*
 * Joins the player's saved army state, meaning unlock flags and stat levels, to the shared
 * configuration entries that hold costs, curves and speeds. ArmyManagers::Ini has to run first: it
 * hands each unit its entry, and the unit passes the two stat curves on to Attack and Health.
 * After that, questions are forwarded to the entry, while upgrades and unlocks spend from the
 * player data and change the saved fields. Without an entry the numeric getters answer 0 and the
 * pointer getters null.
 */
#include "data/army_progress.h"

#include <algorithm>

#include "data/client_datas.h"
#include "data/data_hooks.h"
#include "data/data_roots.h"
#include "data/game_configs.h"

namespace GroupPageDatas {

namespace {
constexpr int kArmyTab = 1;
}

// ---- one stat ---------------------------------------------------------------------

float ArmyPages::Armys::CalculationMethod::GetValue() const { return _cmBase ? _cmBase->GetValue(Level) : 0.0f; }

// Looks one level ahead without changing the saved one: at Level 3 it asks the curve for level 4.
float ArmyPages::Armys::CalculationMethod::GetNextValue() const {
    return _cmBase ? _cmBase->GetValue(Level + 1) : 0.0f;
}

float ArmyPages::Armys::CalculationMethod::GetGoldCostToUpgrade() const {
    return _cmBase ? _cmBase->GetGoldCostToUpgrade(Level) : 0.0f;
}

bool ArmyPages::Armys::CalculationMethod::GetIsEnoughGold() const {
    return _cmBase && _cmBase->GetIsEnoughGold(Level);
}

bool ArmyPages::Armys::CalculationMethod::GetIsMaxLevel() const { return _cmBase && _cmBase->GetIsMaxLevel(Level); }

bool ArmyPages::Armys::CalculationMethod::CheckIsCanUpgrade() const {
    return _cmBase && _cmBase->CheckIsCanUpgrade(Level);
}

void ArmyPages::Armys::CalculationMethod::SetUpgrade() {
    if (!CheckIsCanUpgrade()) return;
    // The cost depends on Level, so it is spent before the level rises; afterwards the same call
    // would give the price of the following upgrade. The negative amount takes gold away.
    DataRoots::GD().Gold.SetGold(-GetGoldCostToUpgrade());
    ++Level;
}

// ---- one unit type ----------------------------------------------------------------

void ArmyPages::Armys::Ini(std::shared_ptr<ConfigDatas::ArmyPages::Armys> armyBase) {
    _armyBase = std::move(armyBase);
    // A null entry also clears both stat links, so no stat keeps answering from an earlier
    // configuration. The saved levels stay as they are.
    Attack.Ini(_armyBase ? _armyBase->AttackBase : nullptr);
    Health.Ini(_armyBase ? _armyBase->HealthBase : nullptr);
}

// A missing entry gives cost 0 as well, so a unit that is not linked counts as unlocked.
bool ArmyPages::Armys::GetIsUnlock() const { return IsUnlock || GetGemCostToUnlock() == 0.0f; }

void ArmyPages::Armys::SetUnlock() {
    // A free unit stops here too: its saved flag stays false, and GetIsUnlock still answers true
    // because of the cost.
    if (IsUnlock || GetGemCostToUnlock() == 0.0f || !GetIsEnougGem()) return;
    IsUnlock = true;
    DataRoots::GD().Gem.SetGem(-GetGemCostToUnlock());
}

bool ArmyPages::Armys::GetIsEnougGem() const { return _armyBase && _armyBase->GetIsEnougGem(); }
bool ArmyPages::Armys::GetIsEnougCoin() const { return _armyBase && _armyBase->GetIsEnougCoin(); }
float ArmyPages::Armys::GetGemCostToUnlock() const { return _armyBase ? _armyBase->GemCostToUnlock : 0.0f; }
float ArmyPages::Armys::GetCoinCostToBuy() const { return _armyBase ? _armyBase->CoinCostToBuy : 0.0f; }
float ArmyPages::Armys::GetAttackRange() const { return _armyBase ? _armyBase->GetAttackRange() : 0.0f; }

const EffectSlows* ArmyPages::Armys::GetEffectSkill() const {
    return _armyBase ? _armyBase->EffectSlow.get() : nullptr;
}

const CatapultPropertys* ArmyPages::Armys::GetCatapultProperty() const {
    return _armyBase ? _armyBase->CatapultProperty.get() : nullptr;
}

float ArmyPages::Armys::GetMoveSpeed(float valueSlow) const {
    return _armyBase && _armyBase->MoveSpeed ? _armyBase->MoveSpeed->GetMoveSpeed(valueSlow) : 0.0f;
}

float ArmyPages::Armys::GetAttackCooldown(float valueSlow) const {
    return _armyBase && _armyBase->AttackSpeed ? _armyBase->AttackSpeed->GetAttackCooldown(valueSlow) : 0.0f;
}

float ArmyPages::Armys::GetAnimAtkSpeed(float valueSlow) const {
    return _armyBase && _armyBase->AttackSpeed ? _armyBase->AttackSpeed->GetAnimAtkSpeed(valueSlow) : 0.0f;
}

void ArmyPages::Armys::SetOffBuffAttackSpeed() {
    // The buff is reached through the configuration entry, not through a saved field of this unit.
    if (_armyBase && _armyBase->AttackSpeed) _armyBase->AttackSpeed->_buff().SetOffBuff();
}

// ---- the eight units --------------------------------------------------------------

void ArmyPages::ArmyManagers::Ini() {
    const auto& page = DataRoots::GC().ArmyPage;
    const auto cfg = page ? page->ArmyManager : nullptr;
    // Picks one entry by member pointer, or null when the page or its manager is absent, so each
    // unit below is linked or cleared in the same way.
    auto entry = [&](auto member) { return cfg ? (*cfg).*member : nullptr; };
    using Cfg = ConfigDatas::ArmyPages::ArmyManages;
    Swordsman.Ini(entry(&Cfg::Swordman));
    Archer.Ini(entry(&Cfg::Archer));
    Horseman.Ini(entry(&Cfg::Horseman));
    Mage.Ini(entry(&Cfg::Mage));
    Crossbowman.Ini(entry(&Cfg::Crossbowman));
    Pikemen.Ini(entry(&Cfg::Pikemen));
    Ballista.Ini(entry(&Cfg::Ballista));
    Catapult.Ini(entry(&Cfg::Catapult));
    // Rebuilt rather than appended to, so linking again after a reload keeps eight.
    _listTemp = {&ArmyManagers::Swordsman, &ArmyManagers::Archer,  &ArmyManagers::Horseman,
                 &ArmyManagers::Mage,      &ArmyManagers::Crossbowman, &ArmyManagers::Pikemen,
                 &ArmyManagers::Ballista,  &ArmyManagers::Catapult};
}

int ArmyPages::ArmyManagers::CanUnlockNextArmy() const {
    int next = 0;
    // Later units overwrite earlier ones, so gaps are passed over: with only units 1 and 4
    // unlocked the answer is 4, which as an index is Crossbowman.
    for (size_t i = 0; i < _listTemp.size(); ++i)
        if ((this->*_listTemp[i]).GetIsUnlock()) next = static_cast<int>(i) + 1;
    return next;
}

ArmyPages::Armys& ArmyPages::ArmyManagers::GetArmyUnlockNext() {
    const int i = CanUnlockNextArmy();
    // Callers ask only while a unit is left to unlock; the last unit stands in otherwise.
    if (_listTemp.empty()) return Swordsman;
    // With all eight unlocked the index is 8, and the limit brings it down to 7, Catapult.
    return this->*_listTemp[std::min(static_cast<size_t>(i), _listTemp.size() - 1)];
}

ArmyPages::Armys* ArmyPages::ArmyManagers::GetArmy(int type) {
    // A fixed table, so the lookup works even before Ini has filled _listTemp. Type 1 reads index
    // 0, Swordsman.
    static constexpr Armys ArmyManagers::*kByType[] = {
        &ArmyManagers::Swordsman, &ArmyManagers::Archer,   &ArmyManagers::Horseman, &ArmyManagers::Mage,
        &ArmyManagers::Crossbowman, &ArmyManagers::Pikemen, &ArmyManagers::Ballista, &ArmyManagers::Catapult};
    if (type < 1 || type > 8) return nullptr;
    return &(this->*kByType[type - 1]);
}

// ---- the page ---------------------------------------------------------------------

bool ArmyPages::UnlockConditions() const {
    const auto* hero = DataRoots::GD().KnightPage.HeroManager.GetHeroCurrent();
    // The threshold is 2 - 1, so a current hero at level 1 is enough; no current hero keeps the
    // page closed.
    return hero && hero->Level.Level >= _lvKnightToUnlock() - 1;
}

void ArmyPages::CheckShowRedNoti(bool isBtClick) {
    // The base runs first, so the hook passes on the flag as it stands after that call.
    PageOrigin::CheckShowRedNoti(isBtClick);
    DataHooks::Call(DataHooks::showTabRedDot, kArmyTab, _isShowRedNoti);
}

}  // namespace GroupPageDatas
