// The arc family: arrows hit a target that stayed where it was aimed at and lie on the
// ground when it moved or fell; shots straight down or up; the first 0.2 s; homing
// arrows; bolts; rocks and their area; reuse from the pool.

#include <cmath>

#include "battle/projectiles/arrow_chase_commons_ctr.h"
#include "battle/projectiles/arrow_commons_ctr.h"
#include "battle/projectiles/projectile_icon.h"
#include "battle/projectiles/rock_catapult_ctr.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/g_ctr.h"
#include "projectile_fixture.h"

namespace projectile_testing {
namespace {

using engine::Vec2;

class ArcShots : public ProjectileWorld {};

float Hp(CharCtr* c) { return c->_lifeManager->_hp; }
float HpMax(CharCtr* c) { return c->_lifeManager->_hpMax; }

// The aim point is fixed at launch, so whether the arrow hits depends on where the target is when
// the arrow comes down. Each case has its own archer and enemy, set 1.5 units further right than
// the pair before.
TEST_F(ArcShots, AnArrowHitsATargetThatStayedAndLiesOnTheGroundOtherwise) {
    struct Case {
        const char* what;
        Vec2 moveBy;        ///< how far the target stepped during the flight
        bool targetFalls;   ///< the target dies during the flight
        bool hits;
    };
    const Case cases[] = {
        {"stood still", {0.0f, 0.0f}, false, true},
        {"stepped a unit to the right", {1.0f, 0.0f}, false, false},
        {"stepped a unit to the left", {-1.0f, 0.0f}, false, false},
        {"fell during the flight", {0.0f, 0.0f}, true, false},
    };
    float x = -3.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlliesCtr* archer = Unit(ArmyType::Archer, {x, -3.0f});
        EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {x + 2.0f, -1.0f});
        engine::GameObject* arrow = Shoot(Kind::Arrow, &archer->gameObject(), {x + 0.2f, -2.5f}, &enemy->gameObject(), 7.0f);
        ASSERT_NE(arrow, nullptr);
        auto* ctr = arrow->GetComponent<Arrow_CommonsCtr>();
        // The enemy's feet are at y = -1, so the aim point is at y = 0. It is checked before the
        // target moves.
        EXPECT_EQ(ctr->_posTarget, engine::Vec3(x + 2.0f, 0.0f, 0.0f)) << "aimed one unit above the target's feet";
        // Five frames are about 0.083 s, well inside the flight, so the target changes while the
        // arrow is in the air.
        Frames(5);
        // A hit far above any health a unit has here, used throughout these tests to fell a unit
        // in one call.
        if (c.targetFalls) enemy->_lifeManager->SetHit(1e9f);
        else enemy->transform().SetPosition(enemy->transform().position() + engine::Vec3(c.moveBy, 0.0f));
        ClearSounds();  // a death has its own sound
        // Long enough to land, yet short enough that a missed arrow is still fading: about 0.08 s
        // have passed already, so some 0.3 s are left after landing. The checks for a live object
        // with alpha below 1 rely on that window.
        Seconds(0.6);  // the arc over 1.8 units lasts about 0.36 s

