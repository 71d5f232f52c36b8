/*
 * Builds a battle that is started, frozen and silent, then lets a test place fighters, launch one
 * shot and read back the clips that were played. SetUp must run before the helpers, which use the
 * hero, the pools and the audio recorder of that world. Shoot launches through ProjectileLaunch,
 * which hands back no object here, so it searches the list from Made for the one now flying.
 * Sounds and ClearSounds share the single recorder held by engine::Audio.
 */
#include "projectile_fixture.h"

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_output.h"
#include "ui/battle/audio_ctr.h"

namespace projectile_testing {

void ProjectileWorld::SetUp() {
    BattleWorld::SetUp();
    engine::GameObject::Create("Audio")->AddComponent<AudioCtr>();
    SetWaves({{{"Swordman", 1}}});
    Play();
    Freeze();
    // Comes last, so clips played while the battle starts do not turn up in a test's Sounds.
    ClearSounds();
}

EnemiesCtr* ProjectileWorld::Enemy(EnemiesType type, engine::Vec2 at) {
    engine::GameObject* ob = scene::MakeEnemy(type, nullptr);
    ob->transform().SetPosition({at, 0.0f});
    auto* enemy = ob->GetComponent<EnemiesCtr>();
    enemy->SetLoad();
    return enemy;
}

AlliesCtr* ProjectileWorld::Unit(ArmyType type, engine::Vec2 at) {
    scene::RecruitUnits(type, 1);
    // The new unit is taken from the end of LivingUnits, so this relies on that list keeping the
    // newest unit last.
    AlliesCtr* unit = LivingUnits().back();
    unit->transform().SetPosition({at, 0.0f});
    return unit;
}

PlayerCtr* ProjectileWorld::Hero(engine::Vec2 at) {
    scene_.hero->transform().SetPosition({at, 0.0f});
    return scene_.hero;
}

engine::GameObject* ProjectileWorld::Shoot(Kind kind, engine::GameObject* shooter, engine::Vec2 from,
                                           engine::GameObject* target, float damage, const EffectSlows* slow,
                                           float area) {
    PoolObjName name{};
    // A kind without a pool name gives nullptr before anything is launched.
    if (!ProjectileLaunch::PoolNameOf(static_cast<int>(kind), name)) return nullptr;
    if (!ProjectileLaunch::Launch(static_cast<int>(kind), shooter, {from, 0.0f}, target, damage, slow, area))
        return nullptr;
    // The pool hands out its earliest free object: find the one now active at the launch point.
    for (engine::GameObject* ob : Made(name))
        if (ob->activeSelf() && (ob->transform().position().xy() - from).SqrMagnitude() < 1e-10f) return ob;
    // Reached when no active object lies within 0.00001 of `from`; the loop compares the squared
    // length, hence 1e-10.
    return nullptr;
}

std::vector<engine::GameObject*> ProjectileWorld::Made(PoolObjName name) {
    PoolPs* pool = PoolManagersCtr::ins()->_commons.Find(name);
    // The list is returned by value, and a name the common pool does not have gives an empty one.
    return pool ? pool->objects() : std::vector<engine::GameObject*>{};
}

std::vector<std::string> ProjectileWorld::Sounds() {
    std::vector<std::string> clips;
    for (const engine::AudioPlay& p : engine::Audio::recorder()->plays()) clips.push_back(p.clip);
    return clips;
}

void ProjectileWorld::ClearSounds() { engine::Audio::recorder()->ClearPlays(); }

}  // namespace projectile_testing
