#pragma once
// The game configuration: every balance number of the game in one tree. It arrives as
// JSON from the backend, is cached locally and is read-only for the rest of the game,
// except for the run-time buffs and the Boss3 damage boost inside it.
//
// Entries are held by shared pointers: a character, a progress object or Gareth's
// illusions refer to the entry of their type rather than to a copy, and a copy of the
// tree shares its entries with the original. Reading a configuration makes a new tree.

#include <memory>

#include "data/config_army.h"
#include "data/config_battle.h"
#include "data/config_enemies.h"
#include "data/config_knight.h"

namespace ConfigDatas {

class SystemMangers {
public:
    bool IsShowLogView = false;     ///< the lifecycle handlers print their focus lines
    float TimeAutoSaveGame = 0.0f;  ///< minutes between two automatic saves
};

class StorePages {};
class DungeonPages {};

class GameConfigs {
public:
    std::shared_ptr<SystemMangers> System = std::make_shared<SystemMangers>();
    std::shared_ptr<EnemyManagers> EnemyManager = std::make_shared<EnemyManagers>();
    std::shared_ptr<StorePages> StorePage = std::make_shared<StorePages>();
    std::shared_ptr<ArmyPages> ArmyPage = std::make_shared<ArmyPages>();
    std::shared_ptr<BattlePages> BattlePage = std::make_shared<BattlePages>();
    std::shared_ptr<KnightPages> KnightPage = std::make_shared<KnightPages>();
    std::shared_ptr<DungeonPages> DungeonPage = std::make_shared<DungeonPages>();
};

}  // namespace ConfigDatas
