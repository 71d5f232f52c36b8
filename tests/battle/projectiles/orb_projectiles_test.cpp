// Orbs: the flight time by distance, arrival on a moving target, damage and slow by
// the receiver's tag; and the units' own shots leaving as projectiles.

#include "battle/projectiles/orb_commons_ctr.h"
#include "core/m_ctr.h"
#include "data/effect_records.h"
#include "engine/render/sprite_renderer.h"
#include "game/g_ctr.h"
#include "projectile_fixture.h"

namespace projectile_testing {
namespace {

using engine::Vec2;

class Orbs : public ProjectileWorld {};

float Hp(CharCtr* c) { return c->_lifeManager->_hp; }
float HpMax(CharCtr* c) { return c->_lifeManager->_hpMax; }

// Distances of 20 and 40 both take 0.5 s, so the limit is already reached at 20 units, while 5
// units take 0.35 s. The orb starts level with the enemy's feet, which makes the distance purely
// horizontal.
TEST_F(Orbs, AnOrbFliesLongerTheFartherItGoesUpToHalfASecond) {
    struct Case {
        float distance;
        float seconds;
    };
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {0.0f, -1.0f});
    AlliesCtr* mage = Unit(ArmyType::Mage, {-3.0f, -3.0f});
    for (const Case c : {Case{20.0f, 0.5f}, Case{5.0f, 0.35f}, Case{40.0f, 0.5f}}) {
        SCOPED_TRACE(c.distance);
        // One enemy takes all three shots, so each loss is measured from its health just before
        // the shot.
        const float before = Hp(enemy);
        engine::GameObject* ob = Shoot(Kind::Orb, &mage->gameObject(), {-c.distance, -1.0f}, &enemy->gameObject(), 2.0f);
        ASSERT_NE(ob, nullptr);
        auto* orb = ob->GetComponent<Orb_CommonsCtr>();
        int frames = 0;
        while (ob->activeSelf() && frames < 120) Frames(1), ++frames;
        // The orb is already switched off here, but its component still holds the values of the
        // flight that ended.
        EXPECT_NEAR(orb->_duration, c.seconds, 1e-5f);
        // The flight takes its time in frames of 1/60 s; the hit comes the frame after.
        const int flight = static_cast<int>(c.seconds * 60.0f + 0.5f);
        // Adding 0.5 above rounds to the nearest frame, so 0.35 s gives 21 even if the product
        // comes out just below it. The orb must then be gone after 22 or 23 frames, and after 31
        // or 32 for the flights of 0.5 s.
        EXPECT_GE(frames, flight + 1);
        EXPECT_LE(frames, flight + 2);
        EXPECT_EQ(Hp(enemy), before - 2.0f);
        // The bow can overshoot by the last frame's share of the flight.
        EXPECT_LT((orb->_flatPosition.xy() - Vec2{0.0f, -1.0f}).Magnitude(), 0.3f) << "ends at the target";
    }
}

// Unlike a plain arrow, which keeps the aim point of its launch, an orb follows its target: the
// enemy moves 0.1 s into the flight and is still hit at its new place.
TEST_F(Orbs, AnOrbLandsOnItsTargetWhereverItGoes) {
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {0.0f, -1.0f});
    AlliesCtr* mage = Unit(ArmyType::Mage, {-3.0f, -3.0f});
    engine::GameObject* ob = Shoot(Kind::Orb, &mage->gameObject(), {-2.7f, -2.4f}, &enemy->gameObject(), 5.0f);
    ASSERT_NE(ob, nullptr);
    Frames(6);
    enemy->transform().SetPosition({2.0f, 1.0f, 0.0f});
    // No flight lasts longer than 0.5 s, so 0.6 s is enough for any orb to finish.
    Seconds(0.6);
    EXPECT_FALSE(ob->activeSelf());
    EXPECT_EQ(Hp(enemy), HpMax(enemy) - 5.0f);
    EXPECT_LT((ob->GetComponent<Orb_CommonsCtr>()->_flatPosition.xy() - Vec2{2.0f, 1.0f}).Magnitude(), 0.3f);

