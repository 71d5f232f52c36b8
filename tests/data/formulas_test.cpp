// The rounding rule, the curves, the defence rule, slows and attack timing.

#include <gtest/gtest.h>

#include "data/round_to.h"
#include "data/speeds.h"
#include "game/g_ctr.h"

namespace {

// Pins the number rules with results worked out by hand: rounding, level curves, defence, slows
// and attack timing. Ties to even run through several of them, because curves 1 and 4 round their
// results. The speed classes are tested on bare objects, with the base fields set first and the
// slow passed to each call.
TEST(RoundTo, TiesGoToEvenAfterWideningToDouble) {
    struct Case {
        float x;
        int decimals;
        float expected;
    };
    // 2.35f times 10 in double stays just below 23.5 and rounds to 23. In single precision the
    // product would land on 23.5 itself, a tie, and go to 24.
    const Case cases[] = {
        {2.25f, 1, 2.2f},   // exact tie, even neighbour below
        {2.75f, 1, 2.8f},   // exact tie, even neighbour above
        {2.35f, 1, 2.3f},   // stored just below 2.35
        {12.5f, 0, 12.0f},
        {13.5f, 0, 14.0f},
        {-2.5f, 0, -2.0f},
        {0.0f, 1, 0.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(roundTo(c.x, c.decimals), c.expected) << c.x << " to " << c.decimals;
}

TEST(GetRound, TwoDecimalsInSinglePrecision) {
    // 0.125 is stored exactly, so this is a true tie: 12.5 goes to the even 12.
    EXPECT_FLOAT_EQ(GCtr::GetRound(0.125f), 0.12f);
    EXPECT_FLOAT_EQ(GCtr::GetRound(0.135f), 0.14f);
}

TEST(Curves, LevelZeroHasAPowerTermOfOne) {
    // A: y^0 + 0 + base; C the same rounded to whole gold; B is linear.
    EXPECT_FLOAT_EQ(GCtr::FormulaCalculate1(10.0f, 3.0f, 1.5f, 0), 11.0f);
    EXPECT_FLOAT_EQ(GCtr::FormulaCalculate4(40.0f, 20.0f, 1.12f, 0), 41.0f);
    EXPECT_FLOAT_EQ(GCtr::FormulaCalculate2(9.0f, 1.5f, 0), 9.0f);
}

TEST(Curves, GrowWithTheLevel) {
    // 1.5^3 + 3 x 2 + 10 = 19.375 -> 19.4; cost 12.5 rounds to the even 12.
    EXPECT_FLOAT_EQ(GCtr::FormulaCalculate1(10.0f, 2.0f, 1.5f, 3), 19.4f);
    EXPECT_FLOAT_EQ(GCtr::FormulaCalculate4(10.5f, 1.0f, 1.0f, 1), 12.0f);
    // 1 + 1 + 11.5 = 13.5, a tie whose even neighbour lies above.
    EXPECT_FLOAT_EQ(GCtr::FormulaCalculate4(11.5f, 1.0f, 1.0f, 1), 14.0f);
    EXPECT_FLOAT_EQ(GCtr::FormulaCalculate2(9.0f, 1.5f, 7), 19.5f);
}

TEST(Defence, TakesOffAtMostSeventyPercent) {
    EXPECT_FLOAT_EQ(GCtr::FormulaCalculate3(100.0f, 0.0f), 100.0f);
    // A defence of 500 takes off 35 percent, half of the most it can.
    EXPECT_FLOAT_EQ(GCtr::FormulaCalculate3(100.0f, 500.0f), 65.0f);
    EXPECT_FLOAT_EQ(GCtr::FormulaCalculate3(33.33f, 0.0f), 33.3f);  // only the rounding
    const float huge = GCtr::FormulaCalculate3(100.0f, 1e9f);
    // The cap is approached and not passed, so the result is held between two limits instead of to
    // one number.
    EXPECT_GE(huge, 30.0f);
    EXPECT_LT(huge, 30.1f);
}

TEST(Slow, FractionOrPercentWithAFloor) {
    struct Case {
        float base, slow, expected;
    };
    // Values up to 1 are fractions and larger ones percentages, so 1 is a full slow and not one
    // percent. A full slow or more leaves 0.01 instead of zero or a negative speed.
    const Case cases[] = {
        {2.0f, 0.5f, 1.0f}, {2.0f, 50.0f, 1.0f}, {2.0f, 1.0f, 0.01f}, {2.0f, 150.0f, 0.01f},
        {2.0f, 30.0f, 1.4f}, {2.0f, 0.3f, 1.4f}, {2.0f, 100.0f, 0.01f}, {2.0f, 0.0f, 2.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(GCtr::GetSlow(c.base, c.slow), c.expected) << c.slow;
}

TEST(AttackSpeeds, CooldownShortensPerStepAndNeverGoesBelowTheFloor) {
    // Speed 1 is the neutral point: 1 - 0.1 x (3 - 1) = 0.8. At speed 20 the same sum is -0.9, so
    // the floor of 0.01 applies.
    EXPECT_FLOAT_EQ(GCtr::FormulaCalculate5(1.0f, 0.1f, 3.0f, 0.01f), 0.8f);
    EXPECT_FLOAT_EQ(GCtr::FormulaCalculate5(1.0f, 0.1f, 20.0f, 0.01f), 0.01f);

    AttackSpeeds s;
    s.AttackSpeedBase = 1.0f;
    s.AttackCooldownBase = 1.0f;
    s.AnimAtkSpeedBase = 1.0f;
    EXPECT_FLOAT_EQ(s.GetAttackCooldown(0.0f), 1.0f);
    // A full slow brings the speed to 0.01: a longer wait and a slower swing.
    EXPECT_FLOAT_EQ(s.GetAttackCooldown(1.0f), 1.0f + 0.99f * 0.1f);
    // The swing changes by 0.3 per step of speed: 1 + 0.3 x (0.01 - 1) = 0.703. From a base of 0.2
    // the sum would be negative, so the floor of 0.1 holds.
    EXPECT_NEAR(s.GetAnimAtkSpeed(1.0f), 0.703f, 1e-6f);
    s.AnimAtkSpeedBase = 0.2f;
    EXPECT_FLOAT_EQ(s.GetAnimAtkSpeed(1.0f), 0.1f);
}

TEST(AttackSpeeds, BuffMultipliesTheSpeedUntilSwitchedOff) {
    AttackSpeeds s;
    s.AttackSpeedBase = 1.0f;
    s.AttackCooldownBase = 1.0f;
    s.AnimAtkSpeedBase = 1.0f;
    s._buff().SetOnBuff(1.5f);
    EXPECT_FLOAT_EQ(s.GetAnimAtkSpeed(0.0f), 1.15f);    // speed 1.5
    EXPECT_FLOAT_EQ(s.GetAttackCooldown(0.0f), 0.95f);
    s._buff().SetOffBuff();
    EXPECT_FALSE(s._buff().isBuff());
    // The percentage is 0 and not 1 when the buff is off, so it must not be multiplied in then.
    // The speed of 1.0 below shows that it is left out.
    EXPECT_FLOAT_EQ(s._buff().buffPercentage(), 0.0f);
    EXPECT_FLOAT_EQ(s.GetAnimAtkSpeed(0.0f), 1.0f);
}

TEST(MoveSpeeds, SlowedByFractionOrPercent) {
    MoveSpeeds m;
    m.MoveSpeedBase = 2.0f;
    EXPECT_FLOAT_EQ(m.GetMoveSpeed(0.0f), 2.0f);
    // 25 is above 1 and is read as a percentage: 2 x 0.75 = 1.5, the same as for the fraction
    // 0.25.
    EXPECT_FLOAT_EQ(m.GetMoveSpeed(25.0f), 1.5f);
    EXPECT_FLOAT_EQ(m.GetMoveSpeed(0.25f), 1.5f);
}

}  // namespace
