// Army units: claims, turning on a shooter, the blows and shots of every type with
// their launch points, the rally, death and Gareth's illusions.

#include <cmath>

#include "allies_fixture.h"
#include "battle/chars/allies/army_units.h"
#include "battle/pools/pool_managers_ctr.h"
#include "battle/projectiles/orb_commons_ctr.h"
#include "battle/projectiles/projectile_launch.h"
#include "battle/projectiles/rock_catapult_ctr.h"
#include "engine/navigation/nav_agent.h"

namespace allies_testing {
namespace {

using Kind = ProjectileLaunch::Kind;

class Allies : public AlliesWorld {};

TEST_F(Allies, ThreeUnitsShareOneEnemyAndTheFirstToLetGoClearsTheClaim) {
    // Nobody looks for a target unasked, so the order of the claims is the order of the FindTarget
    // calls below.
    Freeze();
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {0.0f, 2.0f});
    AlliesCtr* a = Unit(ArmyType::Swordman, {-1.0f, 0.0f});
    AlliesCtr* b = Unit(ArmyType::Archer, {0.0f, 0.0f});
    AlliesCtr* c = Unit(ArmyType::Pikemen, {1.0f, 0.0f});
    // With a single enemy on the field, the claim made by the first unit does not keep the other
    // two from choosing it as well.
    for (AlliesCtr* u : {a, b, c}) u->FindTarget();
    for (AlliesCtr* u : {a, b, c}) EXPECT_EQ(u->_movementManager->_obTarget.get(), enemy);
    EXPECT_TRUE(enemy->_lifeManager->GetIsTick());
    // Units a and c still target the enemy, yet the release by b alone clears the flag.
    b->_movementManager->SetResetTarget();
    EXPECT_FALSE(enemy->_lifeManager->GetIsTick()) << "one flag, not a count";

