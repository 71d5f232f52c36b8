// The character model: damage and death, healing, slow, stun, claims, range and the
// attack cycle with its "atk" moment.

#include <algorithm>

#include "battle_fixture.h"
#include "data/effect_records.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "game/g_ctr.h"
#include "scene/stages/stage_layouts.h"

namespace battle_testing {
namespace {

// Fixture for one character at a time: a battle with a one-swordsman wave is started and then
// frozen, so the characters a test places do not walk or fight by themselves. Effect timers still
// run while frozen, and the healing, slow and stun tests rely on that. Tests that need characters
// to act set MCtr::isPlayGame to true.
class CharModel : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        SetWaves({{{"Swordman", 1}}});
        Play();
        Freeze();
    }
    /// A unit of `type` standing at `at`.
    static AlliesCtr* Unit(ArmyType type, engine::Vec2 at) {
        // LivingUnits().back() is taken to be the unit just recruited, so this must follow
        // directly on the recruiting of exactly one.
        scene::RecruitUnits(type, 1);
        AlliesCtr* unit = LivingUnits().back();
        unit->transform().SetPosition({at, 0.0f});
        return unit;
    }
    /// An enemy of `type` loaded at `at`, as a door loads it.
    EnemiesCtr* Enemy(EnemiesType type, engine::Vec2 at) {
        engine::GameObject* ob = scene::MakeEnemy(type, nullptr);
        // The position is set before SetLoad, so the load already finds the enemy at its final
        // spot.
        ob->transform().SetPosition({at, 0.0f});
        auto* enemy = ob->GetComponent<EnemiesCtr>();
        enemy->SetLoad();
        return enemy;
    }
};

// The overkill of 50 must leave the health at exactly 0, not at -50. The death also has to switch
// the object off and take it out of the enemy registry.
TEST_F(CharModel, AHitBeyondTheHealthLeftKillsOnceAndLaterHitsAreIgnored) {
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {0.0f, 2.0f});
    Enemy(EnemiesType::Swordman, {1.0f, 2.0f});  // keeps the wave from ending
    int registryChanges = 0;
    // Hooked up only after both enemies are loaded, so their own registration is not counted and
    // the death is the one change expected.
    BattleHooks::refreshStatistics = [&] { ++registryChanges; };
    const float hp = enemy->_lifeManager->_hp;
    enemy->_lifeManager->SetHit(hp + 50.0f);
    EXPECT_EQ(enemy->_lifeManager->_hp, 0.0f);
    EXPECT_FALSE(enemy->_lifeManager->IsActive());
    EXPECT_FALSE(enemy->gameObject().activeSelf());
    // Both ways into death are tried again on the dead enemy, another hit and a direct SetDead;
    // either one running the death twice would raise the counter to 2.
    enemy->_lifeManager->SetHit(10.0f);
    enemy->_lifeManager->SetDead();
    EXPECT_EQ(registryChanges, 1) << "the death ran once";
    EXPECT_EQ(Chars()._enemiesLifes.size(), 1u);
}

// A heal runs over time, and while it runs a further one is dropped. The first half checks the
// cap, the second that the effects do not add up.
TEST_F(CharModel, HealingStopsAtTheMaximumAndASecondHealIsIgnored) {
    AlliesCtr* unit = Unit(ArmyType::Swordman, {0.0f, -2.0f});
    auto& life = *unit->_lifeManager;
    // SetHealth takes a change, not a new value: the unit is now 30 below its maximum, far less
    // than the 1000 on offer.
    life.SetHealth(-30.0f, false);
    EffectHealers big;
    big.SetLoad(1000.0f, 1.0f);
    life._healerManager.SetStartRecoverHealth(&big);
    Seconds(1.2);
    EXPECT_EQ(life._hp, life._hpMax) << "never above the maximum";
    EXPECT_FALSE(life._healerManager._isHealthRegenerator);

    // The wound of 50 leaves more room than the small heal of 12 fills, so the cap cannot hide a
    // wrong amount. Had the big heal been accepted too, the gain would be 50.
    life.SetHealth(-50.0f, false);
    const float before = life._hp;
    EffectHealers small;
    small.SetLoad(12.0f, 1.0f);
    life._healerManager.SetStartRecoverHealth(&small);
    life._healerManager.SetStartRecoverHealth(&big);  // ignored: no stacking, no refresh
    EXPECT_TRUE(unit->_fxManager->_fxRecoverHealth->activeSelf());
    Seconds(1.5);
    EXPECT_NEAR(life._hp - before, 12.0f, 0.5f);
    EXPECT_FALSE(unit->_fxManager->_fxRecoverHealth->activeSelf());
}