    // One whose target fell in flight just vanishes.
    EnemiesCtr* doomed = Enemy(EnemiesType::Archer, {1.0f, -1.0f});
    ob = Shoot(Kind::Orb, &mage->gameObject(), {-2.7f, -2.4f}, &doomed->gameObject(), 5.0f);
    Frames(6);
    doomed->_lifeManager->SetHit(1e9f);
    // Removes the sounds of the first orb's hit and of this death, so a sound found below could
    // come just from the second orb.
    ClearSounds();
    Seconds(0.6);
    EXPECT_FALSE(ob->activeSelf());
    EXPECT_TRUE(Sounds().empty());
    // Still down by the first orb's 5 alone: the second did not turn to another enemy.
    EXPECT_EQ(Hp(enemy), HpMax(enemy) - 5.0f);
}

// The same slow goes with every shot, the hero's included, so a receiver that isn't slowed shows
// that the orb left the slow out and not that none was given.
TEST_F(Orbs, TheReceiverIsChosenByItsTagAndOnlyTheMagesOrbsSlow) {
    EffectSlows slow{0.4f, 3.0f};
    struct Case {
        const char* what;
        bool shooterIsHero;
        bool receiverIsHero;
        bool receiverIsAlly;
        bool slowed;
        int picture;
    };
    const Case cases[] = {
        {"enemy mage at the hero", false, true, false, true, 0},
        {"enemy mage at an army unit", false, false, true, true, 0},
        {"army mage at an enemy", false, false, false, true, 0},
        {"the hero at an enemy", true, false, false, false, 1},
    };
    float x = -3.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A shot at the hero or an army unit needs an enemy mage, and any other shot not fired by
        // the hero comes from an army mage. The casts give the branches one common type, since the
        // controllers are different classes.
        CharCtr* shooter = c.shooterIsHero ? static_cast<CharCtr*>(Hero({x, -3.5f}))
                           : c.receiverIsHero || c.receiverIsAlly
                               ? static_cast<CharCtr*>(Enemy(EnemiesType::Mage, {x, 1.5f}))
                               : static_cast<CharCtr*>(Unit(ArmyType::Mage, {x, -3.5f}));
        CharCtr* receiver = c.receiverIsHero  ? static_cast<CharCtr*>(Hero({x + 1.0f, -1.0f}))
                            : c.receiverIsAlly ? static_cast<CharCtr*>(Unit(ArmyType::Swordman, {x + 1.0f, -1.0f}))
                                               : static_cast<CharCtr*>(Enemy(EnemiesType::Swordman, {x + 1.0f, -1.0f}));
        const float before = Hp(receiver);
        ClearSounds();
        engine::GameObject* ob = Shoot(Kind::Orb, &shooter->gameObject(), {x + 0.3f, -0.5f}, &receiver->gameObject(),
                                       10.0f, &slow);
        ASSERT_NE(ob, nullptr);
        EXPECT_EQ(ob->GetComponent<Orb_CommonsCtr>()->_icon->sprite,
                  GCtr::generalSources().sprOrb[static_cast<size_t>(c.picture)]);
        Seconds(0.6);
        EXPECT_FALSE(ob->activeSelf());
        // The expected loss comes from the receiver's own DamageTaken, so one line serves the
        // hero, whose defence lowers the 10, and the units as well. The comparison allows for
        // rounding.
        EXPECT_FLOAT_EQ(Hp(receiver), before - receiver->DamageTaken(10.0f));
        if (c.receiverIsHero) {
            EXPECT_LT(receiver->DamageTaken(10.0f), 10.0f) << "the hero's defence applies";
            EXPECT_EQ(receiver->_lifeManager->_obAttack.get(), nullptr) << "the hero is not told who shot";
        } else {
            EXPECT_EQ(receiver->_lifeManager->_obAttack.get(), &shooter->gameObject());
        }
        EXPECT_EQ(receiver->_slowManager->_isSlow, c.slowed);
        if (c.slowed) {
            EXPECT_EQ(receiver->_slowManager->_valueSlow, 0.4f);
        }
        EXPECT_EQ(Sounds(), std::vector<std::string>{"hitTheSpell"});
        // Ends the slow here so that it can't carry over into a later case.
        receiver->_slowManager->SetStopSlow();
        x += 2.0f;
    }
}

