#pragma once
// The registries of living characters: every living enemy, and every living ally (the
// hero and the recruited army units; illusions never register). Target search,
// statistics, wave completion, victory and defeat rest on them.

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

/// Living characters by instance id, in the order they registered.
class LifeRegistry {
public:
    using Entry = std::pair<int, engine::GameObject*>;

    /// False when the object is registered already.
    bool Add(engine::GameObject* ob);
    /// False when the id is not registered.
    bool Remove(int id);
    bool Contains(int id) const;
    engine::GameObject* Find(int id) const;
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

class CharManagers {
public:
    LifeRegistry _enemiesLifes;
    LifeRegistry _alliesLifes;

    /// Registers an enemy (a repeat is ignored) and refreshes the statistics.
    void SetAddEenemiesToDic(engine::GameObject* ob);
    /// Unregisters an enemy (an unknown id is ignored); an empty registry ends the wave.
    void SetDestroyEnemiesOnDic(int id);
    void SetAddAlliesToDic(engine::GameObject* ob);
    /// Unregisters an ally; an empty registry loses the battle.
    void SetDestroyAlliesOnDic(int id);
    void SetResetAllChar();
    /// Every army unit re-evaluates its rally state (the hero is skipped).
    void SetAllAlliesToRally();
    /// Living army units of an ArmyType value.
    int GetCountAlliesByType(int type) const;
};
