#pragma once
// The battle's scene content: the five stages with their doors, recruit points and
// scenery, the templates of every army unit and enemy in the pools, the hero, the
// battle camera and the battle controller.

#include <memory>

#include "data/game_enums.h"
#include "engine/math.h"

namespace engine {
class GameObject;
}
class MainGamesCtr;
class PlayerCtr;
class PoolManagersCtr;
class StageManager;
class AlliesCtr;

namespace scene {

struct StageLayout;

struct BattleScene {
    MainGamesCtr* controller = nullptr;
    PlayerCtr* hero = nullptr;
    PoolManagersCtr* pools = nullptr;
    engine::GameObject* camera = nullptr;
};

/// Builds what the battle needs under `parent` (the pool manager and the camera only
/// when the scene has none yet) and plugs the character templates into the pools.
/// Call MainGamesCtr::Ini() afterwards (the game controller does at start).
BattleScene BuildBattleScene(engine::GameObject* parent = nullptr);

/// One stage's objects (hidden) and its manager, from its layout.
std::unique_ptr<StageManager> BuildStage(const StageLayout& layout, int index, engine::GameObject* parent);

/// A new army unit or enemy object, as the pools make them.
engine::GameObject* MakeAlly(ArmyType type, engine::GameObject* parent);
engine::GameObject* MakeEnemy(EnemiesType type, engine::GameObject* parent);
engine::GameObject* MakeHero(engine::GameObject* parent);

/// Recruits `count` units of `type` at the spawn point of their group on the running
/// stage, free, through the recruit popup's placing (tests, benchmarks).
void RecruitUnits(ArmyType type, int count);

/// A battle started straight after loading (the game has no home screen yet).
struct BattleStart {
    int stage = 1;        ///< 1 to 5
    bool trial = false;   ///< a developer's trial: the stage's usual profile, nothing saved
    int heroLevel = -1;   ///< trial: the hero's level (-1: what the stage asks for)
    int armyLevel = -1;   ///< trial: the army's level (-1: what the stage asks for)
};

/// A battle needs stage tables: without a saved or downloaded configuration the game
/// plays on the default one shipped with it (nothing to do when the tables are there).
void EnsureStageTables();

/// Chooses the stage and starts the battle;
/// with --auto-recruit (GCtr::autoRecruit) the battle coins buy the army in the stage's
/// usual order. A trial first puts the
/// stage's usual player profile in memory and holds every save, so the player's own
/// progress is neither used nor touched.
bool StartBattle(const BattleStart& start);

/// The new player's first battle goes on as if its tutorial were done at once: the
/// stage bar and the buttons show and the first wave starts (with --auto-recruit the
/// coins buy the army).
/// The game plays it so with --skip-tutorials, where no guide runs.
void FirstBattleWithoutTutorial();

}  // namespace scene
