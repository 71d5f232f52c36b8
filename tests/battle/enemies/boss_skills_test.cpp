// The bosses' skills: Boss2's stun around it, Boss3's boosted blow, Boss4's frenzy and
// the attack-speed buff its kind shares.

#include <cmath>

#include "battle/chars/enemies/boss2.h"
#include "battle/chars/enemies/boss4.h"
#include "enemy_fixture.h"

namespace enemy_testing {
namespace {

using BossSkills = EnemyWorld;

const EffectStuns kStand{100.0f};  ///< long enough to keep someone still for a test

/// Plays one attack of `boss` up to its "atk" moment, as the animation would.
void Strike(EnemiesCtr* boss) {
    // No frame passes between these calls, so the blow lands at once and the boss is free to
    // attack again when the helper returns. The order matters: CallAttack chooses between skill
    // and plain attack, and the hit then acts on that choice.
    boss->CallAttack();
    boss->SetHitOpponents();
    boss->_combatManager->SetOffAttack();
}

// One strike must do two things: stun everyone on the player's side within the radius, and hurt
// the target aimed at.
TEST_F(BossSkills, Boss2AtChance100StunsTheHeroAndEveryUnitInRangeButNoEnemy) {
    auto& rec = Record(EnemiesType::Boss2);
    rec.SkillOfBoss2->Chance = 100.0f;
    const float r = rec.AttackRangedBase;  // the stun radius, a plain distance
    EnemiesCtr* boss = Enemy(EnemiesType::Boss2, {0.0f, 0.0f});
    // Places are fractions of the radius, so the test holds for whatever range the record has.
    // Hero, near and edge lie at 0.9, 0.5 and 0.95 of it, out lies at 1.3, and the other enemy
    // stands well inside to show that being spared is a matter of side, not distance.
    PlayerCtr* hero = Hero({0.0f, -0.9f * r});
    AlliesCtr* near = Unit(ArmyType::Swordman, {0.5f * r, 0.0f});
    AlliesCtr* edge = Unit(ArmyType::Archer, {-0.95f * r, 0.0f});
    AlliesCtr* out = Unit(ArmyType::Swordman, {1.3f * r, 0.0f});
    EnemiesCtr* mate = Enemy(EnemiesType::Swordman, {0.0f, 0.5f * r});
    Frames(1);  // colliders follow their objects
    Aim(boss, near);
    Strike(boss);
    EXPECT_TRUE(hero->_stunManager->_isStun);
    EXPECT_TRUE(near->_stunManager->_isStun);
    EXPECT_TRUE(edge->_stunManager->_isStun);
    EXPECT_FALSE(out->_stunManager->_isStun);
    EXPECT_FALSE(mate->_stunManager->_isStun);
    EXPECT_LT(near->_lifeManager->_hp, near->_lifeManager->_hpMax) << "the blow lands as well";
}

// Thirty attacks give a wrong roll many chances to show. The animation is read between CallAttack
// and the hit because the choice is already made there.
TEST_F(BossSkills, Boss2AtChance0NeverUsesTheSkill) {
    Record(EnemiesType::Boss2).SkillOfBoss2->Chance = 0.0f;
    EnemiesCtr* boss = Enemy(EnemiesType::Boss2, {0.0f, 0.0f});
    AlliesCtr* unit = Unit(ArmyType::Pikemen, {0.3f, 0.0f});
    Frames(1);
    Aim(boss, unit);
    for (int i = 0; i < 30; ++i) {
        boss->CallAttack();
        EXPECT_EQ(boss->_skgManager->CurrentAnim(), "attack");
        boss->SetHitOpponents();
        boss->_combatManager->SetOffAttack();
    }
    EXPECT_FALSE(unit->_stunManager->_isStun);
}

// The unit is already under the 100 s stun when the skill hits it. If the skill's shorter stun
// took over, the unit would be free again 0.2 s after that one's duration.
TEST_F(BossSkills, Boss2ASecondStunKeepsTheRunningOne) {
    auto& rec = Record(EnemiesType::Boss2);
    rec.SkillOfBoss2->Chance = 100.0f;
    EnemiesCtr* boss = Enemy(EnemiesType::Boss2, {0.0f, 0.0f});
    AlliesCtr* unit = Unit(ArmyType::Pikemen, {0.3f, 0.0f});
    Frames(1);
    Aim(boss, unit);
    unit->_stunManager->SetStartStun(&kStand);
    Strike(boss);
    Seconds(rec.SkillOfBoss2->EffectStun->StunDurationBase + 0.2);
    EXPECT_TRUE(unit->_stunManager->_isStun) << "the long stun still runs";
}

// CallAttack sets the boost on the kind's shared Attack record and the hit puts it back to 1,
// whether or not it lands. Without the reset on a miss, the next plain blow would still be
// tripled.
TEST_F(BossSkills, Boss3BoostedBlowDealsItsMultipleAndAMissResetsTheBoost) {
    auto& rec = Record(EnemiesType::Boss3);
    rec.SkillOfBoss3->Chance = 100.0f;
    rec.SkillOfBoss3->DamageBoost = 3.0f;
    EnemiesCtr* boss = Enemy(EnemiesType::Boss3, {0.0f, 0.0f});
    AlliesCtr* unit = Unit(ArmyType::Pikemen, {0.2f, 0.0f});
    // Enough health to survive all the blows, so the measured loss is the damage dealt and not
    // what was left.
    unit->_lifeManager->_hpMax = unit->_lifeManager->_hp = 1e6f;
    Aim(boss, unit);
    // Read before the first CallAttack, while no boost is set; afterwards GetDamage could already
    // include it.
    const float plain = rec.Attack->GetDamage();

    boss->CallAttack();
    EXPECT_EQ(boss->_skgManager->CurrentAnim(), "skill");
    EXPECT_FLOAT_EQ(rec.Attack->damageBoost(), 3.0f);
    float hp = unit->_lifeManager->_hp;
    boss->SetHitOpponents();
    EXPECT_FLOAT_EQ(hp - unit->_lifeManager->_hp, 3.0f * plain);
    EXPECT_FLOAT_EQ(rec.Attack->damageBoost(), 1.0f);
    boss->_combatManager->SetOffAttack();

    // A boosted blow at a target that stepped out of range deals nothing, and the
    // next blow is plain.
    boss->CallAttack();
    unit->transform().SetPosition({20.0f, 0.0f, 0.0f});
    // Read again before the miss. Since the miss takes nothing, the same value still serves as the
    // starting point for the plain blow at the end.
    hp = unit->_lifeManager->_hp;
    boss->SetHitOpponents();
    EXPECT_EQ(unit->_lifeManager->_hp, hp);
    EXPECT_FLOAT_EQ(rec.Attack->damageBoost(), 1.0f);
    boss->_combatManager->SetOffAttack();
    // With no chance of the skill the next attack is surely plain, so any extra damage could only
    // come from a boost left over.
    rec.SkillOfBoss3->Chance = 0.0f;
    unit->transform().SetPosition({0.2f, 0.0f, 0.0f});
    boss->CallAttack();
    EXPECT_EQ(boss->_skgManager->CurrentAnim(), "attack");
    boss->SetHitOpponents();
    EXPECT_FLOAT_EQ(hp - unit->_lifeManager->_hp, plain);
}

// Fixture for the frenzy cycle with short, round times: a wait of 1 s, the frenzy clip of 1.6 s,
// then a buff of 2 s. A boss loaded at 0 therefore rages at 1.0, is buffed from 2.6 to 4.6 and
// rages again at 5.6. The record is changed before any boss is made.
class Boss4Frenzy : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        auto& skill = *Record(EnemiesType::Boss4).SkillOfBoss4;
        skill.Cooldown = 1.0f;
        skill.BuffDuration = 2.0f;
        skill.IncreasedAttackSpeed = 2.0f;
        Enemy(EnemiesType::Swordman, {8.0f, 8.0f});  // keeps the wave going
    }
    // An unchecked cast: pass only a boss made as EnemiesType::Boss4.
    static EnemiesCtr::Boss4& Skill(EnemiesCtr* boss) { return static_cast<EnemiesCtr::Boss4&>(*boss->_property); }
    // The attack speed belongs to the kind's record, not to one boss, so its buff is common to all
    // bosses of this type.
    static const AttackSpeeds& Speed() { return *Record(EnemiesType::Boss4).AttackSpeed; }
    static constexpr float kCazySeconds = 1.6f;  ///< the boss's frenzy clip at speed 1
};

