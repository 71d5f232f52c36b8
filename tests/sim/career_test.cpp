// A career plays a new player's progress with the game's own rules: the same seed gives
// the same bytes however many workers play it, every stage is played until it is won or
// its tries run out, the end screen pays the zone the claim stopped on, and between the
// battles the spending policies buy what they say they buy.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "core/dt_ctr.h"
#include "data/config_json.h"
#include "sim/battle_sim.h"
#include "sim/career.h"
#include "sim/career_policy.h"
#include "sim/career_report.h"
#include "sim/career_runner.h"
#include "support/game_world.h"
#include "ui/battle/p_end_battle_ctr.h"

namespace {

using Json = nlohmann::json;

/// The shipped configuration made quick to play: every stage nine waves of `count`
/// swordsmen of `health`, which always drop 5 gold.
Json QuickConfig(int count, float health, float attack) {
    std::string text, error;
    EXPECT_TRUE(sim::LoadConfigText(sim::SimOptions{}, text, error)) << error;
    Json config = Json::parse(text);
    auto& sm = config["BattlePage"]["StageManager"];
    sm["CountToStartWave"] = 1;
    sm["TimeToSpawnEnemy"] = 0.5;
    for (int stage = 1; stage <= 5; ++stage) {
        Json waves = Json::array();
        for (int i = 0; i < 9; ++i) waves.push_back({{"TotalEnemys", {{{"EnemyType", "Swordman"}, {"Quantity", count}}}}});
        sm["TotalStage"]["Stage" + std::to_string(stage)]["TotalWaves"] = waves;
    }
    auto& swordman = config["EnemyManager"]["Swordman"];
    swordman["Health"]["HealthBase"] = health;
    swordman["Attack"]["AttackBase"] = attack;
    swordman["GoldDropBase"] = 5;
    swordman["GoldDropRateBase"] = 100;
    return config;
}

class CareerTest : public testing_support::GameWorld {};

TEST_F(CareerTest, AnEasyCareerClearsEveryStageAtTheFirstTryAndIsPaidByTheEndScreen) {
    sim::CareerOptions o;
    const sim::Career c = sim::RunCareer(o, QuickConfig(1, 20, 1).dump(), 0);
    ASSERT_FALSE(c.configError) << c.error;
    EXPECT_EQ(c.stagesCleared, 5);
    EXPECT_FALSE(c.gaveUp);
    ASSERT_EQ(c.battles.size(), 5u);
    for (int s = 0; s < 5; ++s) {
        const sim::CareerBattle& b = c.battles[static_cast<size_t>(s)];
        EXPECT_EQ(b.stage, s + 1);
        EXPECT_EQ(b.attempt, 1);
        EXPECT_TRUE(b.victory);
        EXPECT_EQ(c.tries[static_cast<size_t>(s)], 1);
        // Nine swordsmen dropped 5 gold each; the claim paid that times its zone.
        EXPECT_EQ(b.goldDropped, 45);
        ASSERT_GE(b.payZone, 0);
        EXPECT_EQ(b.goldPaid, PEndBattleCtr::GoldForZone(b.goldDropped, b.payZone)) << "battle " << s + 1;
        // Every stage won on the first try opens all three of its gifts.
        EXPECT_GT(b.goldGifts, 0) << "battle " << s + 1;
    }
    // The gifts' gems unlocked the archer on the way.
    EXPECT_TRUE(c.armyBought[static_cast<size_t>(ArmyType::Archer)]);
}

TEST_F(CareerTest, AStageThatCannotBeWonEndsTheCareerAfterItsTries) {
    sim::CareerOptions o;
    o.maxTries = 2;
    const sim::Career c = sim::RunCareer(o, QuickConfig(3, 1e6f, 1e4f).dump(), 0);
    EXPECT_EQ(c.stagesCleared, 0);
    EXPECT_TRUE(c.gaveUp);
    EXPECT_EQ(c.tries[0], 2);
    ASSERT_EQ(c.battles.size(), 2u);
    EXPECT_FALSE(c.battles[0].victory);
    EXPECT_EQ(c.battles[1].attempt, 2);
}

TEST_F(CareerTest, TheSameSeedPrintsTheSameBytesWithOneWorkerOrSeveral) {
    sim::CareerOptions o;
    o.careers = 3;
    o.seed = 7;
    o.heroPolicy = sim::HeroPolicy::Rotate;
    const std::string config = QuickConfig(2, 60, 4).dump();
    auto print = [&](int jobs) {
        o.jobs = jobs;
        std::vector<sim::Career> careers;
        std::string error;
        EXPECT_TRUE(sim::RunCareers(o, config, false, careers, error)) << error;
        std::ostringstream out;
        sim::PrintCareersJson(out, o, careers);
        return out.str();
    };
    const std::string alone = print(1);
    EXPECT_EQ(alone, print(1));
    EXPECT_EQ(alone, print(2));
    const Json j = Json::parse(alone);
    ASSERT_EQ(j["careers"].size(), 3u);
    EXPECT_EQ(j["careers"][1]["seed"], 8);
    EXPECT_EQ(j["careers"][1]["heroTarget"], "Mira");
    EXPECT_EQ(j["summary"]["careers"], 3);
}

TEST_F(CareerTest, HeroTrialsPitEveryHeroAgainstTheStagesWonAndLeaveTheCareerAsItWas) {
    // Swordsmen that only Arthur, made overwhelming, can beat: the career wins every stage
    // at the first try, and each hero in his place wins exactly when he is Arthur.
    Json config = QuickConfig(3, 3000, 400);
    auto& arthur = config["KnightPage"]["HeroManager"]["Arthur"];
    arthur["AttackBase"]["ValueBase"] = 1e5;
    arthur["HealthBase"]["ValueBase"] = 1e7;
    sim::CareerOptions o;
    o.maxTries = 1;
    const sim::Career plain = sim::RunCareer(o, config.dump(), 0);
    o.heroTrials = 3;
    const sim::Career tried = sim::RunCareer(o, config.dump(), 0);
    // The career's own battles are the same with the trials as without them.
    EXPECT_EQ(sim::CareerToJson(plain)["battles"], sim::CareerToJson(tried)["battles"]);
    ASSERT_EQ(tried.stagesCleared, 5);
    EXPECT_EQ(tried.heroTrials, 3);
    for (size_t stage = 0; stage < 5; ++stage) {
        EXPECT_EQ(tried.trialWins[0][stage], 3) << "stage " << stage + 1;
        for (size_t h : {1u, 2u, 3u}) EXPECT_EQ(tried.trialWins[h][stage], 0) << "hero " << h << " stage " << stage + 1;
    }
    // The trials travel with the career and reach the summary.
    const sim::Career back = sim::CareerFromJson(sim::CareerToJson(tried));
    EXPECT_EQ(back.trialWins, tried.trialWins);
    const sim::CareerSummary s = sim::SummarizeCareers({back, plain});
    EXPECT_EQ(s.trialBattles[2][4], 3) << "only the career that played trials counts";
    EXPECT_EQ(s.trialWins[0][4], 3);
    EXPECT_DOUBLE_EQ(sim::TrialSpread(s, 3), 100.0);
    EXPECT_DOUBLE_EQ(sim::TrialSpread(sim::SummarizeCareers({plain}), 3), 0.0);
}

TEST(CareerSummary, PercentilesTakeTheNearestRank) {
    struct Case {
        std::vector<double> values;
        double q, want;
    };
    const Case cases[] = {
        {{}, 0.5, 0.0},
        {{4}, 0.9, 4},
        {{3, 1, 2}, 0.5, 2},
        {{1, 2, 3, 4}, 0.5, 2},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.9, 9},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0.9, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(sim::Percentile(c.values, c.q), c.want) << c.values.size() << " values";
}

// ---- the spending policies on a small fixture -----------------------------------------

/// A player at hero level 1 (two points in every hero stat, the army page open) with
/// flat costs: swordsman attack 100 and health 50 gold, every hero stat 300; archer 30
/// and horseman 60 gems, the mage 100, Mira 200.
class SpendingTest : public testing_support::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Json config = QuickConfig(1, 20, 1);
        auto flatArmy = [&](const char* type, const char* stat, float cost) {
            auto& c = config["ArmyPage"]["ArmyManager"][type][stat];
            c["GoldCostToUpgradeBase"] = cost - 1;  // the power term is 1 at every level with Y2 1
            c["X2"] = 0;
            c["Y2"] = 1;
        };
        flatArmy("Swordman", "AttackBase", 100);
        flatArmy("Swordman", "HealthBase", 50);
        for (const char* hero : {"Arthur", "Mira"}) {
            auto& h = config["KnightPage"]["HeroManager"][hero];
            for (const char* stat : {"AttackBase", "HealthBase", "DefencBase"}) {
                h[stat]["GoldCostToUpgradeBase"] = 299;
                h[stat]["XValue"] = 0;
                h[stat]["YValue"] = 1;
            }
            h["Skill"]["SkillValueBase"]["GoldCostToUpgradeBase"] = 299;
            h["Skill"]["SkillValueBase"]["XValue"] = 0;
            h["Skill"]["SkillValueBase"]["YValue"] = 1;
        }
        config["ArmyPage"]["ArmyManager"]["Archer"]["GemCostToUnlock"] = 30;
        config["ArmyPage"]["ArmyManager"]["Horseman"]["GemCostToUnlock"] = 60;
        config["ArmyPage"]["ArmyManager"]["Mage"]["GemCostToUnlock"] = 100;
        config["KnightPage"]["HeroManager"]["Mira"]["GemCostToUnlock"] = 200;
        DTCtr::GC = datajson::ParseGameConfigs(config.dump());
        DTCtr::BindRoots();
        DTCtr::GD.Ini();
        DTCtr::GD.KnightPage.HeroManager.GetHero(0)->Level.Level = 1;
    }
    static GroupPageDatas::ArmyPages::Armys& Army(ArmyType t) {
        return *DTCtr::GD.ArmyPage.ArmyManager.GetArmy(static_cast<int>(t));
    }
    static GroupPageDatas::KnightPages::Heros& Hero(int i) { return *DTCtr::GD.KnightPage.HeroManager.GetHero(i); }
    static double Gold() { return DTCtr::GD.Gold.GetValueGold(); }
    static double Gems() { return DTCtr::GD.Gem.GetValueGem(); }
};

