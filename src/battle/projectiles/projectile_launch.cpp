/*
 * Turns a shot request into a flying projectile: the kind number picks a pool name, the pool
 * supplies an object at the launch point, and the controller found on it is loaded with the shot.
 * Install puts Launch into the battle hook, which is how shooting units reach it. Orbs take their
 * own path because their controller is loaded with a slow and a picture number.
 */
#include "battle/projectiles/projectile_launch.h"

#include "battle/battle_hooks.h"
#include "battle/pools/pool_managers_ctr.h"
#include "battle/projectiles/arrow_ballista_ctr.h"
#include "battle/projectiles/arrow_chase_commons_ctr.h"
#include "battle/projectiles/orb_commons_ctr.h"
#include "battle/projectiles/projectile_delivery.h"
#include "battle/projectiles/rock_catapult_ctr.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace ProjectileLaunch {
namespace {

constexpr int kMagesOrb = 0;
constexpr int kHerosOrb = 1;

/// Puts back an object that turned out not to be a projectile, and says so once.
bool NotAProjectile(engine::GameObject* ob, PoolObjName name) {
    // The object has already been taken from the pool, so it must be switched off here or it would
    // stay in the scene with nothing driving it.
    ob->SetActive(false);
    engine::LogOnce(std::string("projectile:") + std::string(ToString(name)),
                    std::string("the pool's ") + std::string(ToString(name)) +
                        " is not a projectile; the shot lands at once");
    return false;
}

}  // namespace

// Kind has a fixed underlying type, so casting any int is well defined; a value such as 7 matches
// no case, falls out of the switch and leaves out untouched.
bool PoolNameOf(int kind, PoolObjName& out) {
    switch (static_cast<Kind>(kind)) {
        case Kind::Arrow: out = PoolObjName::C_ArrowCommon; return true;
        case Kind::HomingArrow: out = PoolObjName::C_ArrowChaseCommon; return true;
        case Kind::Bolt: out = PoolObjName::C_ArrowBallista; return true;
        case Kind::Orb: out = PoolObjName::C_OrbCommon; return true;
        case Kind::Rock: out = PoolObjName::C_RockCatapult; return true;
    }
    return false;
}

bool Launch(int kind, engine::GameObject* shooter, engine::Vec3 from, engine::GameObject* target, float damage,
            const EffectSlows* slow, float area) {
    PoolObjName name{};
    // Checked before the pool is asked, so a refused shot takes no object out of it.
    if (!target || !PoolNameOf(kind, name)) return false;
    engine::GameObject* ob = PoolManagersCtr::CallObj(PoolType::Common, name, from.xy());
    if (!ob) return false;

    if (static_cast<Kind>(kind) == Kind::Orb) {
        auto* orb = ob->GetComponent<Orb_CommonsCtr>();
        if (!orb) return NotAProjectile(ob, name);
        // A null shooter counts as not the hero: its orb gets the mages' picture and keeps the
        // slow.
        const bool hero = shooter && ProjectileDelivery::HasTag(*shooter, "Player");
        orb->SetLoad(damage, shooter, target, hero ? nullptr : slow, hero ? kHerosOrb : kMagesOrb);
        return true;
    }
    auto* arc = ob->GetComponent<ProjectileCtr>();
    if (!arc) return NotAProjectile(ob, name);
    // The overload with the area belongs to the rock's class alone, so the concrete type is needed
    // to reach it; the other arc kinds go through the virtual three-argument SetLoad.
    if (auto* rock = dynamic_cast<Rock_CatapultCtr*>(arc)) rock->SetLoad(shooter, damage, target, area);
    else arc->SetLoad(shooter, damage, target);
    return true;
}

void Install() { BattleHooks::launchProjectile = &Launch; }

}  // namespace ProjectileLaunch