// The first slow runs from 0 to 2 s. The second comes at 1 s and would last until 6 s if it
// replaced the first, so finding no slow at 2.1 s shows it was dropped whole, value and duration
// alike.
TEST_F(CharModel, ASecondSlowKeepsTheFirstSlowsValueAndEnd) {
    AlliesCtr* unit = Unit(ArmyType::Swordman, {0.0f, -2.0f});
    EffectSlows first{0.5f, 2.0f}, second{0.9f, 5.0f};
    unit->_slowManager->SetStartSlow(&first);
    Seconds(1.0);
    unit->_slowManager->SetStartSlow(&second);
    EXPECT_EQ(unit->_slowManager->_valueSlow, 0.5f);
    EXPECT_NE(unit->_skgManager->_skg->color, engine::Color::White()) << "tinted while slowed";
    Seconds(1.1);
    EXPECT_FALSE(unit->_slowManager->_isSlow) << "ends when the first slow ends";
    EXPECT_EQ(unit->_slowManager->_valueSlow, 0.0f);
    EXPECT_EQ(unit->_skgManager->_skg->color, engine::Color::White());
    unit->_slowManager->SetStartSlow(nullptr);
    EXPECT_FALSE(unit->_slowManager->_isSlow) << "no effect, no slow";
}

// The stun has to undo everything the attack started: the attack flag, the animation and the
// timer.
TEST_F(CharModel, AStunDuringAnAttackEndsItWithAFullCooldown) {
    AlliesCtr* unit = Unit(ArmyType::Swordman, {0.0f, -2.0f});
    unit->CallAttack();
    ASSERT_TRUE(unit->_combatManager->_isAttack);
    ASSERT_EQ(unit->_skgManager->CurrentAnim(), "attack");
    // Brought almost to zero so that the reset shows; otherwise the timer might already hold a
    // full cooldown and the check below would prove nothing.
    unit->_combatManager->_timeDelayToAtk = 0.01f;

    EffectStuns stun{1.0f};
    unit->_stunManager->SetStartStun(&stun);
    EXPECT_FALSE(unit->_combatManager->_isAttack);
    // Exact equality holds because no frame has passed since the stun began.
    EXPECT_EQ(unit->_combatManager->_timeDelayToAtk, unit->AttackCooldown(0.0f));
    EXPECT_EQ(unit->_skgManager->CurrentAnim(), "idle");
    EXPECT_TRUE(unit->_fxManager->_fxStun->activeSelf());
    Seconds(1.1);
    EXPECT_FALSE(unit->_stunManager->_isStun);
    EXPECT_FALSE(unit->_fxManager->_fxStun->activeSelf());
}

