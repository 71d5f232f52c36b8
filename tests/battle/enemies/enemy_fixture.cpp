#include "enemy_fixture.h"

#include "battle/pools/pool_managers_ctr.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_output.h"
#include "engine/routine.h"
#include "ui/battle/audio_ctr.h"

namespace enemy_testing {

void EnemyWorld::SetUp() {
    BattleWorld::SetUp();
    engine::GameObject::Create("Audio")->AddComponent<AudioCtr>();
    SetWaves({{{"Swordman", 1}}});
    Play();
    engine::StopRoutine(MainGamesCtr::MapManager()._croCountdown);  // the doors stay shut
    Freeze();
    Hero({-40.0f, -40.0f});
    ClearSounds();
}

EnemiesCtr* EnemyWorld::Enemy(EnemiesType type, engine::Vec2 at) {
    engine::GameObject* ob = scene::MakeEnemy(type, nullptr);
    ob->transform().SetPosition({at, 0.0f});
    auto* enemy = ob->GetComponent<EnemiesCtr>();
    enemy->SetLoad();
    return enemy;
}

AlliesCtr* EnemyWorld::Unit(ArmyType type, engine::Vec2 at) {
    scene::RecruitUnits(type, 1);
    AlliesCtr* unit = LivingUnits().back();
    unit->transform().SetPosition({at, 0.0f});
    return unit;
}

PlayerCtr* EnemyWorld::Hero(engine::Vec2 at) {
    scene_.hero->transform().SetPosition({at, 0.0f});
    return scene_.hero;
}

ConfigDatas::EnemyManagers::Enemys& EnemyWorld::Record(EnemiesType type) {
    return *DTCtr::GC.EnemyManager->GetEnemy(static_cast<int>(type) - 1);
}

void EnemyWorld::Aim(EnemiesCtr* enemy, CharCtr* target) {
    enemy->_movementManager->SetTarget(target);
    enemy->_movementManager->_posTargetRandom = {};
}

std::vector<std::string> EnemyWorld::Sounds() {
    std::vector<std::string> clips;
    for (const engine::AudioPlay& p : engine::Audio::recorder()->plays()) clips.push_back(p.clip);
    return clips;
}

void EnemyWorld::ClearSounds() { engine::Audio::recorder()->ClearPlays(); }

int EnemyWorld::ActiveCount(PoolObjName name) {
    PoolPs* pool = PoolManagersCtr::ins()->_commons.Find(name);
    int n = 0;
    if (pool)
        for (engine::GameObject* ob : pool->objects()) n += ob->activeSelf() ? 1 : 0;
    return n;
}

}  // namespace enemy_testing
