/*
 * Keeps the lists of living enemies and allies and reports their changes. A change to either list
 * refreshes the statistics, and ally changes refresh the recruit counts too. A removal updates the
 * list first, because the wave or defeat check that follows has to see it without the dead unit.
 */
#include "battle/char_managers.h"

#include <algorithm>

#include "battle/battle_hooks.h"
#include "battle/chars/allies_ctr.h"
#include "battle/main_games_ctr.h"
#include "engine/game_object.h"

namespace {

void RefreshStatistics() {
    if (BattleHooks::refreshStatistics) BattleHooks::refreshStatistics();
}

void RefreshRecruitCounts() {
    if (BattleHooks::refreshRecruitCounts) BattleHooks::refreshRecruitCounts();
}

}  // namespace

bool LifeRegistry::Add(engine::GameObject* ob) {
    // The id test scans the list, so registering the same object twice leaves one entry.
    if (!ob || Contains(ob->GetInstanceID())) return false;
    entries_.emplace_back(ob->GetInstanceID(), ob);
    return true;
}

bool LifeRegistry::Remove(int id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.first == id; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

bool LifeRegistry::Contains(int id) const { return Find(id) != nullptr; }

engine::GameObject* LifeRegistry::Find(int id) const {
    for (const Entry& e : entries_)
        if (e.first == id) return e.second;
    return nullptr;
}

void CharManagers::SetAddEenemiesToDic(engine::GameObject* ob) {
    if (_enemiesLifes.Add(ob)) RefreshStatistics();
}

void CharManagers::SetDestroyEnemiesOnDic(int id) {
    // A second death report for the same id stops here, so one enemy cannot trigger the wave check
    // twice.
    if (!_enemiesLifes.Remove(id)) return;
    RefreshStatistics();
    MainGamesCtr::MapManager().CheckSetNextWave();
}

void CharManagers::SetAddAlliesToDic(engine::GameObject* ob) {
    if (!_alliesLifes.Add(ob)) return;
    RefreshStatistics();
    RefreshRecruitCounts();
}

void CharManagers::SetDestroyAlliesOnDic(int id) {
    if (!_alliesLifes.Remove(id)) return;
    RefreshStatistics();
    RefreshRecruitCounts();
    MainGamesCtr::CheckSetDefeat(false);
}

void CharManagers::SetResetAllChar() {
    // Clears directly instead of removing one by one, so that emptying the lists runs neither the
    // wave check nor the defeat check.
    _enemiesLifes.Clear();
    _alliesLifes.Clear();
    RefreshStatistics();
    RefreshRecruitCounts();
}

void CharManagers::SetAllAlliesToRally() {
    // A copy: a unit's rally may change the registry.
    const std::vector<LifeRegistry::Entry> entries = _alliesLifes.entries();
    for (const auto& [id, ob] : entries) {
        // An earlier unit's rally may have unregistered this one, so the copied pointer is used
        // only while its id is still listed.
        if (!_alliesLifes.Contains(id)) continue;
        if (auto* unit = ob->GetComponent<AlliesCtr>()) unit->_rallyManager->SetRally();
    }
}

int CharManagers::GetCountAlliesByType(int type) const {
    int n = 0;
    for (const auto& [id, ob] : _alliesLifes)
        if (auto* unit = ob->GetComponent<AlliesCtr>(); unit && static_cast<int>(unit->_type) == type) ++n;
    return n;
}