// A claim is one flag on the target's life manager, shared by everyone who aims at it. When one
// holder lets go the enemy counts as free again, although the other still aims at it.
TEST_F(CharModel, TheClaimIsClearedByTheFirstOfTwoHolders) {
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {0.0f, 2.0f});
    AlliesCtr* a = Unit(ArmyType::Swordman, {-1.0f, 0.0f});
    AlliesCtr* b = Unit(ArmyType::Swordman, {1.0f, 0.0f});
    a->FindTarget();
    b->FindTarget();  // the only enemy is claimed: the second pass takes it anyway
    ASSERT_EQ(a->_movementManager->_obTarget.get(), enemy);
    ASSERT_EQ(b->_movementManager->_obTarget.get(), enemy);
    EXPECT_TRUE(enemy->_lifeManager->GetIsTick());
    a->_movementManager->SetResetTarget();
    EXPECT_FALSE(enemy->_lifeManager->GetIsTick()) << "a flag, not a count";
    EXPECT_EQ(b->_movementManager->_obTarget.get(), enemy);
}

// Both units stand on the same spot, so distance alone would send both to the nearer enemy. The
// first unit's claim on it is what sends the second to the far one, which is why the searches must
// run one after the other.
TEST_F(CharModel, UnitsPreferEnemiesNobodyHasChosen) {
    EnemiesCtr* near = Enemy(EnemiesType::Swordman, {0.0f, 1.0f});
    EnemiesCtr* far = Enemy(EnemiesType::Swordman, {0.0f, 3.0f});
    AlliesCtr* a = Unit(ArmyType::Swordman, {0.0f, 0.0f});
    AlliesCtr* b = Unit(ArmyType::Swordman, {0.0f, 0.0f});
    a->FindTarget();
    b->FindTarget();
    EXPECT_EQ(a->_movementManager->_obTarget.get(), near);
    EXPECT_EQ(b->_movementManager->_obTarget.get(), far);
}

// The range value is compared with the squared distance: 1.999 squared is about 3.996, below 4 and
// in range, while 2 squared is exactly 4 and already out.
TEST_F(CharModel, ARangeValueOfFourReachesJustUnderTwo) {
    AlliesCtr* archer = Unit(ArmyType::Archer, {0.0f, 0.0f});  // ranged: measured to the target itself
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {1.999f, 0.0f});
    archer->_movementManager->_distanceOutAttack = 4.0f;
    archer->_movementManager->SetTarget(enemy);
    EXPECT_FALSE(archer->_movementManager->IsOutRangeAttack());
    enemy->transform().SetPosition({2.0f, 0.0f, 0.0f});
    EXPECT_TRUE(archer->_movementManager->IsOutRangeAttack()) << "the squared distance must be below the value";
}

// Follows one attack from the wait to the next wait: cooldown, animation, blow within the
// animation, then idle with the timer refilled.
TEST_F(CharModel, TheBlowLandsAtTheAtkMomentAfterTheCooldown) {
    MCtr::isPlayGame = true;
    AlliesCtr* unit = Unit(ArmyType::Swordman, {0.0f, 0.0f});
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {0.3f, 0.0f});
    static const EffectStuns longStun{100.0f};
    enemy->_stunManager->SetStartStun(&longStun);  // stands still and never strikes back
    // Compared with a squared distance, 100 reaches 10 units, so the unit can strike from where it
    // stands and no walking time enters the count.
    unit->_movementManager->_distanceOutAttack = 100.0f;
    const float hp = enemy->_lifeManager->_hp;
    const float cooldown = unit->AttackCooldown(0.0f);
    Seconds(cooldown - 0.1f);
    EXPECT_EQ(enemy->_lifeManager->_hp, hp) << "still waiting out the cooldown";
    // Together with the wait above this is 0.05 s past the cooldown: the animation has begun but
    // its blow has not landed.
    Seconds(0.15);
    EXPECT_EQ(unit->_skgManager->CurrentAnim(), "attack");
    EXPECT_EQ(enemy->_lifeManager->_hp, hp) << "the blow waits for the atk moment";
    // One counter limits both loops, so a blow or an attack end that never comes fails the checks
    // instead of hanging the test.
    int frames = 0;
    while (enemy->_lifeManager->_hp == hp && frames++ < 120) Frames(1);
    EXPECT_LT(enemy->_lifeManager->_hp, hp);
    EXPECT_TRUE(unit->_combatManager->_isAttack) << "the hit lands inside the attack animation";
    while (unit->_combatManager->_isAttack && frames++ < 240) Frames(1);
    EXPECT_FALSE(unit->_combatManager->_isAttack) << "the attack ends with its animation";
    EXPECT_EQ(unit->_skgManager->CurrentAnim(), "idle");
    EXPECT_NEAR(unit->_combatManager->_timeDelayToAtk, cooldown, 0.05f) << "a full cooldown before the next";
}

