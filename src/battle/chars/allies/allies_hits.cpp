// The hits of army units at the "atk" moment of their attack clip: the blow of the
// foot soldiers, riders and illusions, and the shots of the archers, crossbowmen,
// mages, ballistas and catapults, which fly as projectiles from a point on the side
// of the target. Army units make no sound of their own when they strike or shoot.

#include <string>

#include "battle/chars/allies_ctr.h"
#include "battle/chars/enemies_ctr.h"
#include "battle/projectiles/projectile_launch.h"
#include "data/effect_records.h"
#include "engine/log.h"

using Kind = ProjectileLaunch::Kind;

namespace {

/// Where a shot leaves from: ahead of the unit towards its target, and up.
struct LaunchOffset {
    float ahead, up;
};
constexpr LaunchOffset kBowLaunch{0.2f, 0.5f};      // archers and crossbowmen
constexpr LaunchOffset kStaffLaunch{0.3f, 0.6f};    // mages
constexpr LaunchOffset kEngineLaunch{0.4f, 0.8f};   // the arms of ballistas and catapults

}  // namespace

void AlliesCtr::SetHitOpponents() {
    if (!IsCanAttack()) return;
    auto* target = dynamic_cast<EnemiesCtr*>(_movementManager->_obTarget.get());
    if (!target) return;
    switch (_type) {
        case ArmyType::Swordman:
        case ArmyType::Horseman:
        case ArmyType::Pikemen:
        case ArmyType::IllusionGareth: SetDamage(*target); break;
        case ArmyType::Archer:
        case ArmyType::Crossbowman: ShootArrow(ArrowType::ArrowCommons, *target); break;
        case ArmyType::Ballista: ShootArrow(ArrowType::ArrowBallista, *target); break;
        case ArmyType::Mage: ShootOrb(*target); break;
        case ArmyType::Catapult: ShootRock(*target); break;
        case ArmyType::None: break;
    }
}

void AlliesCtr::SetDamage(EnemiesCtr& target) {
    if (!target.gameObject().activeInHierarchy() || _movementManager->IsOutRangeAttack()) return;
    target._lifeManager->SetHit(Damage(), &gameObject());
}

void AlliesCtr::ShootArrow(ArrowType arrowType, EnemiesCtr& target) {
    if (arrowType == ArrowType::ArrowBallista) {
        _combatManager->_posArrow = LaunchPoint(kEngineLaunch.ahead, kEngineLaunch.up);
        Launch(static_cast<int>(Kind::Bolt), target, nullptr, 0.0f);
    } else {
        _combatManager->_posArrow = LaunchPoint(kBowLaunch.ahead, kBowLaunch.up);
        Launch(static_cast<int>(Kind::Arrow), target, nullptr, 0.0f);
    }
}

void AlliesCtr::ShootOrb(EnemiesCtr& target) {
    _combatManager->_posArrow = LaunchPoint(kStaffLaunch.ahead, kStaffLaunch.up);
    Launch(static_cast<int>(Kind::Orb), target, _army ? _army->GetEffectSkill() : nullptr, 0.0f);
}

void AlliesCtr::ShootRock(EnemiesCtr& target) {
    _combatManager->_posArrow = LaunchPoint(kEngineLaunch.ahead, kEngineLaunch.up);
    const CatapultPropertys* siege = _army ? _army->GetCatapultProperty() : nullptr;
    Launch(static_cast<int>(Kind::Rock), target, nullptr, siege ? siege->AoeBase : 0.0f);
}

engine::Vec3 AlliesCtr::LaunchPoint(float dx, float dy) const {
    const engine::Vec3 me = transform().position();
    return {me.x + (_skgManager->IsLeftFace() ? dx : -dx), me.y + dy, me.z};
}

void AlliesCtr::Launch(int kind, EnemiesCtr& target, const EffectSlows* slow, float area) {
    if (!target.gameObject().activeInHierarchy()) return;
    if (ProjectileLaunch::Launch(kind, &gameObject(), _combatManager->_posArrow, &target.gameObject(), Damage(), slow,
                                 area))
        return;
    // A scene without this projectile: the shot is lost, and the log says why once.
    engine::LogOnce("allies:no-projectile:" + std::to_string(kind),
                    std::string(EnumNames<ArmyType>::names[static_cast<size_t>(_type)]) + " cannot shoot: no projectile of kind " + std::to_string(kind) +
                        " in the common pool");
}