    // A tie goes to the enemy that registered first; a claimed one is passed over.
    EnemiesCtr* left = Enemy(EnemiesType::Swordman, {-1.0f, -3.0f});
    // Left and right are both 1 away from the point (0, -3) where d and e stand. The first enemy
    // is free again, but at a distance of 5 it does not compete. So d takes left, and e, finding
    // left claimed, takes right.
    EnemiesCtr* right = Enemy(EnemiesType::Swordman, {1.0f, -3.0f});
    AlliesCtr* d = Unit(ArmyType::Swordman, {0.0f, -3.0f});
    AlliesCtr* e = Unit(ArmyType::Swordman, {0.0f, -3.0f});
    d->FindTarget();
    e->FindTarget();
    EXPECT_EQ(d->_movementManager->_obTarget.get(), left);
    EXPECT_EQ(e->_movementManager->_obTarget.get(), right);
}

// A unit fighting an enemy in range is shot (arrow) or struck (blow) by another enemy.
// Standing, it keeps its fight; once it walks again it turns on a shooter, never on a
// striker.
TEST_F(Allies, AShotUnitTurnsOnTheShooterWhenItNextWalksAndAStruckOneDoesNot) {
    struct Case {
        const char* name;
        bool arrow;
    };
    // Both cases are played in the same world at the same places, so each pass has to clear the
    // field at its end.
    for (const Case c : {Case{"arrow", true}, Case{"blow", false}}) {
        SCOPED_TRACE(c.name);
        EnemiesCtr* foe = Enemy(EnemiesType::Swordman2, {-2.0f, 1.0f});
        // The huge health keeps the fight going for the whole case; a death on either side would
        // change targets for another reason.
        foe->_lifeManager->_hpMax = foe->_lifeManager->_hp = 1e6f;
        AlliesCtr* unit = Unit(ArmyType::Swordman, {-2.0f, 0.6f});
        unit->_lifeManager->_hpMax = unit->_lifeManager->_hp = 1e6f;
        // The unit must be in the middle of a fight before the second enemy interferes, otherwise
        // the "no switch" check below would have nothing to show.
        ASSERT_TRUE(RunUntil([&] { return unit->_combatManager->_isAttack; }, 5.0));
        ASSERT_EQ(unit->_movementManager->_obTarget.get(), foe);

        EnemiesCtr* other = nullptr;
        if (c.arrow) {
            // Enemy stuns by default, so this archer never shoots by itself; the arrow is launched
            // by hand in its name, with its game object as the shooter.
            other = Enemy(EnemiesType::Archer, {2.0f, 1.0f});
            ASSERT_TRUE(ProjectileLaunch::Launch(static_cast<int>(Kind::Arrow), &other->gameObject(),
                                                 other->transform().position(), &unit->gameObject(), 1.0f, nullptr,
                                                 0.0f));
            ASSERT_TRUE(RunUntil([&] { return unit->_lifeManager->_obAttack.get() != nullptr; }, 4.0))
                << "the arrow lands and names its shooter";
        } else {
            // Stands 0.3 to the left of the unit's starting place. Being stunned it won't strike
            // by itself, so the target is set and SetHitOpponents is called directly, which lands
            // the blow without the animation.
            other = Enemy(EnemiesType::Swordman, {-2.3f, 0.6f});
            other->_movementManager->SetTarget(unit);
            const float hp = unit->_lifeManager->_hp;
            other->SetHitOpponents();
            ASSERT_LT(unit->_lifeManager->_hp, hp) << "the blow lands";
        }
        Seconds(1.0);
        EXPECT_EQ(unit->_movementManager->_obTarget.get(), foe) << "no switch while it fights in range";

        // The unit stood near y = 0.6, so the foe is now about 2.9 away.
        foe->transform().SetPosition({-2.0f, 3.5f, 0.0f});  // out of reach: the unit has to walk
        Seconds(1.2);  // the blow under way ends, the unit stands its 0.2 s, then walks
        EXPECT_TRUE(unit->_movementManager->_isMove);
        // After an arrow the walking unit goes for the archer; after a blow it follows its old
        // foe.
        EXPECT_EQ(unit->_movementManager->_obTarget.get(), c.arrow ? other : foe);
        // The claim has to follow the target: with the arrow the archer is claimed and the foe is
        // free, with the blow it is the other way round.
        EXPECT_EQ(other->_lifeManager->GetIsTick(), c.arrow);
        EXPECT_EQ(foe->_lifeManager->GetIsTick(), !c.arrow) << "the old claim is released on a switch";
        // The damage of 1e9 exceeds the 1e6 health given above. Survivors would offer extra
        // targets to the next case.
        for (CharCtr* ch : {static_cast<CharCtr*>(foe), static_cast<CharCtr*>(other), static_cast<CharCtr*>(unit)})
            ch->_lifeManager->SetHit(1e9f);
    }
}

// The blow needs the target in range at the "atk" moment and names the unit as the
// attacker; each shot leaves from its own point on the target's side and carries the
// unit's damage, and the mage's orb its slow, the catapult's rock its area.
TEST_F(Allies, EachTypeStrikesOrShootsFromItsLaunchPoint) {
    // While the battle is frozen a unit doesn't attack by itself, so every shot and blow below
    // comes from a direct SetHitOpponents call.
    Freeze();
    struct Shot {
        ArmyType type;
        PoolObjName projectile;
        float dx, dy;
    };
    for (const Shot s : {Shot{ArmyType::Archer, PoolObjName::C_ArrowCommon, 0.2f, 0.5f},
                         Shot{ArmyType::Crossbowman, PoolObjName::C_ArrowCommon, 0.2f, 0.5f},
                         Shot{ArmyType::Ballista, PoolObjName::C_ArrowBallista, 0.4f, 0.8f},
                         Shot{ArmyType::Mage, PoolObjName::C_OrbCommon, 0.3f, 0.6f},
                         Shot{ArmyType::Catapult, PoolObjName::C_RockCatapult, 0.4f, 0.8f}}) {
        // The horizontal offset mirrors with the side of the target and the height does not: an
        // archer at the origin shoots from (0.2, 0.5) at an enemy on the right and from (-0.2,
        // 0.5) at one on the left.
        for (const float side : {1.0f, -1.0f}) {
            SCOPED_TRACE(std::string(EnumNames<ArmyType>::names[static_cast<size_t>(s.type)]) + " side " +
                         std::to_string(side));
            // The unit stands at the origin, so its launch offset and the world position of the
            // shot are the same numbers.
            AlliesCtr* unit = Unit(s.type, {0.0f, 0.0f});
            EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {3.0f * side, 1.0f});
            unit->_movementManager->SetTarget(enemy);
            // Taken before the shot, so the size check below proves that one call launches exactly
            // one projectile.
            const size_t before = ActiveCommons(s.projectile).size();
            unit->SetHitOpponents();
            const engine::Vec3 from = unit->_combatManager->_posArrow;
            EXPECT_FLOAT_EQ(from.x, s.dx * side);
            EXPECT_FLOAT_EQ(from.y, s.dy);
            const auto flying = ActiveCommons(s.projectile);
            ASSERT_EQ(flying.size(), before + 1);
            engine::GameObject* shot = flying.back();
            EXPECT_FLOAT_EQ(shot->transform().position().x, from.x);
            if (auto* orb = shot->GetComponent<Orb_CommonsCtr>()) {
                EXPECT_EQ(orb->_dmg, unit->Damage());
                ASSERT_TRUE(orb->_effectSlow.has_value()) << "the mage's orb slows";
                EXPECT_EQ(orb->_effectSlow->SlowBase, unit->_army->GetEffectSkill()->SlowBase);
            } else if (auto* arc = shot->GetComponent<ProjectileCtr>()) {
                EXPECT_EQ(arc->_dmg, unit->Damage());
                EXPECT_EQ(arc->_shooter.get(), &unit->gameObject());
                // Arrows and rocks share the ProjectileCtr checks above; the cast picks out the
                // rock, which also carries the area.
                if (auto* rock = dynamic_cast<Rock_CatapultCtr*>(arc)) {
                    EXPECT_EQ(rock->_aoe, unit->_army->GetCatapultProperty()->AoeBase);
                }
            } else {
                ADD_FAILURE() << "not a projectile";
            }
            // Hides the shot so that the next pass finds only its own among the active ones, even
            // when the pool hands out the same object again. The archer and the crossbowman share
            // one projectile kind.
            shot->SetActive(false);
            unit->_lifeManager->SetHit(1e9f);
            enemy->_lifeManager->SetHit(1e9f);
        }
    }