        if (c.hits) {
            EXPECT_EQ(Hp(enemy), HpMax(enemy) - 7.0f);
            EXPECT_EQ(enemy->_lifeManager->_obAttack.get(), &archer->gameObject()) << "the enemy knows who shot";
            EXPECT_EQ(Sounds(), std::vector<std::string>{"trungTen"});
            EXPECT_FALSE(arrow->activeSelf()) << "back in its pool at once";
        } else {
            // The fallen target lost its health to the blow above, not to the arrow, so full
            // health is expected just of those that stepped aside.
            if (!c.targetFalls) {
                EXPECT_EQ(Hp(enemy), HpMax(enemy));
            }
            EXPECT_TRUE(Sounds().empty());
            ASSERT_TRUE(arrow->activeSelf()) << "lies where it landed";
            EXPECT_FALSE(ctr->_isFly);
            // Picture 1 is the arrow on the ground; picture 0 is the one in flight, as the reuse
            // test checks.
            EXPECT_EQ(ctr->_icon->sprite, GCtr::generalSources().sprArrow[1]);
            EXPECT_EQ(ctr->_icon->sortingOrder, ProjectileIcon::kGroundOrder);
            // Measured to the aim point and not to the target, which may have stepped a unit away.
            EXPECT_LT(std::hypot(arrow->transform().position().x - ctr->_posTarget.x,
                                 arrow->transform().position().y - ctr->_posTarget.y),
                      Arrow_CommonsCtr::kLandDistance)
                << "down at the aim point";
            EXPECT_LT(ctr->_clAlpha.a, 1.0f) << "fading";
            Seconds(1.0);
            EXPECT_FALSE(arrow->activeSelf()) << "faded out about a second after landing";
        }
        x += 1.5f;
    }
}

// Speed follows the horizontal gap. These shots start a unit below the aim point (0, 0), so gaps
// of 0.05 and 0.15 are both about 1.0 unit in a straight line, and yet the speeds differ: 0.1 and
// 0.2.
TEST_F(ArcShots, ShortShotsFlySlowlyAndNoneEndsWithinItsFirstFifthOfASecond) {
    AlliesCtr* archer = Unit(ArmyType::Archer, {-2.0f, -3.0f});
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {0.0f, -1.0f});
    struct Case {
        float dx;
        float speed;
    };
    for (const Case c : {Case{0.15f, 0.2f}, Case{0.05f, 0.1f}, Case{1.0f, 3.0f}, Case{5.0f, 5.0f}}) {
        engine::GameObject* ob = Shoot(Kind::Arrow, &archer->gameObject(), {-c.dx, -1.0f}, &enemy->gameObject(), 1.0f);
        ASSERT_NE(ob, nullptr);
        EXPECT_EQ(ob->GetComponent<Arrow_CommonsCtr>()->_speed, c.speed) << c.dx;
        // Takes the arrow out of the air before a frame runs, so it can't touch the health checked
        // below. It also frees it for the next case, where the speed has to be worked out anew.
        ob->SetActive(false);
    }

    // Launched right at its aim point: it could land at once, but waits out 0.2 s.
    Shoot(Kind::Arrow, &archer->gameObject(), {0.0f, -0.02f}, &enemy->gameObject(), 4.0f);
    Frames(11);  // 0.183 s
    EXPECT_EQ(Hp(enemy), HpMax(enemy));
    // Fourteen frames in all, about 0.233 s: the wait of 0.2 s ends between the two health checks.
    Frames(3);
    EXPECT_EQ(Hp(enemy), HpMax(enemy) - 4.0f);
}

// With the same x at both ends the horizontal distance is zero, and dividing by it would give
// infinity or NaN; the finite check in the loop catches that. The aim point is at y = -0.5, so the
// arrow starts 3.5 units above it in one case and 2 units below it in the other.
TEST_F(ArcShots, AShotFromStraightAboveOrBelowFallsStraightOntoItsAimPoint) {
    for (float fromY : {3.0f, -2.5f}) {
        SCOPED_TRACE(fromY);
        AlliesCtr* archer = Unit(ArmyType::Archer, {2.0f, -3.5f});
        EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {0.5f, -1.5f});
        engine::GameObject* arrow =
            Shoot(Kind::Arrow, &archer->gameObject(), {0.5f, fromY}, &enemy->gameObject(), 3.0f);  // same x as the aim
        ASSERT_NE(arrow, nullptr);
        auto* ctr = arrow->GetComponent<Arrow_CommonsCtr>();
        float lastY = fromY;
        int frames = 0;
        // The limit of 300 frames, five seconds, keeps an arrow that never arrives from hanging
        // the test.
        while (arrow->activeSelf() && ctr->_isFly && frames < 300) {
            Frames(1);
            ++frames;
            const engine::Vec3 p = arrow->transform().position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            // The frame that hits also switches the arrow off, and from then on its position is no
            // longer part of the flight.
            if (!arrow->activeSelf()) break;
            EXPECT_EQ(p.x, 0.5f) << "no sideways drift";
            // Adding 0.5 gives the distance to the aim height of -0.5. The small allowance is for
            // rounding.
            EXPECT_LE(std::fabs(p.y + 0.5f), std::fabs(lastY + 0.5f) + 1e-5f) << "always closer to the aim point";
            lastY = p.y;
        }
        EXPECT_LT(frames, 80) << "about as fast as a long shot";
        EXPECT_FALSE(arrow->activeSelf());
        EXPECT_EQ(Hp(enemy), HpMax(enemy) - 3.0f);
        // Both cases use the same spots, so this pair is felled before the next one is set up.
        archer->_lifeManager->SetHit(1e9f);
        enemy->_lifeManager->SetHit(1e9f);
    }
}