TEST_F(SpendingTest, CheapestBuysTheCheapestUpgradeUntilNoneIsAffordable) {
    DTCtr::GD.Gold.SetGold(420);
    int spent = 0;
    EXPECT_EQ(sim::SpendGold(sim::SpendPolicy::Cheapest, 0, spent), 8);
    EXPECT_EQ(Army(ArmyType::Swordman).Health.Level, 8);  // 8 x 50
    EXPECT_EQ(Army(ArmyType::Swordman).Attack.Level, 0);
    EXPECT_EQ(Hero(0).Attack.Level, 0);
    EXPECT_EQ(spent, 400);
    EXPECT_DOUBLE_EQ(Gold(), 20);
}

TEST_F(SpendingTest, BalancedKeepsTheGoldInHeroAndArmyEvenCheapestFirstAndSavesForIt) {
    auto heroLevels = [](int i) { return Hero(i).Attack.Level + Hero(i).Health.Level + Hero(i).Defence.Level + Hero(i).Skill.Level; };
    DTCtr::GD.Gold.SetGold(420);
    int spent = 0;
    // Nothing in either yet: the hero first (a 300 stat), then the army, cheapest first
    // (health, 50, twice), which is still behind but cannot pay the next 50.
    EXPECT_EQ(sim::SpendGold(sim::SpendPolicy::Balanced, 1, spent), 3);
    EXPECT_EQ(heroLevels(0), 1);
    EXPECT_EQ(Army(ArmyType::Swordman).Health.Level, 2);
    EXPECT_EQ(Army(ArmyType::Swordman).Attack.Level, 0);
    EXPECT_EQ(spent, 400);
    EXPECT_DOUBLE_EQ(Gold(), 20);
    // The next visit goes on from what was bought before: the army (100 in it) catches
    // up with the hero (300), then the hero's turn saves the 100 left.
    DTCtr::GD.Gold.SetGold(280);
    EXPECT_EQ(sim::SpendGold(sim::SpendPolicy::Balanced, 1, spent), 4);
    EXPECT_EQ(Army(ArmyType::Swordman).Health.Level, 6);
    EXPECT_EQ(heroLevels(0), 1);
    EXPECT_DOUBLE_EQ(Gold(), 100);
    // A hero bought now starts at nothing: he takes the gold until he has caught up
    // with the army's 300 (and on the tie once more), then the army catches up again.
    DTCtr::GD.Gem.SetGem(200);
    ASSERT_EQ(sim::SpendGems(sim::SpendPolicy::Balanced, 1, spent), (std::vector<std::string>{"Mira"}));
    DTCtr::GD.Gold.SetGold(900);
    EXPECT_EQ(sim::SpendGold(sim::SpendPolicy::Balanced, 1, spent), 8);
    EXPECT_EQ(heroLevels(1), 2);
    EXPECT_EQ(heroLevels(0), 1);
    EXPECT_EQ(Army(ArmyType::Swordman).Health.Level, 12);
    EXPECT_DOUBLE_EQ(Gold(), 100);
}