TEST_F(Orbs, AReceiverWithAnotherTagReceivesNothing) {
    AlliesCtr* mage = Unit(ArmyType::Mage, {-3.0f, -3.0f});
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {0.0f, -1.0f});
    // The receiver is still an enemy by class and just its tag changes, so losing nothing shows
    // that the orb goes by the tag. It still flies and disappears as usual, but without a hit
    // sound.
    enemy->gameObject().SetTag("Untagged");
    engine::GameObject* ob = Shoot(Kind::Orb, &mage->gameObject(), {-2.7f, -2.4f}, &enemy->gameObject(), 5.0f);
    ASSERT_NE(ob, nullptr);
    Seconds(0.6);
    EXPECT_FALSE(ob->activeSelf());
    EXPECT_EQ(Hp(enemy), HpMax(enemy));
    EXPECT_TRUE(Sounds().empty());
}

// Here the units fire on their own instead of through the Shoot helper, which ties each type to
// the projectile kind it should send out.
TEST_F(Orbs, UnitsInAFightShootProjectilesThatTakeTimeToArrive) {
    struct Case {
        ArmyType type;
        PoolObjName flies;
    };
    Hero({4.0f, -4.0f});  // out of the fight
    float x = -3.0f;
    for (const Case c : {Case{ArmyType::Archer, PoolObjName::C_ArrowCommon}, Case{ArmyType::Mage, PoolObjName::C_OrbCommon},
                         Case{ArmyType::Ballista, PoolObjName::C_ArrowBallista},
                         Case{ArmyType::Catapult, PoolObjName::C_RockCatapult}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The fight is held while the pair is placed, so neither acts before both are standing.
        // The flag is static and would otherwise still be on from an earlier case.
        MCtr::isPlayGame = false;
        AlliesCtr* unit = Unit(c.type, {x, -3.0f});
        EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {x + 0.5f, -1.2f});
        MCtr::isPlayGame = true;
        int inFlightAt = -1, hitAt = -1;
        // Gives the unit up to 600 frames, ten seconds, to fire and hit, and stops at the first
        // loss of health. Both marks start at -1, meaning not seen yet.
        for (int frame = 0; frame < 600 && hitAt < 0; ++frame) {
            Frames(1);
            // Keeps the first frame in which a projectile is live. Switched-off ones are skipped
            // because they are not in flight.
            if (inFlightAt < 0)
                for (engine::GameObject* ob : Made(c.flies))
                    if (ob->activeSelf()) inFlightAt = frame;
            if (Hp(enemy) < HpMax(enemy)) hitAt = frame;
        }
        // Has to pass before the subtraction below: a mark still at -1 would turn a hit at frame
        // 12 into a believable flight of 13 frames.
        ASSERT_GE(inFlightAt, 0) << "a projectile left";
        ASSERT_GE(hitAt, 0) << "and arrived";
        // Ten frames are about 0.17 s, too long for damage dealt in the moment of firing.
        EXPECT_GE(hitAt - inFlightAt, 10) << "a flight, not an instant hit";
        EXPECT_EQ(enemy->_lifeManager->_obAttack.get(), &unit->gameObject());
        MCtr::isPlayGame = false;
        // Fells both so that this unit can't shoot at the next enemy, which stands just two units
        // to the right, and spoil its timing or its recorded attacker.
        unit->_lifeManager->SetHit(1e9f);
        enemy->_lifeManager->SetHit(1e9f);
        x += 2.0f;
    }
}

}  // namespace
}  // namespace projectile_testing