// The flight has two stages: an arc to the aim point while _isFly is set, then a straight chase at
// kChaseSpeed. The target is moved or felled after the first stage, so the outcome shows what the
// chase does.
TEST_F(ArcShots, AHomingArrowChasesItsTargetAndDropsWhereItFell) {
    PlayerCtr* hero = Hero({-3.0f, -3.0f});
    EnemiesCtr* runner = Enemy(EnemiesType::Swordman, {0.0f, -2.0f});
    engine::GameObject* ob = Shoot(Kind::HomingArrow, &hero->gameObject(), {-2.8f, -2.5f}, &runner->gameObject(), 6.0f);
    ASSERT_NE(ob, nullptr);
    auto* arrow = ob->GetComponent<Arrow_Chase_CommonsCtr>();
    int frames = 0;
    while (arrow->_isFly && frames < 120) Frames(1), ++frames;
    ASSERT_FALSE(arrow->_isFly) << "the arc ends near the aim point";
    EXPECT_EQ(arrow->_speed, Arrow_Chase_CommonsCtr::kChaseSpeed);
    // The target runs off; the arrow follows at 10 units per second.
    runner->transform().SetPosition({3.0f, 1.0f, 0.0f});
    const engine::Vec3 before = ob->transform().position();
    Frames(6);
    // Ten units per second over 6/60 s make one unit. The runner is more than three units away, so
    // the arrow is still chasing throughout this measurement and has time to arrive in the second
    // that follows.
    EXPECT_NEAR(engine::Vec3::Distance(before, ob->transform().position()), 1.0f, 0.01f);
    Seconds(1.0);
    EXPECT_FALSE(ob->activeSelf());
    EXPECT_EQ(Hp(runner), HpMax(runner) - 6.0f);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"trungTen"});

    // A second arrow whose target falls while it homes drops there and fades.
    EnemiesCtr* doomed = Enemy(EnemiesType::Swordman, {0.5f, 1.5f});
    ob = Shoot(Kind::HomingArrow, &hero->gameObject(), {-2.8f, -2.5f}, &doomed->gameObject(), 6.0f);
    ASSERT_NE(ob, nullptr);
    // Fetched again because this shot may have come from a different pooled object.
    arrow = ob->GetComponent<Arrow_Chase_CommonsCtr>();
    while (arrow->_isFly) Frames(1);
    // Read before the blow, so the check below doesn't depend on what happens to the fallen unit's
    // object.
    const engine::Vec3 fellAt = doomed->transform().position();
    doomed->_lifeManager->SetHit(1e9f);
    Seconds(0.5);
    ASSERT_TRUE(ob->activeSelf());
    // kReach is compared with a squared distance, so it is a limit on the square and not a length
    // in units.
    EXPECT_LT((ob->transform().position().xy() - fellAt.xy()).SqrMagnitude(), Arrow_Chase_CommonsCtr::kReach);
    EXPECT_EQ(arrow->_icon->sprite, GCtr::generalSources().sprArrow[1]);
    EXPECT_EQ(ob->transform().rotation(), Arrow_Chase_CommonsCtr::kLyingRotation);
    const engine::Vec3 lying = ob->transform().position();
    Frames(10);
    // Exact equality is meant: once the arrow lies down, even a tiny step would count as movement.
    EXPECT_EQ(ob->transform().position(), lying) << "a fading arrow no longer moves";
    Seconds(1.0);
    EXPECT_FALSE(ob->activeSelf());
    EXPECT_EQ(Hp(runner), HpMax(runner) - 6.0f) << "nobody else was hit";
}