// The order is 500 minus 100 times the height, so lower characters are drawn in front. Halves go
// to the even number: 0.005 gives 499.5 and so 500, 0.015 gives 498.5 and so 498, where rounding
// up would give 499.
TEST_F(CharModel, DrawOrderFollowsHeightWithHalvesToEven) {
    AlliesCtr* unit = Unit(ArmyType::Swordman, {0.0f, 0.0f});
    struct Case {
        float y;
        int order;
    };
    for (const Case c : {Case{0.0f, 500}, Case{1.0f, 400}, Case{-2.5f, 750}, Case{0.005f, 500}, Case{0.015f, 498}}) {
        unit->transform().SetPosition({0.0f, c.y, 0.0f});
        unit->_canvasManager->RunCheckOrderLayer();
        for (auto* d : unit->_drawables) EXPECT_EQ(d->sortingOrder, c.order) << "y " << c.y;
    }
}

TEST_F(CharModel, TheHeroWalksByTheStickStopsOnReleaseAndKeepsInsideTheWalls) {
    MCtr::isPlayGame = true;
    PlayerCtr* hero = PlayerCtr::ins();
    engine::Vec2 stick{1.0f, 0.0f};
    // The hook holds the stick by reference, so assigning to it later steers the hero without
    // setting the hook again.
    BattleHooks::readJoystick = [&] { return stick; };
    const float x0 = hero->transform().position().x;
    Seconds(0.5);
    EXPECT_TRUE(hero->_movementManager->_isMove);
    EXPECT_EQ(hero->_skgManager->CurrentAnim(), "walk");
    EXPECT_GT(hero->transform().position().x, x0 + 0.5f);

    stick = {};
    Frames(3);  // more than one physics step
    EXPECT_FALSE(hero->_movementManager->_isMove);
    EXPECT_EQ(hero->_skgManager->CurrentAnim(), "idle");
    const float stopped = hero->transform().position().x;
    Seconds(0.3);
    EXPECT_NEAR(hero->transform().position().x, stopped, 1e-3f);

    stick = {-1.0f, 0.0f};
    Seconds(6.0);  // far more than the way to the floor's edge
    const auto& floor = scene::StageLayouts()[0].floor;
    // The search starts from 0, which works because the floor reaches left of the origin. The hero
    // must end between 0.05 beyond this edge and 0.6 inside it.
    float minX = 0.0f;
    for (engine::Vec2 v : floor) minX = std::min(minX, v.x);
    EXPECT_GT(hero->transform().position().x, minX - 0.05f) << "the outer wall holds the hero";
    EXPECT_LT(hero->transform().position().x, minX + 0.6f) << "and he walked up to it";
}

// The expected loss is computed with the game's own formula from the hero's current defence. It
// holds only while the hero has more health than the blow takes, since health stops at 0.
TEST_F(CharModel, TheHeroTakesBlowsThroughItsDefence) {
    PlayerCtr* hero = PlayerCtr::ins();
    const float def = hero->_hero->Defence.GetValue(0);
    const float hp = hero->_lifeManager->_hp;
    hero->_lifeManager->SetHit(100.0f);
    EXPECT_FLOAT_EQ(hp - hero->_lifeManager->_hp, GCtr::FormulaCalculate3(100.0f, def));
}

}  // namespace
}  // namespace battle_testing
