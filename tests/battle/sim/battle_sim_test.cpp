// The simulator plays whole battles with the game's rules and keeps true tallies: the
// same seed replays exactly, every kill, loss and drop is counted once, the recruit
// order and the unit cap are kept, and a battle that cannot end is given up.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "battle/sim/battle_sim.h"
#include "battle/sim/sim_report.h"
#include "support/game_world.h"

namespace {

using Json = nlohmann::json;

class BattleSimTest : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        std::string text, error;
        ASSERT_TRUE(sim::LoadConfigText(sim::SimOptions{}, text, error)) << error;
        config_ = Json::parse(text);
        auto& sm = config_["BattlePage"]["StageManager"];
        sm["CountToStartWave"] = 1;
        sm["TimeToSpawnEnemy"] = 0.5;
    }

    /// The nine waves of stage `stage` (1 to 5), each of `count` enemies of `type`.
    void Waves(const std::string& type, int count, int stage = 1) {
        Json waves = Json::array();
        for (int i = 0; i < 9; ++i) waves.push_back({{"TotalEnemys", {{{"EnemyType", type}, {"Quantity", count}}}}});
        config_["BattlePage"]["StageManager"]["TotalStage"]["Stage" + std::to_string(stage)]["TotalWaves"] = waves;
    }

    const Json& Enemy(const std::string& type) const { return config_["EnemyManager"][type]; }

    sim::SimRun Run(const sim::SimOptions& o, uint64_t seed = 5, std::string* warning = nullptr) {
        return sim::RunBattle(o, config_.dump(), seed, warning);
    }

    Json config_;
};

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
    Waves("Wolf", 1, 4);
    sim::SimOptions o = StrongArmy();
    o.stage = 4;
    const sim::SimRun r = Run(o);
    EXPECT_TRUE(r.victory);
    EXPECT_EQ(r.kills[static_cast<size_t>(EnemiesType::Wolf)], 9);
    EXPECT_EQ(r.KillsTotal(), 9);
}

TEST_F(BattleSimTest, ALostBattleEndsWithTheHeroAndEveryUnitDown) {
    Waves("Boss1", 3);
    sim::SimOptions o;
    o.recruit = {ArmyType::Swordman};
    const sim::SimRun r = Run(o);
    EXPECT_FALSE(r.victory);
    EXPECT_FALSE(r.stalled);
    EXPECT_TRUE(r.heroFell);
    EXPECT_EQ(r.wavesCleared, 0);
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
    EXPECT_GT(r.recruited[static_cast<size_t>(ArmyType::Swordman)], 0);

    o.unlocks = {ArmyType::Archer};
    o.maxUnits = 2;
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
    EXPECT_DOUBLE_EQ(s.winRate, 0.5);
    EXPECT_DOUBLE_EQ(s.meanSeconds, 200);
    EXPECT_DOUBLE_EQ(s.meanVictorySeconds, 300);
    EXPECT_DOUBLE_EQ(s.meanWaves, 6.5);
    EXPECT_EQ(s.kills[1], 14);
    EXPECT_EQ(sim::Summarize({}).runs, 0);
}

}  // namespace