// Looks in at 0.9, 1.1, 2.7, 4.8 and 5.8 s, each 0.1 to 0.2 s to one side of a change in the
// cycle.
TEST_F(Boss4Frenzy, WaitsRagesThenAttacksFasterForAWhile) {
    EnemiesCtr* boss = Enemy(EnemiesType::Boss4, {0.0f, 0.0f});
    const float plainCooldown = boss->AttackCooldown(0.0f);
    Seconds(0.9);
    EXPECT_FALSE(Skill(boss)._isCrazy);
    Seconds(0.2);
    EXPECT_TRUE(Skill(boss)._isCrazy);
    EXPECT_EQ(boss->_skgManager->CurrentAnim(), "cazy");
    EXPECT_TRUE(boss->IsBusy()) << "no walking and no attack during the frenzy";
    Seconds(kCazySeconds);
    EXPECT_FALSE(Skill(boss)._isCrazy);
    EXPECT_TRUE(Skill(boss)._isSkill);
    EXPECT_TRUE(Speed()._buff().isBuff());
    EXPECT_LT(boss->AttackCooldown(0.0f), plainCooldown);
    // The end of the frenzy also restarts the attack timer, already with the shorter, buffed
    // cooldown.
    EXPECT_NEAR(boss->_combatManager->_timeDelayToAtk, boss->AttackCooldown(0.0f), 0.05f);
    boss->CallAttack();
    EXPECT_EQ(boss->_skgManager->CurrentAnim(), "skill") << "buffed attacks use the skill animation";
    boss->_combatManager->SetOffAttack();
    Seconds(2.1);
    EXPECT_FALSE(Speed()._buff().isBuff());
    EXPECT_FALSE(Skill(boss)._isSkill);
    Seconds(1.0);
    EXPECT_TRUE(Skill(boss)._isCrazy) << "the cycle starts over";
}

