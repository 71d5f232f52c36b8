/*
 * Pins down the exact behaviour of the static helpers in FScript: number texts, list and line
 * splitting, random draws, colours, geometry, file loading, timed calls and input. Pure functions
 * run as plain tests, mostly from tables of input and expected result. Helpers that draw random
 * numbers, touch game objects or need time to pass run on a GameWorld fixture, where Frames and
 * Seconds move the game on. Some tests change shared settings, such as the assets folder or the
 * vibration switch, and put them back before they end.
 */
#include "util/f_script.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "engine/app_folder.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "support/game_world.h"

using testing_support::GameWorld;

namespace {

using Strings = std::vector<std::string>;

TEST(FormatNumber, ShowsPlainValuesAndSuffixesWithTruncation) {
    struct Case {
        double value;
        const char* text;
    };
    // From 1000 up, at most four digits are kept and the rest is cut: 12345 gives 12.34K and
    // 1234567 gives 1.234M. Trailing zeros go, so 2.5e9 is 2.5B, and the sign is dropped, so -1500
    // reads 1.5K.
    const Case cases[] = {
        {0, "0"},
        {12.345, "12.34"},
        {999.999, "1000"},  // rounds to two places first, stays under the threshold
        {1000, "1K"},
        {1234, "1.234K"},
        {12345, "12.34K"},
        {999999, "999.9K"},  // truncated, never rounded up to 1000K
        {1234567, "1.234M"},
        {2.5e9, "2.5B"},
        {7e12, "7T"},
        {1e15, "1aa"},
        {1e18, "1ab"},
        {1e21, "1ac"},
        {1e30, "1af"},
        {1e303, "1ds"},
        {-1500, "1.5K"},
        {-0.5, "0.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(FScript::FormatNumber(c.value, 3, -1), c.text) << c.value;
}

TEST(FormatNumber, KeepsItsRangeAndDecimalsJustBelowEveryPower) {
    // One step below 1000^k the text is "999.9" with the suffix of 1000^(k-1), never
    // "1000" with it; just below 100 of a unit the decimals are all there.
    auto suffix = [](int k) -> std::string {
        if (k < 5) return std::string(FScript::units.at(k));
        // Two-letter suffixes count in base 26 from k = 5. For 1e303, k is 101 and k - 5 is 96: 96
        // / 26 = 3 gives 'd', 96 % 26 = 18 gives 's', hence "ds".
        return {static_cast<char>('a' + (k - 5) / 26), static_cast<char>('a' + (k - 5) % 26)};
    };
    // Starts at 2 because values under 1000 are rounded instead of cut: the double just below 1000
    // would read "1000", not "999.9".
    for (int k = 2; k <= 101; ++k) {
        const double power = std::pow(10.0, 3 * k);
        // The largest double under the power is the hardest case: a logarithm or division that
        // rounds up would land on the next suffix.
        const double below = std::nextafter(power, 0.0);
        SCOPED_TRACE("10^" + std::to_string(3 * k));
        EXPECT_EQ(FScript::FormatNumber(below, 3, -1), "999.9" + suffix(k - 1));
    }
    EXPECT_EQ(FScript::FormatNumber(99999.99999999999, 3, -1), "99.99K");
    EXPECT_EQ(FScript::FormatNumber(999999.9999999999, 3, -1), "999.9K");
    // Neither a negative zero nor a negative value that rounds to zero may leave a minus sign in
    // the text.
    EXPECT_EQ(FScript::FormatNumber(-0.0, 3, -1), "0");
    EXPECT_EQ(FScript::FormatNumber(-0.001, 3, -1), "0");
}

TEST(FormatNumber, TwoLetterSuffixesRollOverAfterTwentySixPowers) {
    // k = 31 (10^93) is the first of the "b" suffixes.
    EXPECT_EQ(FScript::FormatNumber(1e93, 3, -1), "1ba");
    // k = 30 gives 30 - 5 = 25, the last letter of the "a" row; one power more gives 26, which
    // carries into the first letter.
    EXPECT_EQ(FScript::FormatNumber(1e90, 3, -1), "1az");
}

TEST(SplitList, SharesTheRemainderOverTheFirstParts) {
    struct Case {
        int total, parts;
        std::vector<int> expected;
    };
    // 10 over 3 is 3 each with 1 left over, which goes to the first part: 4, 3, 3. With fewer
    // units than parts the tail gets zeros, and zero parts give an empty list instead of a
    // division by zero.
    const Case cases[] = {
        {10, 3, {4, 3, 3}}, {2, 3, {1, 1, 0}}, {9, 3, {3, 3, 3}}, {0, 2, {0, 0}}, {5, 1, {5}}, {5, 0, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(FScript::SplitList(c.total, c.parts), c.expected) << c.total << "/" << c.parts;
}

TEST(SplitLine, SplitsFieldsLikeTheTextTable) {
    struct Case {
        std::string line;
        Strings fields;
    };
    // Empty fields do not survive: a trailing comma adds nothing, and in "a,,b" the second comma
    // becomes the first character of the next field. Code that reads columns by index must
    // therefore not count on blank cells.
    const Case cases[] = {
        {"a,b", {"a", "b"}},
        {"a,\"x,y\",b", {"a", "x,y", "b"}},
        {"a,", {"a"}},
        {"a,,b", {"a", ",b"}},
        {"", {}},
        {"key,\"said \\\"hi\\\"\",z", {"key", "said \\", "z"}},  // a backslash does not protect a quote inside
        {"k,ab\"cd\",e", {"k", "cd", "e"}},              // text before the opening quote is dropped
        {"k,\"last\"", {"k", "last"}},                   // no comma after the closing quote: done
        {"k,a\\\"b", {"k", "a\\\"b"}},                   // an escaped quote is ordinary text
    };
    for (const auto& c : cases) EXPECT_EQ(FScript::SplitLine(c.line), c.fields) << c.line;
}

TEST(SplitLine, UnterminatedQuoteWarnsAndKeepsTheRest) {
    EXPECT_EQ(FScript::SplitLine("id,\"never closed, really"), (Strings{"id", "never closed, really"}));
    bool warned = false;
    // Searches the recent lines instead of the last one only, so another message logged after the
    // warning does not hide it. The match includes the colour tags, so changing the markup breaks
    // the test too.
    for (const auto& l : engine::RecentLogLines(20))
        warned = warned || l.find("<color=yellow>No end quote character</color>") != std::string::npos;
    EXPECT_TRUE(warned);
}

class FScriptRolls : public GameWorld {};

TEST_F(FScriptRolls, ProbabilityOfZeroNeverAndHundredAlways) {
    for (int i = 0; i < 5000; ++i) {
        ASSERT_FALSE(FScript::ProbabilityOf(0));
        ASSERT_TRUE(FScript::ProbabilityOf(100));
    }
    int hits = 0;
    for (int i = 0; i < 10000; ++i) hits += FScript::ProbabilityOf(50) ? 1 : 0;
    // About 5051 hits are expected. The standard deviation of 10000 such draws is near 50, so a
    // margin of 300 is about six of them and chance alone hardly ever fails the test.
    EXPECT_NEAR(hits, 10000 * 50.0 / 99.0, 300);  // rolls lie in [1, 100]
}

TEST_F(FScriptRolls, RollsStayInOneToHundredOnTwoDecimals) {
    for (int i = 0; i < 5000; ++i) {
        double r = FScript::RollPercent(FScript::rand);
        ASSERT_GE(r, 1.0);
        ASSERT_LE(r, 100.0);
        // Two decimals means that a hundred times the roll is a whole number. The small tolerance
        // is there because most hundredths have no exact binary form.
        ASSERT_NEAR(r * 100.0, std::nearbyint(r * 100.0), 1e-6);
    }
}

TEST_F(FScriptRolls, CalculateRatioFallsBackWhenWeightsDoNotReachTheDraw) {
    // Weights of 0.5 in all never reach a roll of at least 1.
    std::vector<std::pair<int, float>> small{{1, 0.25f}, {2, 0.25f}};
    // The second argument is the result when no pair is reached; -7 is not a key in the list, so
    // it cannot be mistaken for a pick.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(FScript::CalculateRatio(small, -7), -7);
    // A full hundred always picks; the first pair takes its share.
    std::vector<std::pair<std::string, float>> full{{"a", 30.0f}, {"b", 70.0f}};
    int a = 0;
    for (int i = 0; i < 10000; ++i) {
        std::string k = FScript::CalculateRatio(full, std::string("none"));
        ASSERT_NE(k, "none");
        a += k == "a" ? 1 : 0;
    }
    // Rolls start at 1, so the first weight of 30 covers only the stretch from 1 to 30, which is
    // 29 of 99, or about 2929 picks instead of 3000.
    EXPECT_NEAR(a, 10000 * 29.0 / 99.0, 300);
    // An empty list and a list longer than 255 pairs both end.
    EXPECT_EQ(FScript::CalculateRatio(std::vector<std::pair<int, float>>{}, 3), 3);
    std::vector<std::pair<int, float>> longList(300, {1, 0.0f});
    // Only the last pair, at index 299, has any weight. Getting 9 proves that the walk goes past
    // index 255 and that pairs of weight zero are not picked.
    longList.back() = {9, 100.0f};
    EXPECT_EQ(FScript::CalculateRatio(longList, 0), 9);
}

TEST_F(FScriptRolls, ShuffleKeepsTheElementsAndCoversEveryOrder) {
    std::vector<int> empty;
    FScript::Shuffle(empty);
    std::vector<int> one{5};
    FScript::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});

    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v{1, 2, 3};
        FScript::Shuffle(v);
        ++seen[v];
    }
    // An order that did not turn up has no entry in the map, so the loop below could not notice
    // it; the size check has to come first. Three elements have 3! = 6 orders, hence about 1000 of
    // 6000 shuffles each.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);

    // Longer than a byte can index: still ends, still a permutation.
    std::vector<int> big(1000);
    std::iota(big.begin(), big.end(), 0);
    FScript::Shuffle(big);
    std::vector<int> sorted = big;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(sorted[static_cast<size_t>(i)], i);
    // The values went in ascending, so a shuffle that did nothing would pass the permutation check
    // above. This line catches it.
    EXPECT_FALSE(std::is_sorted(big.begin(), big.end()));
}

TEST_F(FScriptRolls, ShuffleReplaysUnderTheRunSeed) {
    auto run = [] {
        // Both runs have to start from the same random state. Without the reset the second shuffle
        // would carry on from the draws of the first and give another order.
        FScript::ResetStatics();
        std::vector<int> v(40);
        std::iota(v.begin(), v.end(), 0);
        FScript::Shuffle(v);
        return v;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(FScriptRolls, ShuffleArrayMovesEveryElement) {
    std::vector<int> single{4};
    FScript::ShuffleArray(single);
    EXPECT_EQ(single, std::vector<int>{4});
    // The rule is stricter than for Shuffle: no element may stay at its index. Two elements
    // therefore have a single valid result, the swap, while a lone element has nowhere to go and
    // stays. It is repeated because one lucky shuffle would prove little.
    for (int i = 0; i < 200; ++i) {
        std::vector<int> two{1, 2};
        FScript::ShuffleArray(two);
        ASSERT_EQ(two, (std::vector<int>{2, 1}));
        // Each value equals its starting index, so v[k] == k means that the element has not moved.
        std::vector<int> v{0, 1, 2, 3, 4, 5, 6};
        FScript::ShuffleArray(v);
        for (int k = 0; k < 7; ++k) ASSERT_NE(v[static_cast<size_t>(k)], k);
    }
}

TEST(GetHexColor, ParsesNamesShortAndLongFormsAndRejectsGarbage) {
    using engine::Color;
    struct Case {
        const char* text;
        Color colour;
    };
    // Short forms double each digit: "#f80" becomes ff, 88, 00, which is 255, 136, 0, and a fourth
    // digit 8 gives alpha 136. Black is the answer for a missing '#', a wrong digit count, a digit
    // outside hex or an unknown name; "reddish" shows that a name has to match in full.
    const Case cases[] = {
        {"#FF0000", Color::FromRgb8(255, 0, 0)},
        {"#00ff0080", Color::FromRgb8(0, 255, 0, 128)},
        {"#f80", Color::FromRgb8(255, 136, 0)},
        {"#f808", Color::FromRgb8(255, 136, 0, 136)},
        {"red", Color::FromRgb8(255, 0, 0)},
        {"Yellow", Color::FromRgb8(255, 255, 0)},
        {"grey", Color::FromRgb8(128, 128, 128)},
        {"orange", Color::FromRgb8(255, 165, 0)},
        {"white", Color::White()},
        {"", Color::Black()},
        {"#", Color::Black()},
        {"#12345", Color::Black()},
        {"#GG0000", Color::Black()},
        {"FF0000", Color::Black()},
        {"reddish", Color::Black()},
    };
    for (const auto& c : cases) EXPECT_EQ(FScript::GetHexColor(c.text), c.colour) << c.text;
}

TEST(FScriptGeometry, CirclePosStartsUpAndTurnsClockwise) {
    const engine::Vec3 c{1, 2, 3};
    // x and y come from float trigonometry, where the sine of 180 degrees is not exactly 0, so
    // they get a tolerance. z is taken from the centre unchanged and is compared exactly.
    auto near = [](engine::Vec3 a, engine::Vec3 b) {
        return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && a.z == b.z;
    };
    EXPECT_TRUE(near(FScript::CirclePos(c, 0, 2), {1, 4, 3}));
    EXPECT_TRUE(near(FScript::CirclePos(c, 90, 2), {3, 2, 3}));
    EXPECT_TRUE(near(FScript::CirclePos(c, 180, 2), {1, 0, 3}));
}

TEST(FScriptGeometry, CheckDistanceComparesTheSquaredDistanceWithTheRangeAsItStands) {
    // Points 2 apart: squared distance 4.
    EXPECT_FALSE(FScript::CheckDistance({0, 0}, {2, 0}, 2.0f));
    // The comparison is strict and the range is not squared by the function: 4 < 4 fails, 4 < 4.01
    // holds. To cover a distance d, the caller has to pass a range above d * d.
    EXPECT_FALSE(FScript::CheckDistance({0, 0}, {2, 0}, 4.0f));
    EXPECT_TRUE(FScript::CheckDistance({0, 0}, {2, 0}, 4.01f));
}

TEST(FScriptArrays, JoinAndClean) {
    EXPECT_EQ(FScript::arrJoin({"a", "", "c"}, ", "), "a, , c");
    EXPECT_EQ(FScript::arrJoin({}, ","), "");
    EXPECT_EQ(FScript::removeArrNull(Strings{"", "x", "", "y"}), (Strings{"x", "y"}));
}

// The later unnamed namespace blocks belong to the same namespace within this source file, so
// their tests can use this fixture as well.
class FScriptScene : public GameWorld {};

TEST_F(FScriptScene, RemoveArrDuplicatedClearsLaterRepeatsInPlace) {
    auto* a = engine::GameObject::Create("a");
    auto* b = engine::GameObject::Create("b");
    std::vector<engine::GameObject*> arr{a, b, a, nullptr, b, a};
    auto out = FScript::removeArrDuplicated(arr);
    EXPECT_EQ(out, (std::vector<engine::GameObject*>{a, b}));
    // The argument is changed too. Repeats at indexes 2, 4 and 5 become null while the length
    // stays 6, so code that keeps using the array has to expect null entries; the returned list
    // holds none.
    EXPECT_EQ(arr, (std::vector<engine::GameObject*>{a, b, nullptr, nullptr, nullptr, nullptr}));
}

TEST_F(FScriptScene, RotateDirFacesAwayFromTheTargetPlusTheOffset) {
    auto* o = engine::GameObject::Create("arrow");
    o->transform().SetPosition({1, 1, 0});
    FScript::RotateDir(*o, {0, 0, 0}, 0);
    // From the target at the origin to the object at (1, 1) the direction is (1, 1), which is 45
    // degrees. In the second call it is (0, -1), so -90 + 90 gives 0.
    EXPECT_NEAR(o->transform().rotation(), 45.0f, 1e-4f);
    FScript::RotateDir(*o, {1, 2, 0}, 90);  // target above: the object points down, then +90
    EXPECT_NEAR(o->transform().rotation(), 0.0f, 1e-4f);
}

TEST_F(FScriptScene, SetAutoSizeKeepsTheAspect) {
    auto* o = engine::GameObject::Create("img");
    auto* img = o->AddComponent<engine::RectTransform>();
    img->sizeDelta = {200, 100};
    auto* frame = engine::GameObject::Create("frame")->AddComponent<engine::RectTransform>();
    frame->sizeDelta = {50, 300};
    FScript::SetAutoSize(true, *img, *frame);
    // True fits the height: 300 / 100 = 3, so the width becomes 200 * 3 = 600. False fits the
    // width, now starting from 600 by 300: 50 / 600 of 300 is 25.
    EXPECT_EQ(img->size(), (engine::Vec2{600, 300}));
    FScript::SetAutoSize(false, *img, *frame);
    EXPECT_EQ(img->size(), (engine::Vec2{50, 25}));
}

TEST_F(FScriptScene, TickerRunsAtOnceThenEachRealSecondEvenWhenPaused) {
    engine::GameObject::Create("FScript")->AddComponent<FScript>();
    int ticks = 0;
    auto handle = FScript::ExecuteEachSecondRealTime([&] { ++ticks; });
    EXPECT_TRUE(handle);
    EXPECT_EQ(ticks, 1);
    engine::Time::SetTimeScale(0.0f);
    // One tick came with the call itself and three more fall at 1, 2 and 3 seconds. The extra 0.05
    // keeps the third clear of the frame boundary. A time scale of 0 must not hold them back.
    Seconds(3.05);
    EXPECT_EQ(ticks, 4);
    engine::StopRoutine(handle);
    Seconds(2);
    EXPECT_EQ(ticks, 4);
}

TEST_F(FScriptScene, TickerNeedsTheLibraryObject) {
    // With no FScript component in the scene, the call returns an empty handle, so callers can
    // test the handle to learn whether the ticker started.
    EXPECT_FALSE(FScript::ExecuteEachSecondRealTime([] {}));
}

TEST_F(FScriptScene, LoadFileDropsPackageLinesAndCarriageReturns) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "wavehold_fscript_assets";
    fs::create_directories(dir);
    {
        // Binary mode keeps "\r\n" exactly as written on every platform. The last line has no line
        // end, which checks that it is still returned.
        std::ofstream out(dir / "Sample.txt", std::ios::binary);
        out << "key,en\r\n" << "tx2,Hello\r\n" << "build," << FScript::kPackageId << "\r\n" << "tx3,Bye";
    }
    engine::AppFolder::SetAssetsDir(dir);
    EXPECT_EQ(FScript::LoadFile("Sample"), (Strings{"key,en", "tx2,Hello", "tx3,Bye"}));
    EXPECT_EQ(FScript::LoadFile("Sample.txt").size(), 3u);
    EXPECT_TRUE(FScript::LoadFile("Missing").empty());
    // The assets folder is a shared setting, so it is reset before the directory goes; later tests
    // would otherwise look in a folder that no longer exists.
    engine::AppFolder::Reset();
    fs::remove_all(dir);
}

}  // namespace

#include "core/dt_ctr.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/device/haptics.h"

namespace {

TEST_F(FScriptScene, VibrationPlaysItsPatternAfterEachPauseUnlessSwitchedOff) {
    engine::GameObject::Create("FScript")->AddComponent<FScript>();
    DTCtr::GS.IsOnVibrate = true;
    FScript::CallVibrate(1, 3);
    EXPECT_TRUE(engine::Haptics::history().empty());  // the first pulse waits 0.3 s
    // Pulses fall at 0.3, 0.6 and 0.9 seconds, so 0.95 is just past the third.
    Seconds(0.95);
    using engine::HapticPulse;
    EXPECT_EQ(engine::Haptics::history(), (std::vector<HapticPulse>{HapticPulse::Light, HapticPulse::Light,
                                                                    HapticPulse::Light}));
    // These calls overlap, and neither cancels the other: pattern 0 adds a Strong pulse and
    // pattern 2 a Default one, which makes 3 + 2 = 5 in the history.
    FScript::CallVibrate(0, 1);
    FScript::CallVibrate(2, 1);
    FScript::CallVibrate(9, 2);  // not a pattern: nothing
    Seconds(1);
    EXPECT_EQ(engine::Haptics::history().size(), 5u);
    EXPECT_EQ(engine::Haptics::history()[3], HapticPulse::Strong);
    EXPECT_EQ(engine::Haptics::history()[4], HapticPulse::Default);

    DTCtr::GS.IsOnVibrate = false;
    FScript::CallVibrate(2, 4);
    Seconds(2);
    EXPECT_EQ(engine::Haptics::history().size(), 5u);
    // The switch is static and outlives this test, so it is turned back on for whatever runs next.
    DTCtr::GS.IsOnVibrate = true;
}

TEST_F(FScriptScene, SetSpineStartusNeverRestartsWhatPlays) {
    auto* o = engine::GameObject::Create("Knight");
    auto* skg = o->AddComponent<engine::SkeletonAnimation>("demo");
    FScript::SetSpineStartus(*skg, 1.0f, "walk", true);
    // Keeping the current track entry lets the test tell a continued animation from a restarted
    // one, which would have the same name. Asking again for "walk" must leave entry and time
    // alone, yet still apply the new speed.
    auto first = skg->state().GetCurrent(engine::AnimationState::kBodyTrack);
    ASSERT_TRUE(first);
    Seconds(0.3);
    const float t = skg->CurrentTime();
    FScript::SetSpineStartus(*skg, 2.5f, "walk", true);
    EXPECT_EQ(skg->state().GetCurrent(engine::AnimationState::kBodyTrack), first);
    EXPECT_FLOAT_EQ(skg->CurrentTime(), t);
    EXPECT_FLOAT_EQ(skg->state().timeScale, 2.5f);
    FScript::SetSpineStartus(*skg, 1.0f, "idle", true);
    EXPECT_EQ(skg->CurrentName(), "idle");
}

TEST_F(FScriptScene, AddEventRunsItsActionOnItsEventOnly) {
    int runs = 0;
    auto entry = FScript::AddEvent([&] { ++runs; }, engine::EventTriggerType::PointerDown);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->eventID, engine::EventTriggerType::PointerDown);
    auto* o = engine::GameObject::Create("Claim");
    auto* trigger = o->AddComponent<engine::EventTrigger>();
    // AddEvent only builds the entry; it reacts to nothing until it is added to a trigger on an
    // object.
    trigger->AddEntry(entry);
    engine::PointerEventData e;
    trigger->OnPointerClick(e);
    EXPECT_EQ(runs, 0);
    trigger->OnPointerDown(e);
    EXPECT_EQ(runs, 1);
}

}  // namespace

#include "engine/device/network.h"

namespace {

TEST_F(FScriptScene, CheckConectAsksTheDevice) {
    // The argument is the opposite of the probe's answer in both calls, so the result can only
    // have come from the probe.
    engine::Network::SetProbe([] { return false; });
    EXPECT_FALSE(FScript::CheckConect(true));
    engine::Network::SetProbe([] { return true; });
    EXPECT_TRUE(FScript::CheckConect(false));
}

}  // namespace

#include "engine/camera/camera.h"
#include "engine/input/input.h"

namespace {

TEST_F(FScriptScene, GetMousePointConvertsThePointerThroughTheMainCamera) {
    engine::Input::Install();
    auto* camObject = engine::GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->orthographicSize = 5.0f;
    cam->SetScreenSizeOverride({1080, 1920});
    camObject->transform().SetPosition({10, 20, 0});
    engine::Input::InjectPointer(engine::Input::kMouseId, {540, 960}, true);  // the screen's centre
    // A frame runs after each injected pointer, before the position is read back.
    Frames(1);
    const engine::Vec2 centre = FScript::GetMousePoint();
    EXPECT_NEAR(centre.x, 10.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 20.0f, 1e-3f);
    engine::Input::InjectPointer(engine::Input::kMouseId, {1080, 1920}, true);  // upper-right corner
    Frames(1);
    const engine::Vec2 corner = FScript::GetMousePoint();
    // Half the view height is 5 and half its width is 5 * 1080 / 1920 = 2.8125, so the corner lies
    // at (12.8125, 25) in the world.
    EXPECT_NEAR(corner.x, 10.0f + 5.0f * 1080.0f / 1920.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 25.0f, 1e-3f);
}

}  // namespace