    for (const ArmyType type : {ArmyType::Swordman, ArmyType::Horseman, ArmyType::Pikemen}) {
        SCOPED_TRACE(EnumNames<ArmyType>::names[static_cast<size_t>(type)]);
        AlliesCtr* unit = Unit(type, {0.0f, 0.0f});
        // At 0.3 the enemy is within reach of all three types; the later move to 3.0 takes it out
        // of reach while it remains the target.
        EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {0.3f, 0.0f});
        Enemy(EnemiesType::Swordman, {5.0f, 0.0f});  // so that the wave goes on
        unit->_movementManager->SetTarget(enemy);
        const float hp = enemy->_lifeManager->_hp;
        unit->SetHitOpponents();
        EXPECT_FLOAT_EQ(enemy->_lifeManager->_hp, hp - unit->Damage());
        EXPECT_EQ(enemy->_lifeManager->_obAttack.get(), &unit->gameObject()) << "the blow names the unit";
        enemy->transform().SetPosition({3.0f, 0.0f, 0.0f});
        // The second call finds the same target out of range, so the health must still be down by
        // one blow and not by two.
        unit->SetHitOpponents();
        EXPECT_FLOAT_EQ(enemy->_lifeManager->_hp, hp - unit->Damage()) << "out of range at the atk moment";
        unit->_lifeManager->SetHit(1e9f);
    }
}

