// Enumeration names, gifts, wave entries, healing per frame and the one-shot countdown.

#include <gtest/gtest.h>

#include "data/countdowns.h"
#include "data/effect_records.h"
#include "data/game_enums.h"
#include "data/wave_records.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "support/game_world.h"

namespace {

// Checks the small records that the rest of the data relies on: parsing enumeration names, gifts,
// the entries of a wave, the healing share per frame and the one-shot countdown. The first four
// are plain value checks. The countdown tests need the simulated game, because a countdown runs as
// a routine on a host object and moves on only as Seconds advances the game time.
TEST(ParseEnum, NamesIgnoreCaseAndNumbersAreValues) {
    EXPECT_EQ(ParseEnum<EnemiesType>("archer"), EnemiesType::Archer);
    EXPECT_EQ(ParseEnum<EnemiesType>("BOSS5"), EnemiesType::Boss5);
    EXPECT_EQ(ParseEnum<EnemiesType>(" Wolf "), EnemiesType::Wolf);
    // A text of digits is taken as the enumerator's value, and Mage has the value 3.
    EXPECT_EQ(ParseEnum<EnemiesType>("3"), EnemiesType::Mage);
    EXPECT_EQ(ParseEnum<ResourceOfGameType>("gem"), ResourceOfGameType::Gem);
    // Numbers that name no value, and texts that are no name, do not parse.
    for (const char* bad : {"Dragon", "", "11", "-1", "3.0", "Arch er"})
        EXPECT_FALSE(ParseEnum<EnemiesType>(bad).has_value()) << bad;
}

TEST(Gift, ResourceAndDoubledQuantity) {
    Gift g{"gem", 25};
    EXPECT_EQ(g.GetResourceType(), ResourceOfGameType::Gem);
    EXPECT_EQ(g.GetQuantity(false), 25);
    EXPECT_EQ(g.GetQuantity(true), 50);
    g.ResourceType = "diamonds";
    // An unknown resource name gives None instead of an error.
    EXPECT_EQ(g.GetResourceType(), ResourceOfGameType::None);
}

TEST(EnemyInWave, TemplateIndicesOfTheEntry) {
    struct Case {
        const char* type;
        int quantity;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"archer", 3, {1, 1, 1}},
        {"Boss5", 1, {9}},
        {"Swordman", 2, {0, 0}},
        {"Dragon", 2, {0, 0}},  // no such enemy: the first template
        {"None", 1, {0}},       // a name without a template, likewise
        {"Mage", 0, {}},
        {"Mage", -2, {}},
    };
    // The template index is repeated once for each enemy, so three archers give {1, 1, 1}. A
    // quantity of zero or less gives an empty list.
    for (const auto& c : cases) EXPECT_EQ((EnemyInWave{c.type, c.quantity}.GetEnemiesId()), c.expected) << c.type;
}

TEST(EffectHealers, HealsAShareOfTheTotalEachFrame) {
    EffectHealers h;
    h.SetLoad(120.0f, 2.0f);
    // The total is spread over the frames of the duration. At 60 frames per second, 120 over 2
    // seconds is 120 / 120 = 1 per frame.
    EXPECT_FLOAT_EQ(h.GetRegenerationValue(), 120.0f / (2.0f * engine::Time::targetFrameRate()));
    EXPECT_FLOAT_EQ(h.GetHealDurationValue(), 2.0f);
}

class CountdownsTest : public testing_support::GameWorld {};

TEST_F(CountdownsTest, CallsTheActionOnceAfterItsGameTime) {
    auto* host = engine::GameObject::Create("host");
    int calls = 0;
    Countdowns c;
    c.Ini(host, 1.0f, [&] { ++calls; });
    c.StartCountown();
    Seconds(0.9);
    EXPECT_EQ(calls, 0);
    Seconds(0.2);
    EXPECT_EQ(calls, 1);
    Seconds(2.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(CountdownsTest, ARestartIsEndedByTheFirstCountdown) {
    auto* host = engine::GameObject::Create("host");
    int calls = 0;
    Countdowns c;
    c.Ini(host, 1.0f, [&] { ++calls; });
    c.StartCountown();
    Seconds(0.5);
    c.StartCountown();  // a second routine; the stored handle is now the second one
    // The time is now 1.1 seconds, past the first routine's end at 1.0 but before the second's at
    // 1.5. The further second below shows that the second never fires.
    Seconds(0.6);
    EXPECT_EQ(calls, 1);  // the first one fired and stopped the second
    Seconds(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(CountdownsTest, StandsStillWhileThePauseLasts) {
    auto* host = engine::GameObject::Create("host");
    int calls = 0;
    Countdowns c;
    // The wait runs on scaled game time, so at scale 0 three seconds add nothing to it and the
    // full 0.5 is still to come.
    engine::Time::SetTimeScale(0.0f);
    c.Ini(host, 0.5f, [&] { ++calls; });
    c.StartCountown();
    Seconds(3.0);
    EXPECT_EQ(calls, 0);
    engine::Time::SetTimeScale(1.0f);
    Seconds(0.6);
    EXPECT_EQ(calls, 1);
}

TEST_F(CountdownsTest, StopAndLaterIniKeepTheRunningWaitButCallTheNewAction) {
    auto* host = engine::GameObject::Create("host");
    int first = 0, second = 0;
    Countdowns c;
    c.Ini(host, 1.0f, [&] { ++first; });
    c.StartCountown();
    // The running wait keeps its 1 second and ignores the 5, but the action is looked up when the
    // wait ends, so the new one is called.
    c.Ini(host, 5.0f, [&] { ++second; });
    Seconds(1.1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    c.StartCountown();
    c.StopCountdown();
    // Six seconds exceed the new wait of 5, so an unchanged count shows that the stop took effect.
    Seconds(6.0);
    EXPECT_EQ(second, 1);
}

TEST_F(CountdownsTest, ARoutineOutlivingItsCountdownDoesNotCallBack) {
    auto* host = engine::GameObject::Create("host");
    int calls = 0;
    {
        auto c = std::make_unique<Countdowns>();
        c->Ini(host, 1.0f, [&] { ++calls; });
        c->StartCountown();
        c->StartCountown();  // the first routine's handle is no longer stored
    }
    // The countdown is gone by now, but the host and the first routine on it are not. When that
    // wait ends, it must notice this and not call back.
    Seconds(2.0);
    EXPECT_EQ(calls, 0);
}

}  // namespace