// One bolt is aimed at a friend on purpose. It flies and is used up like the other but takes no
// health, so the target's side matters on arrival and not at launch.
TEST_F(ArcShots, BoltsHurtEnemiesOnlyAndSilently) {
    AlliesCtr* ballista = Unit(ArmyType::Ballista, {-3.0f, -3.0f});
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {0.0f, -1.0f});
    AlliesCtr* friendInTheWay = Unit(ArmyType::Swordman, {2.5f, -1.0f});
    engine::GameObject* atEnemy = Shoot(Kind::Bolt, &ballista->gameObject(), {-2.6f, -2.2f}, &enemy->gameObject(), 20.0f);
    engine::GameObject* atFriend =
        Shoot(Kind::Bolt, &ballista->gameObject(), {-2.6f, -2.2f}, &friendInTheWay->gameObject(), 20.0f);
    ASSERT_TRUE(atEnemy && atFriend);
    // Bolts run on the same component as arrows and are told apart here by their own set of
    // pictures.
    EXPECT_EQ(atEnemy->GetComponent<Arrow_CommonsCtr>()->_icon->sprite, GCtr::generalSources().sprArrow2[0]);
    Seconds(2.5);
    EXPECT_EQ(Hp(enemy), HpMax(enemy) - 20.0f);
    EXPECT_EQ(Hp(friendInTheWay), HpMax(friendInTheWay));
    EXPECT_FALSE(atEnemy->activeSelf());
    EXPECT_FALSE(atFriend->activeSelf()) << "a bolt that reached its target is spent whatever it hit";
    EXPECT_TRUE(Sounds().empty());
}

// The burst is near (0, 0) with a radius of 1.8. From there target is 1.0 away, beside and behind
// about 1.1, and farAway about 3.6. The ally at about 1.4 and the hero at about 0.9 are well
// inside, so it is their side and not the distance that spares them.
TEST_F(ArcShots, ARockHurtsEveryEnemyInItsAreaAndNoAllyNorTheHero) {
    AlliesCtr* catapult = Unit(ArmyType::Catapult, {-3.0f, -3.5f});
    // The rock bursts about a unit above its target's feet.
    EnemiesCtr* target = Enemy(EnemiesType::Swordman, {0.0f, -1.0f});
    EnemiesCtr* beside = Enemy(EnemiesType::Archer, {1.0f, -0.5f});
    EnemiesCtr* behind = Enemy(EnemiesType::Mage, {-0.8f, 0.8f});
    EnemiesCtr* farAway = Enemy(EnemiesType::Swordman, {3.0f, 2.0f});
    AlliesCtr* ally = Unit(ArmyType::Swordman, {0.7f, -1.2f});
    PlayerCtr* hero = Hero({-0.7f, -0.6f});
    const float heroHp = Hp(hero);

    engine::GameObject* rock =
        Shoot(Kind::Rock, &catapult->gameObject(), {-2.6f, -2.7f}, &target->gameObject(), 30.0f, nullptr, 1.8f);
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->GetComponent<Rock_CatapultCtr>()->_aoe, 1.8f);
    Seconds(2.0);

    EXPECT_FALSE(rock->activeSelf());
    for (EnemiesCtr* e : {target, beside, behind}) {
        EXPECT_EQ(Hp(e), HpMax(e) - 30.0f) << e->gameObject().name();
        // Everyone caught in the area learns who fired, not just the unit that was aimed at.
        EXPECT_EQ(e->_lifeManager->_obAttack.get(), &catapult->gameObject());
    }
    EXPECT_EQ(Hp(farAway), HpMax(farAway));
    EXPECT_EQ(Hp(ally), HpMax(ally));
    EXPECT_EQ(Hp(hero), heroHp);
    EXPECT_TRUE(Sounds().empty());
    const auto dust = Made(PoolObjName::C_FxRockCatapult);
    // One cloud of dust per burst, though three enemies were hit.
    ASSERT_EQ(dust.size(), 1u);
    // The target's feet are at (0, -1), so a unit above them is (0, 0). The allowance covers a
    // rock that bursts slightly short of the exact point.
    EXPECT_LT((dust[0]->transform().position().xy() - Vec2{0.0f, 0.0f}).Magnitude(), 0.35f)
        << "the dust rises where the rock burst";
}

