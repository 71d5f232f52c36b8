/*
 * Turns an army type into its controller component, and runs illusion units on the allies pool.
 * Once the hooks are installed, the data side can spawn and kill illusions through them.
 */
#include "battle/chars/allies/army_units.h"

#include "battle/pools/pool_managers_ctr.h"
#include "data/data_hooks.h"
#include "engine/game_object.h"

namespace ArmyUnits {

// Each class hands its own type to the AlliesCtr constructor, so a case paired with the wrong
// class would yield a unit of another type.
AlliesCtr* AddController(engine::GameObject& ob, ArmyType type) {
    switch (type) {
        case ArmyType::Swordman: return ob.AddComponent<A_swordsmanCtr>();
        case ArmyType::Archer: return ob.AddComponent<A_archerCtr>();
        case ArmyType::Horseman: return ob.AddComponent<A_horsemanCtr>();
        case ArmyType::Mage: return ob.AddComponent<A_mageCtr>();
        case ArmyType::Crossbowman: return ob.AddComponent<A_crossbowmanCtr>();
        case ArmyType::Pikemen: return ob.AddComponent<A_pikemenCtr>();
        case ArmyType::Ballista: return ob.AddComponent<A_ballistaCtr>();
        case ArmyType::Catapult: return ob.AddComponent<A_catapultCtr>();
        case ArmyType::IllusionGareth: return ob.AddComponent<A_IllusionGarethCtr>();
        case ArmyType::None: break;
    }
    return nullptr;
}

engine::GameObject* SpawnIllusionGareth(engine::Vec3 pos) {
    engine::GameObject* ob = PoolManagersCtr::CallObj(PoolType::Allies, PoolObjName::A_IllusionGareth, pos.xy());
    auto* unit = ob ? ob->GetComponent<AlliesCtr>() : nullptr;
    if (!unit) return nullptr;
    // A pooled object may still carry the state of its last use, so it is loaded before it is
    // handed out.
    unit->SetLoad(pos);
    return ob;
}

void KillIllusionGareth(engine::GameObject* unit) {
    if (!unit) return;
    auto* illusion = unit->GetComponent<AlliesCtr>();
    // The type test leaves an ordinary ally passed here untouched.
    if (illusion && illusion->IsIllusion()) illusion->_lifeManager->SetDead();
}

void InstallIllusionHooks() {
    DataHooks::spawnIllusionGareth = &SpawnIllusionGareth;
    DataHooks::killIllusionGareth = &KillIllusionGareth;
}

}  // namespace ArmyUnits
