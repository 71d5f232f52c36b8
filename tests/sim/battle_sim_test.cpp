// The simulator plays whole battles with the game's rules and keeps true tallies: the
// same seed replays exactly, every kill, loss and drop is counted once, the recruit
// order and the unit cap are kept, and a battle that cannot end is given up.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "sim/battle_sim.h"
#include "sim/sim_report.h"
#include "support/game_world.h"

namespace {

using Json = nlohmann::json;

// Each test edits config_ and then calls Run, which serialises it afresh. An edit made between two
// runs therefore affects only the later one.
class BattleSimTest : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        std::string text, error;
        // A fatal failure in SetUp also keeps the test body from running, so no test plays with a
        // half-built configuration.
        ASSERT_TRUE(sim::LoadConfigText(sim::SimOptions{}, text, error)) << error;
        config_ = Json::parse(text);
        auto& sm = config_["BattlePage"]["StageManager"];
        // Short waits keep nine-wave battles quick, and the tests lean on the value: nine
        // countdowns of one second give the 9-second lower bound of a won battle.
        sm["CountToStartWave"] = 1;
        sm["TimeToSpawnEnemy"] = 0.5;
    }

    /// The nine waves of stage `stage` (1 to 5), each of `count` enemies of `type`.
    void Waves(const std::string& type, int count, int stage = 1) {
        Json waves = Json::array();
        // The braces matter: a list of pairs that start with a string becomes a JSON object, and
        // the extra pair around it makes TotalEnemys an array holding that one object.
        for (int i = 0; i < 9; ++i) waves.push_back({{"TotalEnemys", {{{"EnemyType", type}, {"Quantity", count}}}}});
        config_["BattlePage"]["StageManager"]["TotalStage"]["Stage" + std::to_string(stage)]["TotalWaves"] = waves;
    }

    // `type` must exist in the configuration, because operator[] on a const Json cannot add a
    // missing key.
    const Json& Enemy(const std::string& type) const { return config_["EnemyManager"][type]; }

    sim::SimRun Run(const sim::SimOptions& o, uint64_t seed = 5, std::string* warning = nullptr) {
        return sim::RunBattle(o, config_.dump(), seed, warning);
    }

    Json config_;
};

// Levels high enough to win the stages the tests set up. Tests that need a loss or a stall start
// from plain SimOptions instead.
sim::SimOptions StrongArmy() {
    sim::SimOptions o;
    o.heroLevel = 20;
    o.armyLevel = 30;
    o.recruit = {ArmyType::Swordman};
    return o;
}

TEST_F(BattleSimTest, TheSameSeedReplaysTheBattleExactly) {
    Waves("Swordman", 3);
    const sim::SimOptions o = StrongArmy();
    std::ostringstream first, second;
    // Two seeds in one report, so that seed 12 is played after another battle. Below it is played
    // without seed 11 before it, and must give the same entry: runs[1] here, runs[0] there.
    sim::PrintJson(first, o, {Run(o, 11), Run(o, 12)});
    sim::PrintJson(second, o, {Run(o, 11), Run(o, 12)});
    EXPECT_EQ(first.str(), second.str());
    // A run does not depend on the runs before it.
    std::ostringstream alone;
    sim::PrintJson(alone, o, {Run(o, 12)});
    EXPECT_EQ(Json::parse(first.str())["runs"][1], Json::parse(alone.str())["runs"][0]);
}

TEST_F(BattleSimTest, AWonBattleCountsEveryKillAndDropOnce) {
    Waves("Swordman", 2);
    const sim::SimRun r = Run(StrongArmy());
    ASSERT_TRUE(r.victory);
    EXPECT_FALSE(r.stalled);
    EXPECT_EQ(r.wavesCleared, 9);
    // Nine waves of two make 18. Experience and coins must be exactly 18 times the base values, so
    // a drop counted twice or missed shows up.
    EXPECT_EQ(r.kills[static_cast<size_t>(EnemiesType::Swordman)], 18);
    EXPECT_EQ(r.KillsTotal(), 18);
    EXPECT_DOUBLE_EQ(r.experience, 18 * Enemy("Swordman")["ExpBase"].get<double>());
    EXPECT_DOUBLE_EQ(r.coins, 18 * Enemy("Swordman")["CoinDropBase"].get<double>());
    EXPECT_GT(r.RecruitedTotal(), 0);
    EXPECT_LE(r.LostTotal(), r.RecruitedTotal());
    EXPECT_GT(r.battleSeconds, 9.0);  // nine countdowns at least
}

TEST_F(BattleSimTest, PlaysTheStageAskedFor) {
    Waves("Swordman", 1);
    // Stage 1 has swordsmen and stage 4 wolves, so a run that ignored `stage` would show the wrong
    // kind of kills.
    Waves("Wolf", 1, 4);
    sim::SimOptions o = StrongArmy();
    o.stage = 4;
    const sim::SimRun r = Run(o);
    EXPECT_TRUE(r.victory);
    EXPECT_EQ(r.kills[static_cast<size_t>(EnemiesType::Wolf)], 9);
    EXPECT_EQ(r.KillsTotal(), 9);
}