TEST_F(ArcShots, AReusedArrowStartsItsFlightAfresh) {
    AlliesCtr* archer = Unit(ArmyType::Archer, {-3.0f, -3.0f});
    EnemiesCtr* first = Enemy(EnemiesType::Swordman, {0.0f, -1.0f});
    engine::GameObject* ob = Shoot(Kind::Arrow, &archer->gameObject(), {-2.8f, -2.5f}, &first->gameObject(), 1.0f);
    ASSERT_NE(ob, nullptr);
    auto* arrow = ob->GetComponent<Arrow_CommonsCtr>();
    const int flightOrder = arrow->_icon->sortingOrder;
    const ProjectileTrails trails = arrow->_trail;
    // Kept as a plain value: trails holds pointers to the live renderers, so reading enabled
    // through them later gives the state of the second flight.
    const bool firstTrail = trails[0]->enabled;
    EXPECT_NE(trails[0]->enabled, trails[1]->enabled) << "one trail per flight";
    first->transform().SetPosition({1.5f, -1.0f, 0.0f});  // it misses and lies on the ground
    Seconds(1.0);
    ASSERT_TRUE(ob->activeSelf());
    ASSERT_FALSE(arrow->_isFly);
    // Cuts the fade short, so the arrow goes back with its ground picture, ground order and
    // lowered alpha still set. The next launch has to undo each of them.
    ob->SetActive(false);

    EnemiesCtr* second = Enemy(EnemiesType::Swordman, {1.0f, 1.0f});
    EXPECT_EQ(Shoot(Kind::Arrow, &archer->gameObject(), {-2.8f, -2.5f}, &second->gameObject(), 1.0f), ob)
        << "the pool hands the same arrow out again";
    // No frame has run since the launch, so the checks from here to the trails see what the launch
    // itself set up.
    EXPECT_TRUE(arrow->_isFly);
    EXPECT_EQ(arrow->_icon->sprite, GCtr::generalSources().sprArrow[0]);
    EXPECT_EQ(arrow->_icon->sortingOrder, flightOrder);
    EXPECT_EQ(arrow->_clAlpha.a, 1.0f);
    EXPECT_EQ(arrow->_icon->color.a, 1.0f);
    // The wait before a hit has to be refilled, or a reused arrow could strike within its first
    // 0.2 s.
    EXPECT_EQ(arrow->_delayHit, ProjectileCtr::kDelayHit);
    EXPECT_NE(trails[0]->enabled, firstTrail) << "the other trail this time";
    // Points left over would draw a line from the old landing place to the new start.
    for (engine::TrailRenderer* t : trails) EXPECT_EQ(t->pointCount(), 0u) << "no streak left from the last flight";
    Seconds(1.5);
    EXPECT_EQ(Hp(second), HpMax(second) - 1.0f);
}

}  // namespace
}  // namespace projectile_testing