// In a running battle each type walks up to a standing enemy and wears it down: the
// clips' "atk" moments, ranges and projectiles all work together.
TEST_F(Allies, EveryTypeWearsDownAStandingEnemy) {
    // Starts at 1, so the enum value 0 is skipped, and runs up to and including Catapult.
    for (int t = 1; t <= static_cast<int>(ArmyType::Catapult); ++t) {
        const auto type = static_cast<ArmyType>(t);
        SCOPED_TRACE(EnumNames<ArmyType>::names[static_cast<size_t>(t)]);
        EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {0.0f, 1.5f});
        // Large enough to outlast any unit here, yet small enough for a float to show the loss:
        // near 1e6 neighbouring floats are 0.0625 apart.
        enemy->_lifeManager->_hpMax = enemy->_lifeManager->_hp = 1e6f;
        AlliesCtr* unit = Recruit(type);
        const float dmg = unit->Damage();
        ASSERT_GT(dmg, 0.0f);
        // Asking for two hits makes the unit go through a cooldown and a second attack, which one
        // lucky hit would not prove. The loss is measured against the damage read before the
        // fight.
        EXPECT_TRUE(RunUntil([&] { return enemy->_lifeManager->_hp <= 1e6f - 2.0f * dmg; }, 20.0))
            << "two hits within 20 s; hp lost " << 1e6f - enemy->_lifeManager->_hp;
        // Clears both sides, so that the next type meets its own enemy at full health and gets no
        // help from this unit.
        unit->_lifeManager->SetHit(1e9f);
        enemy->_lifeManager->SetHit(1e9f);
    }
}

// The rock hurts an area, so a throw at a dead target would still show on a neighbour. The test
// kills the target between the start of the attack and its "atk" moment, then looks for a rock and
// for damage beside it.
TEST_F(Allies, ACatapultWhoseTargetDiesDuringItsAnimationThrowsNothing) {
    EnemiesCtr* target = Enemy(EnemiesType::Swordman, {0.0f, 1.0f});
    EnemiesCtr* beside = Enemy(EnemiesType::Swordman, {0.4f, 1.0f});  // inside the rock's area
    AlliesCtr* catapult = Unit(ArmyType::Catapult, {0.0f, -2.0f});
    // Cuts the wait before the first attack, so that it starts well within the 3 s allowed.
    catapult->_combatManager->_timeDelayToAtk = 0.05f;
    ASSERT_TRUE(RunUntil([&] { return catapult->_combatManager->_isAttack; }, 3.0));
    // From (0, -2) the target is 3.0 away and the neighbour about 3.03, so the nearer one is
    // chosen. The test depends on this, as it kills that one.
    ASSERT_EQ(catapult->_movementManager->_obTarget.get(), target);
    Frames(2);  // the animation is under way, its "atk" still ahead
    target->_lifeManager->SetHit(1e9f);
    // The neighbour's health is read after the kill and before the rest of the animation runs.
    const float hp = beside->_lifeManager->_hp;
    Seconds(1.5);
    EXPECT_TRUE(ActiveCommons(PoolObjName::C_RockCatapult).empty());
    // The check on active rocks would miss one that had flown and gone back to the pool; the
    // number of rocks ever made does not.
    EXPECT_EQ(MadeCommons(PoolObjName::C_RockCatapult), 0u) << "no rock ever left";
    EXPECT_EQ(beside->_lifeManager->_hp, hp);
    EXPECT_EQ(catapult->_skgManager->CurrentAnim(), "idle");
}