TEST_F(SpendingTest, HeroStatsStopAtTheHerosLevelPlusOne) {
    DTCtr::GD.Gold.SetGold(100000);
    int spent = 0;
    sim::SpendGold(sim::SpendPolicy::Cheapest, 0, spent);
    for (auto* stat : {&Hero(0).Attack, &Hero(0).Health, &Hero(0).Defence}) EXPECT_EQ(stat->Level, 2);
    EXPECT_EQ(Hero(0).Skill.Level, 2);
}

TEST_F(SpendingTest, GemsGoToTheCheaperOfHeroAndArmyOrToTheHeroFirstWhenBalanced) {
    int spent = 0;
    DTCtr::GD.Gem.SetGem(100);
    auto bought = sim::SpendGems(sim::SpendPolicy::Cheapest, 1, spent);
    EXPECT_EQ(bought, (std::vector<std::string>{"Archer", "Horseman"}));
    EXPECT_EQ(spent, 90);
    EXPECT_DOUBLE_EQ(Gems(), 10);

    // Balanced saves for Mira (100 gems are not enough, though the mage costs 100),
    // then would unlock the next type with what is left.
    DTCtr::GD.Gem.SetGem(90);
    EXPECT_TRUE(sim::SpendGems(sim::SpendPolicy::Balanced, 1, spent).empty());
    EXPECT_DOUBLE_EQ(Gems(), 100);
    DTCtr::GD.Gem.SetGem(150);
    bought = sim::SpendGems(sim::SpendPolicy::Balanced, 1, spent);
    EXPECT_EQ(bought, (std::vector<std::string>{"Mira"}));
    EXPECT_EQ(DTCtr::GD.KnightPage.HeroManager.IdHeroUse, 1);
    EXPECT_DOUBLE_EQ(Gems(), 50);
}

