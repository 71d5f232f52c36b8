// Where the simulated player steers the hero: to the nearest fight, standing once the
// enemy is well within reach; or back to the army's middle, standing to fight whatever
// comes within reach.

#include <gtest/gtest.h>

#include <cmath>

#include "battle/battle_fixture.h"
#include "battle/pools/pool_managers_ctr.h"
#include "sim/sim_player.h"
#include "scene/battle_scene.h"

namespace {

using battle_testing::BattleWorld;

class SimPlayerTest : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        SetWaves({});
        Play();
        Freeze();
        hero_ = PlayerCtr::ins();
        hero_->transform().SetPosition({0.0f, 0.0f, 0.0f});
    }
    EnemiesCtr* EnemyAt(float x) {
        auto* ob = PoolManagersCtr::CallObj(PoolType::Enemies, PoolObjName::E_Swordman, {x, 0.0f});
        auto* e = ob->GetComponent<EnemiesCtr>();
        e->SetLoad();
        return e;
    }
    /// x at which the squared distance to the hero is `share` of his range value.
    float AtShareOfReach(float share) const { return std::sqrt(hero_->_distanceAttack * share); }

    PlayerCtr* hero_ = nullptr;
    sim::SimRun run_;
};

TEST_F(SimPlayerTest, FightWalksToTheNearestEnemyAndStandsWellWithinReach) {
    sim::SimOptions o;
    o.behaviour = sim::HeroBehaviour::FollowFight;
    sim::SimPlayer player(o, run_);
    EXPECT_EQ(player.Stick().x, 0.0f);  // nobody to fight
    EnemyAt(6.0f);
    EnemiesCtr* near = EnemyAt(-4.0f);
    EXPECT_FLOAT_EQ(player.Stick().x, -1.0f);
    // Inside the reach but not well inside: keeps walking, so he does not stop on its edge.
    near->transform().SetPosition({-AtShareOfReach(0.8f), 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(player.Stick().x, -1.0f);
    near->transform().SetPosition({-AtShareOfReach(0.5f), 0.0f, 0.0f});
    EXPECT_EQ(player.Stick().SqrMagnitude(), 0.0f);
    // Standing, he does not start again while the enemy stays within reach.
    near->transform().SetPosition({-AtShareOfReach(0.9f), 0.0f, 0.0f});
    EXPECT_EQ(player.Stick().SqrMagnitude(), 0.0f);
    near->_lifeManager->SetHit(1e9f);
    EXPECT_FLOAT_EQ(player.Stick().x, 1.0f);  // on to the next one
}

TEST_F(SimPlayerTest, ArmyKeepsNearTheArmysMiddleButStandsToFightWithinReach) {
    sim::SimOptions o;
    o.behaviour = sim::HeroBehaviour::StandWithArmy;
    sim::SimPlayer player(o, run_);
    EXPECT_EQ(player.Stick().SqrMagnitude(), 0.0f);  // no army: he holds his ground
    scene::RecruitUnits(ArmyType::Swordman, 2);
    std::vector<AlliesCtr*> units = LivingUnits();
    ASSERT_EQ(units.size(), 2u);
    units[0]->transform().SetPosition({0.0f, 4.0f, 0.0f});
    units[1]->transform().SetPosition({0.0f, 6.0f, 0.0f});
    EXPECT_FLOAT_EQ(player.Stick().y, 1.0f);
    EnemiesCtr* enemy = EnemyAt(AtShareOfReach(0.5f));
    EXPECT_EQ(player.Stick().SqrMagnitude(), 0.0f);
    enemy->_lifeManager->SetHit(1e9f);
    EXPECT_FLOAT_EQ(player.Stick().y, 1.0f);
    hero_->transform().SetPosition({0.0f, 5.0f - 0.5f * sim::SimPlayer::kArmyArriveDistance, 0.0f});
    EXPECT_EQ(player.Stick().SqrMagnitude(), 0.0f);  // arrived
}

}  // namespace