TEST_F(Allies, WithTheRallyOnANewUnitGathersAtTheHeroBeforeItFights) {
    PlayerCtr* hero = scene_.hero;
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {-1.6f, -2.0f});  // beside spawn point 0
    // The rally is on before the unit is recruited, so the unit starts out with a gathering point
    // to reach.
    PressRally();
    AlliesCtr* unit = Recruit(ArmyType::Swordman);
    // The random target is used as an offset whose length must lie between 0.3 and 0.7; the 1e-4
    // allows for float rounding.
    const float radius = std::sqrt(unit->_rallyManager->_posTargetRandom.SqrMagnitude());
    EXPECT_GE(radius, 0.3f - 1e-4f);
    EXPECT_LE(radius, 0.7f + 1e-4f);
    bool choseOnTheWay = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Arrival is tested first, so a target chosen once the unit has arrived does not count
            // as chosen on the way.
            if (unit->_rallyManager->_isGoToPosRallyFinish) return true;
            choseOnTheWay |= unit->_movementManager->_obTarget.get() != nullptr;
            return false;
        },
        6.0));
    EXPECT_FALSE(choseOnTheWay) << "no target chosen on the way";
    // Dist2 is squared, so the limit is squared too: 1.7 * 1.7 = 2.89. The 0.7 is the largest
    // rally offset and the 1.0 is slack for where the unit stops.
    EXPECT_LT(Dist2(*unit, hero->transform().position()), std::pow(1.0f + 0.7f, 2.0f)) << "gathered at the hero";
    // Arrived, it fights from there: it picks the enemy and strikes it.
    const float hp = enemy->_lifeManager->_hp;
    EXPECT_TRUE(RunUntil([&] { return enemy->_lifeManager->_hp < hp; }, 8.0));

    // The same object recruited again remembers it had arrived and fights at once.
    unit->_lifeManager->SetHit(1e9f);
    // The hero hasn't moved since the unit arrived, so its arrival flag, kept through the pool,
    // still holds and the unit may pick a target straight away.
    AlliesCtr* again = Recruit(ArmyType::Swordman);
    ASSERT_EQ(again, unit) << "the pool reuses the unit";
    Seconds(0.3);
    EXPECT_EQ(again->_movementManager->_obTarget.get(), enemy);

    // The hero walks: it heads for a new rally point and stops fighting.
    stick_ = {1.0f, 0.0f};
    // Twelve frames of walking are enough to cancel the arrival. The stick is then released, so
    // the hero stands and the unit can catch up.
    Seconds(0.2);
    stick_ = {};
    EXPECT_FALSE(again->_rallyManager->_isGoToPosRallyFinish);
    EXPECT_TRUE(RunUntil([&] { return again->_rallyManager->_isGoToPosRallyFinish; }, 6.0));
}

TEST_F(Allies, SwitchingTheRallyOffMakesEveryUnitStandThenResumeItsFight) {
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {1.6f, -1.0f});
    enemy->_lifeManager->_hpMax = enemy->_lifeManager->_hp = 1e6f;
    AlliesCtr* fighter = Recruit(ArmyType::Swordman);
    // The fighter has to be attacking when the rally comes on, so that the switch has a fight to
    // interrupt.
    ASSERT_TRUE(RunUntil([&] { return fighter->_combatManager->_isAttack; }, 6.0));
    PressRally();
    AlliesCtr* walker = Recruit(ArmyType::Archer);  // on its way to the hero
    Seconds(0.5);
    // The walker must still be on the move, or finding it stopped after the next press would prove
    // nothing.
    ASSERT_FALSE(walker->_rallyManager->_isGoToPosRallyFinish);
    ASSERT_FALSE(walker->_agent->isStopped());

    // The second press turns the rally off. No frame runs before the checks, so the press itself
    // has to stop the units, end the attack and reset the cooldown.
    PressRally();
    for (AlliesCtr* u : {fighter, walker}) {
        EXPECT_TRUE(u->_agent->isStopped());
        EXPECT_FALSE(u->_combatManager->_isAttack);
        EXPECT_EQ(u->_combatManager->_timeDelayToAtk, u->AttackCooldown(0.0f)) << "a full cooldown";
        EXPECT_EQ(u->_skgManager->CurrentAnim(), "idle");
    }
    // Read after the switch, so damage dealt earlier by the fighter does not count towards the two
    // hits awaited.
    const float hp = enemy->_lifeManager->_hp;
    EXPECT_TRUE(RunUntil([&] { return enemy->_lifeManager->_hp <= hp - fighter->Damage() - walker->Damage(); }, 10.0))
        << "both fight again";
    EXPECT_EQ(walker->_movementManager->_obTarget.get(), enemy);
}

