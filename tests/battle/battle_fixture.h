#pragma once
// A headless battle world: the default configuration with stage 1 rewritten by each
// test, the battle scene built as the game builds it, the game switched on, and
// counters on the calls the battle makes to the interface.

#include <string>
#include <vector>

#include "battle/battle_hooks.h"
#include "battle/chars/allies_ctr.h"
#include "battle/chars/enemies_ctr.h"
#include "battle/chars/player_ctr.h"
#include "battle/main_games_ctr.h"
#include "core/dt_ctr.h"
#include "core/m_ctr.h"
#include "data/game_configs.h"
#include "scene/battle_scene.h"
#include "support/game_world.h"

namespace battle_testing {

/// One wave as (enemy type, quantity) entries.
using WavePlan = std::vector<std::pair<std::string, int>>;

class BattleWorld : public testing_support::GameWorld {
protected:
    void SetUp() override;

    /// Replaces the waves of the stage `stageIndex` (nine waves; missing ones get one swordsman).
    void SetWaves(const std::vector<WavePlan>& waves, int stageIndex = 0);
    /// Starts the battle on `stageIndex` (0-based), first-game tutorial done.
    void Play(int stageIndex = 0);
    /// Characters stand still (no targets, no movement), while routines and animations run.
    void Freeze() { MCtr::isPlayGame = false; }

    static StageManager& Stage() { return *MainGamesCtr::MapManager()._stageCurrent(); }
    static CharManagers& Chars() { return MainGamesCtr::_charManager(); }
    static std::vector<EnemiesCtr*> LivingEnemies();
    static std::vector<AlliesCtr*> LivingUnits();
    /// Kills every registered enemy with one overwhelming blow each.
    static void KillAllEnemies();

    scene::BattleScene scene_;
    std::vector<bool> endScreens_;  ///< every end-of-battle screen shown (true: victory)
    std::vector<int> notices_;      ///< quick notices shown
};

}  // namespace battle_testing