TEST_F(BattleSimTest, ALostBattleEndsWithTheHeroAndEveryUnitDown) {
    Waves("Boss2", 3);
    sim::SimOptions o;
    o.recruit = {ArmyType::Swordman};
    const sim::SimRun r = Run(o);
    EXPECT_FALSE(r.victory);
    EXPECT_FALSE(r.stalled);
    EXPECT_TRUE(r.heroFell);
    EXPECT_EQ(r.wavesCleared, 0);
    // The battle is lost only when nobody is left standing, so every unit recruited must also be
    // counted as lost.
    EXPECT_EQ(r.LostTotal(), r.RecruitedTotal());
    EXPECT_GE(r.RecruitedTotal(), 4);  // the start coins buy four swordsmen
}

TEST_F(BattleSimTest, RecruitsInTurnOnlyWhatIsOnSaleAndWithinTheCap) {
    Waves("Swordman", 2);
    sim::SimOptions o = StrongArmy();
    o.recruit = {ArmyType::Archer, ArmyType::Swordman};  // the archer is still locked
    std::string warning;
    sim::SimRun r = Run(o, 5, &warning);
    EXPECT_NE(warning.find("Archer"), std::string::npos);
    EXPECT_EQ(r.recruited[static_cast<size_t>(ArmyType::Archer)], 0);
    // The locked archer comes first in the order, yet swordsmen are still bought: a type not on
    // sale is passed over and does not block the turn.
    EXPECT_GT(r.recruited[static_cast<size_t>(ArmyType::Swordman)], 0);

    o.unlocks = {ArmyType::Archer};
    o.maxUnits = 2;
    // The same string is handed in again, still holding the first run's warning; it must come back
    // empty when there is nothing to warn about.
    r = Run(o, 5, &warning);
    EXPECT_TRUE(warning.empty()) << warning;
    const int archers = r.recruited[static_cast<size_t>(ArmyType::Archer)];
    const int swordsmen = r.recruited[static_cast<size_t>(ArmyType::Swordman)];
    EXPECT_EQ(archers, 1);  // one of each fills the cap, and nobody fell to free a place
    EXPECT_EQ(swordsmen, 1);
    EXPECT_EQ(r.LostTotal(), 0);
}

TEST_F(BattleSimTest, ABattleThatCannotEndIsGivenUpAsStalled) {
    Waves("Swordman", 1);
    sim::SimOptions o;
    o.recruit = {};
    o.maxSeconds = 0.5;  // the first wave's doors are not even open yet
    const sim::SimRun r = Run(o);
    EXPECT_TRUE(r.stalled);
    EXPECT_FALSE(r.victory);
    // The battle advances in steps, so the end may miss the limit by up to a sixtieth of a second.
    EXPECT_NEAR(r.battleSeconds, 0.5, 1.0 / 60.0);
}

TEST_F(BattleSimTest, AnUnusableConfigurationPlaysNothing) {
    const sim::SimRun r = sim::RunBattle(sim::SimOptions{}, "{not json", 1);
    EXPECT_TRUE(r.configError);
    EXPECT_EQ(r.battleSeconds, 0.0);
}

TEST(SimSummary, AveragesOverRunsAndVictoryTimeOverVictoriesOnly) {
    sim::SimRun won, lost;
    won.victory = true;
    won.battleSeconds = 300;
    won.wavesCleared = 9;
    won.kills[1] = 10;
    lost.battleSeconds = 100;
    lost.wavesCleared = 4;
    lost.kills[1] = 4;
    const sim::SimSummary s = sim::Summarize({won, lost});
    // One win in two runs gives 0.5, the mean time is (300 + 100) / 2 = 200 and the mean waves (9
    // + 4) / 2 = 6.5. Kills are summed, not averaged: 10 + 4 = 14.
    EXPECT_DOUBLE_EQ(s.winRate, 0.5);
    EXPECT_DOUBLE_EQ(s.meanSeconds, 200);
    EXPECT_DOUBLE_EQ(s.meanVictorySeconds, 300);
    EXPECT_DOUBLE_EQ(s.meanWaves, 6.5);
    EXPECT_EQ(s.kills[1], 14);
    EXPECT_EQ(sim::Summarize({}).runs, 0);
}