// The wait ends at 1.0 s, inside the stun from 0.8 to 1.3 s. The boss does not rage as soon as it
// can move again but waits another full second from 1.0, so it is still calm at 1.9 s and raging
// at 2.1 s.
TEST_F(Boss4Frenzy, AStunAtTheEndOfTheWaitPostponesTheFrenzyByAFullCooldown) {
    EnemiesCtr* boss = Enemy(EnemiesType::Boss4, {0.0f, 0.0f});
    static const EffectStuns shortStun{0.5f};
    Seconds(0.8);
    boss->_stunManager->SetStartStun(&shortStun);  // over at 1.3 s, after the wait ended
    Seconds(0.7);
    EXPECT_FALSE(Skill(boss)._isCrazy);
    Seconds(0.4);  // 1.9 s: the restarted wait has not ended yet
    EXPECT_FALSE(Skill(boss)._isCrazy);
    Seconds(0.2);
    EXPECT_TRUE(Skill(boss)._isCrazy);
}

// The stun comes at 1.2 s, 0.2 s into the frenzy, and a new wait of 1 s starts at that moment
// rather than when the stun ends. The boss is therefore calm at 2.1 s and raging at 2.3 s.
TEST_F(Boss4Frenzy, AStunDuringTheFrenzyEndsItAndSendsTheBossBackToWaiting) {
    EnemiesCtr* boss = Enemy(EnemiesType::Boss4, {0.0f, 0.0f});
    static const EffectStuns shortStun{0.3f};
    Seconds(1.2);
    ASSERT_TRUE(Skill(boss)._isCrazy);
    boss->_stunManager->SetStartStun(&shortStun);
    EXPECT_FALSE(Skill(boss)._isCrazy) << "the boss is not left busy for ever";
    EXPECT_FALSE(boss->IsBusy());
    EXPECT_FALSE(Speed()._buff().isBuff()) << "the buff is skipped";
    Seconds(0.9);
    EXPECT_FALSE(Skill(boss)._isCrazy);
    Seconds(0.2);
    EXPECT_TRUE(Skill(boss)._isCrazy) << "a full wait later";
}

// The second boss runs 0.5 s behind: the first is buffed from 2.6 to 4.6 s, the second from 3.1 to
// 5.1 s. When the first one's time is up it switches off the buff both use, so the second stays in
// its skill phase but attacks at the plain rate.
TEST_F(Boss4Frenzy, TwoBossesShareOneBuffAndTheFirstEndEndsItForBoth) {
    EnemiesCtr* first = Enemy(EnemiesType::Boss4, {0.0f, 0.0f});
    Seconds(0.5);
    EnemiesCtr* second = Enemy(EnemiesType::Boss4, {2.0f, 0.0f});
    Seconds(1.0 + kCazySeconds + 0.1);  // 3.2 s: both buffed
    ASSERT_TRUE(Skill(first)._isSkill);
    ASSERT_TRUE(Skill(second)._isSkill);
    EXPECT_TRUE(Speed()._buff().isBuff());
    Seconds(1.5);  // 4.7 s: the first buff has ended, the second's phase runs to 5.1 s
    EXPECT_FALSE(Skill(first)._isSkill);
    EXPECT_TRUE(Skill(second)._isSkill);
    EXPECT_FALSE(Speed()._buff().isBuff()) << "one shared buff";
    EXPECT_FLOAT_EQ(second->AttackCooldown(0.0f), first->AttackCooldown(0.0f));
}

// The boss dies during its wait. At 3.5 s a living one would have raged at 1.0 and be in the
// middle of its buff, so a timer that outlived the death would show in both checks.
TEST_F(Boss4Frenzy, DeathStopsTheCycle) {
    EnemiesCtr* boss = Enemy(EnemiesType::Boss4, {0.0f, 0.0f});
    Seconds(0.5);
    boss->_lifeManager->SetHit(1e9f);
    EXPECT_FALSE(Skill(boss)._isCrazy);
    Seconds(3.0);
    EXPECT_FALSE(Skill(boss)._isCrazy);
    EXPECT_FALSE(Speed()._buff().isBuff());
}

}  // namespace
}  // namespace enemy_testing
