/*
 * Starts a quiet battle and gives the tests helpers to place characters in it and to look into the
 * common pool. SetUp builds on the base fixture, edits the configuration before Play, then ties
 * the rally and joystick hooks to RallyState and stick_. Unit relies on Recruit, which picks the
 * new unit out of the registry through LivingUnits.
 */
#include "allies_fixture.h"

#include "battle/chars/hero/rally_state.h"
#include "battle/pools/pool_managers_ctr.h"
#include "data/effect_records.h"

namespace allies_testing {

void AlliesWorld::SetUp() {
    BattleWorld::SetUp();
    // Has to come after the base SetUp, which loads the configuration and sets this to 2, and
    // before Play.
    DTCtr::GC.BattlePage->StageManager->CountToStartWave = 100000;
    SetWaves({{{"Swordman", 1}}});
    Play();
    // The switch is static and outlives a test, so a rally left on by an earlier one is cleared
    // here.
    RallyState::_isRarry = false;
    BattleHooks::isRallyOn = [] { return RallyState::IsRarry(); };
    // Reads stick_ at the time of the call, so a test steers the hero by assigning the member.
    BattleHooks::readJoystick = [this] { return stick_; };
}

EnemiesCtr* AlliesWorld::Enemy(EnemiesType type, engine::Vec2 at, bool stunned) {
    engine::GameObject* ob = scene::MakeEnemy(type, nullptr);
    ob->transform().SetPosition({at, 0.0f});
    auto* enemy = ob->GetComponent<EnemiesCtr>();
    enemy->SetLoad();
    // Static, so the address handed to the stun manager stays valid after this function returns.
    static const EffectStuns longStun{100000.0f};
    if (stunned) enemy->_stunManager->SetStartStun(&longStun);
    return enemy;
}

AlliesCtr* AlliesWorld::Recruit(ArmyType type) {
    scene::RecruitUnits(type, 1);
    // Counts on the registry listing the newest unit last.
    return LivingUnits().back();
}

AlliesCtr* AlliesWorld::Unit(ArmyType type, engine::Vec2 at) {
    AlliesCtr* unit = Recruit(type);
    unit->transform().SetPosition({at, 0.0f});
    return unit;
}

std::vector<engine::GameObject*> AlliesWorld::ActiveCommons(PoolObjName name) {
    std::vector<engine::GameObject*> out;
    if (PoolPs* pool = PoolManagersCtr::ins()->_commons.Find(name))
        for (engine::GameObject* ob : pool->objects())
            if (ob->activeSelf()) out.push_back(ob);
    return out;
}

size_t AlliesWorld::MadeCommons(PoolObjName name) {
    PoolPs* pool = PoolManagersCtr::ins()->_commons.Find(name);
    // Inactive objects count too, so 0 means that none was ever made.
    return pool ? pool->size() : 0;
}

float AlliesWorld::Dist2(const CharCtr& a, engine::Vec3 b) { return CharCtr::SqrDistance(a.transform().position(), b); }

void AlliesWorld::PressRally() { RallyState::BtRally(); }

}  // namespace allies_testing
