/*
 * Builds the quiet battle on the projectile world and gives tests shortcuts to records, targets
 * and pool counts; the base SetUp has to run before the countdown is stopped.
 */
#include "enemy_fixture.h"

#include "engine/routine.h"

namespace enemy_testing {

void EnemyWorld::SetUp() {
    ProjectileWorld::SetUp();
    engine::StopRoutine(MainGamesCtr::MapManager()._croCountdown);  // the doors stay shut
    Hero({-40.0f, -40.0f});
}

ConfigDatas::EnemyManagers::Enemys& EnemyWorld::Record(EnemiesType type) {
    // Record indexes sit one below the enum values, so value 1 reads entry 0.
    return *DTCtr::GC.EnemyManager->GetEnemy(static_cast<int>(type) - 1);
}

void EnemyWorld::Aim(EnemiesCtr* enemy, CharCtr* target) {
    enemy->_movementManager->SetTarget(target);
    enemy->_movementManager->_posTargetRandom = {};
}

int EnemyWorld::ActiveCount(PoolObjName name) {
    int n = 0;
    for (engine::GameObject* ob : Made(name)) n += ob->activeSelf() ? 1 : 0;
    return n;
}

}  // namespace enemy_testing