TEST_F(SpendingTest, ANewHeroIsRaisedBesideTheOneWhoFightsUntilHeHasCaughtUp) {
    auto& heroes = DTCtr::GD.KnightPage.HeroManager;
    Hero(0).Attack.Level = Hero(0).Health.Level = 1;
    DTCtr::GD.Gem.SetGem(200);
    int spent = 0;
    ASSERT_EQ(sim::SpendGems(sim::SpendPolicy::Balanced, 1, spent), (std::vector<std::string>{"Mira"}));
    EXPECT_EQ(heroes.IdHeroUse, 0) << "Mira, at nothing, does not replace Arthur's two levels yet";
    // The gold goes to Mira (a 300 stat on the hero's turn), Arthur still fights.
    DTCtr::GD.Gold.SetGold(300);
    EXPECT_EQ(sim::SpendGold(sim::SpendPolicy::Balanced, 1, spent), 1);
    EXPECT_EQ(Hero(1).Attack.Level + Hero(1).Health.Level + Hero(1).Defence.Level + Hero(1).Skill.Level, 1);
    EXPECT_EQ(Hero(0).Attack.Level + Hero(0).Health.Level, 2);
    EXPECT_EQ(heroes.IdHeroUse, 0);
    // Level with Arthur, she goes into battle.
    ++Hero(1).Defence.Level;
    sim::ChooseHeroInUse(1);
    EXPECT_EQ(heroes.IdHeroUse, 1);
}

TEST_F(SpendingTest, BattlesRecruitOnlyTheOwnedTypes) {
    const auto swordsmen = sim::OwnedRecruitOrder();
    ASSERT_FALSE(swordsmen.empty());
    for (ArmyType t : swordsmen) EXPECT_EQ(t, ArmyType::Swordman);
    Army(ArmyType::Archer).IsUnlock = true;
    const auto order = sim::OwnedRecruitOrder();
    EXPECT_NE(std::find(order.begin(), order.end(), ArmyType::Archer), order.end());
    for (ArmyType t : order) EXPECT_TRUE(t == ArmyType::Swordman || t == ArmyType::Archer);
}

}  // namespace