TEST_F(Allies, ADeadUnitLeavesTheRegistryWithItsDeathEffectAndReleasesItsClaim) {
    Freeze();
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {0.0f, 2.0f});
    AlliesCtr* unit = Unit(ArmyType::Horseman, {0.5f, -1.0f});
    Unit(ArmyType::Swordman, {-1.0f, -1.0f});
    // The unit claims the enemy here, so that there is a claim to release when it dies.
    unit->FindTarget();
    ASSERT_TRUE(enemy->_lifeManager->GetIsTick());
    const size_t units = Chars()._alliesLifes.size();
    // All that follows is checked without running a frame: leaving the registry, releasing the
    // claim and placing the effect happen inside this call.
    unit->_lifeManager->SetHit(1e9f);
    EXPECT_FALSE(unit->gameObject().activeSelf());
    EXPECT_FALSE(enemy->_lifeManager->GetIsTick());
    EXPECT_EQ(Chars()._alliesLifes.size(), units - 1);
    const auto fx = ActiveCommons(PoolObjName::C_FxDie);
    ASSERT_EQ(fx.size(), 1u);
    // The effect must appear where the unit fell, at x = 0.5, and at normal scale.
    EXPECT_FLOAT_EQ(fx[0]->transform().position().x, 0.5f);
    EXPECT_FLOAT_EQ(fx[0]->transform().localScale().x, 1.0f);
}

TEST_F(Allies, GarethsIllusionsComeFromThePoolFightUnseenAndVanishWithoutATrace) {
    auto& skill = DTCtr::GD.KnightPage._charFromSkillManager();
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {0.0f, 1.0f});
    enemy->_lifeManager->_hpMax = enemy->_lifeManager->_hp = 1e6f;
    // The registry size before the illusions exist; it is compared again once they are out and
    // once they are gone.
    const size_t registered = Chars()._alliesLifes.size();
    const engine::Vec3 at = scene_.hero->transform().position();
    // With false the call places the illusions around the given point; with true, further down, it
    // calls them back and the point is empty.
    skill.SetCreateIllusionGareths(false, at);
    ASSERT_EQ(skill.illusionsOnField().size(), 4u);
    for (engine::GameObject* ob : skill.illusionsOnField()) {
        auto* illusion = ob->GetComponent<A_IllusionGarethCtr>();
        ASSERT_NE(illusion, nullptr);
        EXPECT_TRUE(illusion->_lifeManager->IsActive());
        EXPECT_EQ(illusion->_lifeManager->_hpMax, skill._illusionGareth().Health.GetValue());
        // Both sides are squared: at most 0.7 from the point, or 0.49, plus a rounding allowance.
        EXPECT_LE(Dist2(*illusion, at), 0.7f * 0.7f + 1e-4f) << "scattered around the spawn point";
    }
    EXPECT_EQ(Chars()._alliesLifes.size(), registered) << "illusions never register";

    const float hp = enemy->_lifeManager->_hp;
    EXPECT_TRUE(RunUntil([&] { return enemy->_lifeManager->_hp < hp; }, 6.0)) << "they fight";

    // The pointer stays usable after the fall, because a fallen illusion is switched off and
    // remains an object of its pool.
    engine::GameObject* fallen = skill.illusionsOnField()[0];
    fallen->GetComponent<AlliesCtr>()->_lifeManager->SetHit(1e9f);  // one falls in the fight
    EXPECT_FALSE(fallen->activeSelf());
    skill.SetCreateIllusionGareths(true, {});
    EXPECT_TRUE(skill.illusionsOnField().empty());
    // The list of illusions on the field is empty by now, so the pool itself is searched for any
    // still active, the fallen one included.
    for (engine::GameObject* ob : PoolManagersCtr::ins()->_allies.Find(PoolObjName::A_IllusionGareth)->objects())
        EXPECT_FALSE(ob->activeSelf());
    EXPECT_TRUE(ActiveCommons(PoolObjName::C_FxDie).empty()) << "no death effect";
    EXPECT_EQ(Chars()._alliesLifes.size(), registered);
    // Neither the fall of an illusion nor the recall of the rest may count as a defeat.
    EXPECT_TRUE(endScreens_.empty());
}

}  // namespace
}  // namespace allies_testing