namespace boss_tally {

using Stages = ConfigDatas::BattlePages::StageManagers::Stages;

// One Boss1 in wave 1, two Boss2 in wave 2 and no boss in wave 3. The expected counts in the cases
// below follow from this plan.
Stages ThreeWaves() {
    Stages s;
    auto wave = [](std::vector<std::pair<const char*, int>> entries) {
        ConfigDatas::BattlePages::StageManagers::Waves w;
        for (auto [type, n] : entries) w.TotalEnemys.push_back({type, n});
        return w;
    };
    s.TotalWaves = {wave({{"Swordman", 3}, {"Boss1", 1}}), wave({{"Boss2", 2}}), wave({{"Swordman", 1}})};
    return s;
}

constexpr size_t kBoss1 = static_cast<size_t>(EnemiesType::Boss1);
constexpr size_t kBoss2 = static_cast<size_t>(EnemiesType::Boss2);

TEST(SimBosses, AClearedWaveThatNeverBroughtItsBossIsASkipAndTheWaveInProgressIsNot) {
    struct Case {
        const char* what;
        bool victory;
        int wavesCleared;
        int boss1Out, boss2Out;  ///< came out in waves 1 and 2
        int planned, met;
        std::vector<std::pair<int, int>> skipped;  ///< (wave, count)
    };
    // Planned bosses include those of the wave in progress. Losing in the second wave plans 1 + 2
    // = 3, but the two Boss2 that had not come out are not skips, since that wave was not cleared.
    // In the second case both waves were cleared, so wave 1 skips one and wave 2 skips 2 - 1 = 1.
    const Case cases[] = {
        {"every boss came", true, 3, 1, 2, 3, 3, {}},
        {"both waves cleared short", false, 2, 0, 1, 3, 1, {{1, 1}, {2, 1}}},
        {"lost in the second wave", false, 1, 1, 0, 3, 1, {}},
        {"lost in the first wave", false, 0, 0, 0, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::SimRun run;
        run.victory = c.victory;
        run.wavesCleared = c.wavesCleared;
        // cameOut counts waves from 0, while the wave in a skip counts from 1. The swordsmen are
        // there to show that ordinary enemies stay out of the boss totals.
        run.cameOut[0][static_cast<size_t>(EnemiesType::Swordman)] = 3;
        run.cameOut[0][kBoss1] = c.boss1Out;
        run.cameOut[1][kBoss2] = c.boss2Out;
        sim::TallyBosses(run, ThreeWaves());
        EXPECT_EQ(run.BossesPlannedTotal(), c.planned);
        EXPECT_EQ(run.BossesMetTotal(), c.met);
        ASSERT_EQ(run.bossesSkipped.size(), c.skipped.size());
        for (size_t i = 0; i < c.skipped.size(); ++i) {
            EXPECT_EQ(run.bossesSkipped[i].wave, c.skipped[i].first);
            EXPECT_EQ(run.bossesSkipped[i].count, c.skipped[i].second);
            // Skips are listed in wave order, so of two the first is wave 1's Boss1 and the second
            // wave 2's Boss2.
            EXPECT_EQ(run.bossesSkipped[i].type, i == 0 && c.skipped.size() == 2 ? EnemiesType::Boss1 : EnemiesType::Boss2);
        }
    }
}

}  // namespace boss_tally

TEST_F(BattleSimTest, ReportsTheBossesAStrongArmyNeverSaw) {
    // The second stage has one door: a boss among swordsmen that fall as they come out is
    // left behind whenever the wave is cleared first.
    Json waves = Json::array();
    for (int i = 0; i < 9; ++i)
        waves.push_back({{"TotalEnemys", {{{"EnemyType", "Swordman"}, {"Quantity", 6}}, {{"EnemyType", "Boss1"}, {"Quantity", 1}}}}});
    config_["BattlePage"]["StageManager"]["TotalStage"]["Stage2"]["TotalWaves"] = waves;
    config_["BattlePage"]["StageManager"]["TimeToSpawnEnemy"] = 1.5;  // as shipped: time to fell each one
    sim::SimOptions o = StrongArmy();
    o.stage = 2;
    o.heroLevel = o.armyLevel = 40;
    const sim::SimRun r = Run(o, 3);
    ASSERT_TRUE(r.victory);
    EXPECT_EQ(r.BossesPlannedTotal(), 9);
    int skipped = 0;
    for (const sim::BossSkip& s : r.bossesSkipped) skipped += s.count;
    EXPECT_GT(skipped, 0) << "some wave was cleared with its boss behind the door";
    // Each of the nine planned bosses is either met or skipped, never both and never neither.
    EXPECT_EQ(r.BossesMetTotal() + skipped, 9);
    EXPECT_EQ(r.bossesMet[boss_tally::kBoss1], r.kills[boss_tally::kBoss1]) << "every boss that came out fell";

    // Alone in its wave the boss always comes.
    Waves("Boss1", 1, 2);
    // Waves has just replaced stage 2 in config_, so the same options and seed now play the
    // boss-only waves.
    const sim::SimRun alone = Run(o, 3);
    EXPECT_EQ(alone.BossesMetTotal(), 9);
    EXPECT_TRUE(alone.bossesSkipped.empty());
    std::ostringstream text;
    sim::PrintText(text, o, {r, alone});
    // The line break right after the count matters: it matches a run with nothing skipped. The
    // "Boss1 on wave" text looked for next can only come from `r`, as `alone` has no skips.
    EXPECT_NE(text.str().find("bosses met 9 of 9\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Boss1 on wave "), std::string::npos) << text.str();
}

}  // namespace
