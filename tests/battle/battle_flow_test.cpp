// The battle flow: the share of a wave among the doors, the spawn routine, the next
// wave, victory and defeat.

#include <numeric>

#include "battle_fixture.h"
#include "battle/chars/enemies/enemy_types.h"
#include "battle/pools/pool_managers_ctr.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/physics2d.h"
#include "engine/routine.h"
#include "scene/stages/stage_layouts.h"
#include "ui/battle/bar_value_ctr.h"

namespace battle_testing {
namespace {

// Numbers 0 to n - 1 are all different, so an id lost, repeated or out of order shows up when the
// lists are joined again.
std::vector<int> Ids(int n) {
    std::vector<int> ids(static_cast<size_t>(n));
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}

TEST(DoorSplit, SharesAWaveAmongTheDoorsInOrder) {
    struct Case {
        int n, doors;
        std::vector<size_t> sizes;
    };
    // The number of lists is checked along with their sizes. One enemy on three doors gives a
    // single list, and two give two, but three give three lists with the last one empty. Callers
    // therefore can't count on one list per door.
    const Case cases[] = {
        {7, 3, {2, 3, 2}}, {10, 3, {3, 4, 3}}, {5, 2, {2, 3}}, {6, 2, {3, 3}},
        {1, 3, {1}},       {3, 3, {1, 2, 0}},  {2, 3, {1, 1}}, {4, 1, {4}},
        {9, 4, {3, 4, 2}},  // a fourth door gets nothing
    };
    for (const Case& c : cases) {
        const auto ids = Ids(c.n);
        const auto lists = StageManager::SplitAmongDoors(ids, c.doors);
        std::vector<size_t> sizes;
        std::vector<int> joined;
        for (const auto& l : lists) {
            sizes.push_back(l.size());
            joined.insert(joined.end(), l.begin(), l.end());
        }
        EXPECT_EQ(sizes, c.sizes) << c.n << " enemies on " << c.doors << " doors";
        // Sizes alone would not notice swapped ids; the lists joined in door order must give back
        // the original sequence.
        EXPECT_EQ(joined, ids) << "every id once, in wave order";
    }
}

using BattleFlow = BattleWorld;

TEST_F(BattleFlow, SpawnRoutineOpensDoorsOneIntervalAfterCountdownAndEndsAfterTheLastDoor) {
    SetWaves({{{"Swordman", 3}}});  // stage 1 has two doors: 1 and 2 enemies
    Play();
    // Freezing keeps the characters from fighting, so the registry changes through spawning alone;
    // the spawn routine keeps running.
    Freeze();
    StageManager& stage = Stage();
    ASSERT_EQ(stage._posSpawnEnemies.size(), 2u);
    EXPECT_EQ(stage._posSpawnEnemies[0]._countEnemies, 1);
    EXPECT_EQ(stage._posSpawnEnemies[1]._countEnemies, 2);

    // The checks sit 0.1 s beside the events so that a frame more or less doesn't matter. The
    // doors open at 2 s and are looked at after 1.9 and 2.1 s; the ticks at 3, 4 and 5 s are
    // looked at after 3.1, 4.1 and 5.1 s.
    Seconds(1.9);  // countdown of 2 s
    EXPECT_FALSE(stage._posSpawnEnemies[0].isOpenDoor());
    Seconds(0.2);
    EXPECT_TRUE(stage._posSpawnEnemies[0].isOpenDoor());
    EXPECT_TRUE(stage._posSpawnEnemies[1].isOpenDoor());
    EXPECT_EQ(Chars()._enemiesLifes.size(), 0u) << "nothing comes out at the opening";

    Seconds(1.0);  // first tick: one enemy per door; door 0 is spent and closes
    EXPECT_EQ(Chars()._enemiesLifes.size(), 2u);
    EXPECT_FALSE(stage._posSpawnEnemies[0].isOpenDoor());
    EXPECT_TRUE(stage._posSpawnEnemies[1].isOpenDoor());

    Seconds(1.0);  // second tick: door 1's last enemy
    EXPECT_EQ(Chars()._enemiesLifes.size(), 3u);
    EXPECT_FALSE(stage._posSpawnEnemies[1].isOpenDoor());
    // Both doors are closed and all three enemies are out, yet the routine waits one more interval
    // before it finds nothing left to do.
    EXPECT_TRUE(engine::IsRunning(stage._cro)) << "the routine ends at the next tick, not at the last spawn";

    Seconds(1.0);
    EXPECT_FALSE(engine::IsRunning(stage._cro));
    EXPECT_EQ(Chars()._enemiesLifes.size(), 3u);
}

TEST_F(BattleFlow, ThreeEnemiesOnThreeDoorsLeaveTheThirdDoorEmpty) {
    // Three enemies on three doors are split 1, 2 and 0, as in the DoorSplit cases.
    SetWaves({{{"Swordman", 3}}}, 2);  // stage 3 has three doors
    Play(2);
    Freeze();
    StageManager& stage = Stage();
    ASSERT_EQ(stage._posSpawnEnemies.size(), 3u);
    Seconds(2.1);
    EXPECT_TRUE(stage._posSpawnEnemies[2].isOpenDoor()) << "opens with nothing to spawn";
    Seconds(1.0);
    EXPECT_FALSE(stage._posSpawnEnemies[2].isOpenDoor()) << "and closes at the first tick";
    // The first tick brings one enemy from each of the first two doors; the third enemy still
    // waits behind the second door.
    EXPECT_EQ(Chars()._enemiesLifes.size(), 2u);
}

TEST_F(BattleFlow, AnEmptiedRegistryLoadsTheNextWaveAndReplacesTheDoorsRemainingIds) {
    SetWaves({{{"Swordman", 6}}, {{"Wolf", 2}}});
    Play();
    Freeze();
    // Six enemies on two doors are three each; after one tick two remain behind each door.
    Seconds(3.1);  // countdown, then one tick: one enemy from each door, two left behind each
    ASSERT_EQ(Chars()._enemiesLifes.size(), 2u);
    ASSERT_EQ(Stage()._posSpawnEnemies[0]._countEnemies, 2);

    // The last kill empties the registry, and that alone moves the battle on, although four
    // swordsmen have not come out yet. The checks below run without a frame in between.
    KillAllEnemies();
    EXPECT_EQ(DTCtr::GD.BattlePage.Stages.GetWaveCurrent(), 1);
    for (const auto& door : Stage()._posSpawnEnemies) {
        // Two wolves on two doors are one each, and not the two leftovers plus one.
        EXPECT_EQ(door._countEnemies, 1) << "the wolves replace the swordsmen still behind the doors";
        EXPECT_FALSE(door.isOpenDoor());
        // Door ids count from 0, one less than the value of the enemy type.
        for (int id : door._idEnemies) EXPECT_EQ(id, static_cast<int>(EnemiesType::Wolf) - 1);
    }
    EXPECT_TRUE(MainGamesCtr::_battleIsPlay);

    // The three extra seconds give any leftover swordsman three more ticks in which to appear.
    Seconds(2.1 + 1.0 + 3.0);  // the new countdown, then the wolves, then idle ticks
    ASSERT_EQ(Chars()._enemiesLifes.size(), 2u) << "only the new wave comes out";
    for (EnemiesCtr* e : LivingEnemies()) EXPECT_EQ(e->_type, EnemiesType::Wolf);
}

TEST_F(BattleFlow, ClearingTheNinthWaveWinsAndOpensTheNextStage) {
    // An empty plan gives all nine waves one Swordman each, so every wave is cleared by a single
    // kill.
    SetWaves({});
    Play();
    Freeze();
    for (int wave = 0; wave < 9; ++wave) {
        ASSERT_TRUE(MainGamesCtr::_battleIsPlay) << "wave index " << wave;
        ASSERT_EQ(DTCtr::GD.BattlePage.Stages.GetWaveCurrent(), wave);
        // No end screen may appear before the ninth wave is cleared.
        EXPECT_TRUE(endScreens_.empty());
        // Every wave has its own countdown: 2 s, then 1 s until the first tick, and 0.1 s of
        // margin.
        Seconds(3.1);
        ASSERT_EQ(Chars()._enemiesLifes.size(), 1u);
        KillAllEnemies();
    }
    EXPECT_FALSE(MainGamesCtr::_battleIsPlay);
    EXPECT_EQ(endScreens_, std::vector<bool>{true});
    // Stages count from 0, so winning the first one raises the best stage to index 1.
    EXPECT_EQ(DTCtr::GD.BattlePage.Stages.StageBest, 1);
    EXPECT_FALSE(engine::IsRunning(Stage()._cro));
}

TEST_F(BattleFlow, HeroDownWithUnitsAliveGoesOnAndTheLastUnitLoses) {
    SetWaves({{{"Swordman", 1}}});
    Play();
    Freeze();
    scene::RecruitUnits(ArmyType::Swordman, 2);
    auto units = LivingUnits();
    ASSERT_EQ(units.size(), 2u);

    // The hero falls first, while two units still stand; the battle may end only when the last of
    // them is down too.
    PlayerCtr::ins()->_lifeManager->SetHit(1e9f);
    EXPECT_FALSE(PlayerCtr::ins()->_lifeManager->IsActive());
    EXPECT_TRUE(MainGamesCtr::_battleIsPlay);
    EXPECT_TRUE(endScreens_.empty());

    // The request must be answered with notice 4, because the hero is down at this point.
    MainGamesCtr::BtShowPopupRecuit(0);
    EXPECT_EQ(notices_, std::vector<int>{4}) << "no recruiting while the hero is down";

    units[0]->_lifeManager->SetHit(1e9f);
    // One unit is left, and it alone keeps the battle going.
    EXPECT_TRUE(MainGamesCtr::_battleIsPlay);
    units[1]->_lifeManager->SetHit(1e9f);
    EXPECT_FALSE(MainGamesCtr::_battleIsPlay);
    EXPECT_EQ(endScreens_, std::vector<bool>{false});
}

TEST_F(BattleFlow, RetreatLosesAtOnceAndReturnsUnitsWithoutDeath) {
    SetWaves({{{"Swordman", 2}}});
    Play();
    Freeze();
    scene::RecruitUnits(ArmyType::Swordman, 3);
    // The pointers are taken before the defeat, so the units can be examined after it has sent
    // them back.
    const auto units = LivingUnits();
    ASSERT_EQ(units.size(), 3u);
    // Lets an enemy out first, so the retreat happens with a wave under way and not during the
    // countdown.
    Seconds(3.1);
    ASSERT_FALSE(Chars()._enemiesLifes.empty());

    // Passing true forces the defeat even though the hero and all three units are alive.
    MainGamesCtr::CheckSetDefeat(true);
    EXPECT_EQ(endScreens_, std::vector<bool>{false}) << "the hero's death inside the defeat ends nothing twice";
    EXPECT_FALSE(MainGamesCtr::_battleIsPlay);
    EXPECT_FALSE(PlayerCtr::ins()->_lifeManager->IsActive());
    for (AlliesCtr* u : units) {
        EXPECT_FALSE(u->gameObject().activeSelf()) << "back in its pool";
        // A killed character reports IsActive as false, as the hero does above. The units still
        // report true, so they were put away and not killed.
        EXPECT_TRUE(u->_lifeManager->IsActive()) << "without running its death";
    }
    EXPECT_FALSE(engine::IsRunning(Stage()._cro)) << "no enemy comes out behind the end screen";

    // Repeated calls, forced or not, must not add a second end screen.
    MainGamesCtr::CheckSetDefeat(true);
    MainGamesCtr::CheckSetDefeat(false);
    EXPECT_EQ(endScreens_.size(), 1u) << "one defeat per battle";
}

TEST_F(BattleFlow, RecruitPointsOpenWithTheUnitTypesUnlocked) {
    SetWaves({});
    auto& army = DTCtr::GD.ArmyPage.ArmyManager;
    army.Archer.IsUnlock = true;
    army.Ballista.IsUnlock = false;
    Play();
    // The expected values come from the getters after Play, so the points are compared with what
    // the army data itself reports.
    const bool archerOpen = army.Archer.GetIsUnlock(), ballistaOpen = army.Ballista.GetIsUnlock();
    const auto& points = Stage()._posSpawnAllies;
    ASSERT_EQ(points.size(), 3u);
    // The first point is expected to be open whatever is unlocked; the second follows the Archer
    // and the third the Ballista.
    const bool expected[3] = {true, archerOpen, ballistaOpen};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(points[i].isEnabled(), expected[i]) << "point " << i;
        // Child 0 of the box is the open look and child 1 the locked one, and exactly one of them
        // must show.
        EXPECT_EQ(points[i]._box->GetChild(0)->activeSelf(), expected[i]) << "the enabled look";
        EXPECT_EQ(points[i]._box->GetChild(1)->activeSelf(), !expected[i]) << "the locked look";
    }
    // Makes sure that at least one point in the comparison was opened by an unlocked type.
    EXPECT_TRUE(archerOpen);
}

TEST_F(BattleFlow, TappingARecruitPointOnTheMapOpensTheRecruitPopupOnItsGroup) {
    SetWaves({});
    Play();
    Freeze();
    engine::Input::Install();
    std::vector<int> groups;
    BattleHooks::showRecruitPopup = [&](int group) { groups.push_back(group); };
    MainGamesCtr::MapManager().Ini();  // a second set-up (a configuration replaced) adds no second listener
    auto* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    Frames(2);  // the camera settles on the hero
    // Aims 0.25 above the position of the box, and converts to screen coordinates because the
    // pointer works in those.
    const engine::Vec3 point = Stage()._posSpawnAllies[0]._box->transform().position() + engine::Vec3{0.0f, 0.25f, 0.0f};
    const engine::Vec2 screen = cam->WorldToScreenPoint(point).xy();
    // A tap is a press and a release at the same place, with a frame after each so that the input
    // is processed.
    engine::Input::InjectPointer(engine::Input::kMouseId, screen, true);
    Frames(1);
    engine::Input::InjectPointer(engine::Input::kMouseId, screen, false);
    Frames(1);
    // Exactly one entry also shows that the second Ini above did not make the tap count twice.
    EXPECT_EQ(groups, std::vector<int>{static_cast<int>(TypeOfAllyGroup::Group1)});
}

TEST_F(BattleFlow, EachShownStageBringsItsWallsAndItsWalkableFloor) {
    SetWaves({}, 0);
    SetWaves({}, 1);
    int previous = -1;
    // The order covers a first showing, a change of stage, a return to an earlier stage, and the
    // same stage twice in a row.
    for (int stage : {0, 1, 0, 0}) {
        const uint64_t builds = engine::NavMesh::generation();
        Play(stage);
        Freeze();
        // Since previous starts at -1, the first pass expects one build. The passes 0, 1, 0, 0
        // expect 1, 1, 1 and 0 builds, and the last holds even though the battle went back to the
        // home screen in between.
        Frames(1);
        // Built once when the stage is shown (not again when it starts), and kept while
        // the same stage is played again.
        EXPECT_EQ(engine::NavMesh::generation() - builds, stage == previous ? 0u : 1u) << "stage " << stage + 1;
        previous = stage;
        const auto& layout = scene::StageLayouts()[static_cast<size_t>(stage)];
        // The average of the corners serves as a point inside the first obstacle, where the
        // physics query must meet the walls.
        engine::Vec2 c{};
        for (engine::Vec2 v : layout.obstacles[0]) c += v;
        c = c / static_cast<float>(layout.obstacles[0].size());
        bool wall = false;
        for (engine::GameObject* ob : engine::Physics2D::OverlapCircleAll(c, 0.05f)) wall |= ob->name() == "Walls";
        EXPECT_TRUE(wall) << "an obstacle of stage " << stage + 1 << " stops the hero";
        EXPECT_FALSE(engine::NavMesh::FindNearestPoint(c + engine::Vec2{100.0f, 0.0f})) << "far off the floor";
        EXPECT_TRUE(engine::NavMesh::FindNearestPoint(layout.heroPoint));
        EXPECT_TRUE(PlayerCtr::ins()->_lifeManager->_barHealth->isShow());
        // A rock of the canyon stands where the meadow is open ground.
        const engine::Vec2 canyonRock{-2.2f, 1.2f};
        engine::Vec2 nearest{};
        ASSERT_TRUE(engine::NavMesh::FindNearestPoint(canyonRock, &nearest));
        // The nearest walkable point is the spot itself on open ground; where a rock stands it
        // lies at the edge of the rock. A shift under 0.05 therefore counts as open, which must
        // hold for stage index 0 alone.
        const bool open = (nearest - canyonRock).Magnitude() < 0.05f;
        EXPECT_EQ(open, stage == 0) << "the mesh is the shown stage's, stage " << stage + 1;
        // Leaving for the home screen ends each pass, so the next Play has to show its stage anew.
        MainGamesCtr::BackToHome();
        EXPECT_FALSE(Stage()._box->activeSelf()) << "the stage leaves with the battle";
        EXPECT_FALSE(PlayerCtr::ins()->_lifeManager->_barHealth->isShow()) << "no hero bar over the home screen";
    }
}

TEST_F(BattleFlow, RegistriesIgnoreRepeatsAndUnknownIds) {
    SetWaves({});
    Play();
    Freeze();
    int refreshes = 0;
    BattleHooks::refreshStatistics = [&] { ++refreshes; };
    engine::GameObject* hero = &PlayerCtr::ins()->gameObject();
    // Play has registered the hero already, so adding him again must leave the size at 1.
    Chars().SetAddAlliesToDic(hero);
    // No id of -5 is registered. Removing it while no enemy is out must not be taken for a cleared
    // wave or a lost battle.
    Chars().SetDestroyEnemiesOnDic(-5);
    Chars().SetDestroyAlliesOnDic(-5);
    EXPECT_EQ(Chars()._alliesLifes.size(), 1u);
    // A repeat or an unknown id must return before the statistics are refreshed.
    EXPECT_EQ(refreshes, 0);
    EXPECT_TRUE(MainGamesCtr::_battleIsPlay);
}

TEST_F(BattleFlow, TheLastBossComesOutOfItsDoorAndGoesBackToItsPool) {
    SetWaves({{{"Boss5", 1}, {"Swordman", 1}}});
    Play();
    Freeze();
    // Two ticks leave time for both enemies, whichever doors they were given.
    Seconds(2.1 + 2.0);  // the countdown, then two spawn ticks
    ASSERT_EQ(LivingEnemies().size(), 2u);
    EnemiesCtr* boss = nullptr;
    for (EnemiesCtr* e : LivingEnemies())
        if (e->_type == EnemiesType::Boss5) boss = e;
    ASSERT_NE(boss, nullptr) << "the wave's Boss5 came out";
    EXPECT_NE(dynamic_cast<E_Boss5Ctr*>(boss), nullptr);
    // The same configuration object is expected, not merely equal values, so the boss must be tied
    // to the Boss5 entry itself.
    EXPECT_EQ(boss->_enemy, DTCtr::GC.EnemyManager->Boss5.get());
    EXPECT_FLOAT_EQ(boss->_lifeManager->_hp, DTCtr::GC.EnemyManager->Boss5->Health->GetHealth());
    auto* skeleton = boss->gameObject().GetComponentInChildren<engine::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->kind(), "boss5") << "its own figure and clips";
    EXPECT_EQ(boss->gameObject().name(), "E_boss5");

    // Kept so that the object can be checked after the reset has put it away.
    engine::GameObject* ob = &boss->gameObject();
    PoolManagersCtr::ResetAllPool();
    EXPECT_FALSE(ob->activeSelf()) << "the end of a battle sends it back with the others";
    // Returned characters are parked at x = 1000, far from the field.
    EXPECT_EQ(ob->transform().position().x, 1000.0f);
}

TEST_F(BattleFlow, AFirstGameTutorialStartsItsOwnFirstWave) {
    SetWaves({});
    DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame = true;
    // Starts the battle directly, because the Play helper would switch the tutorial flag off
    // again.
    MainGamesCtr::PlayBattle();
    Freeze();
    // A normal first wave would have let its enemy out after 3 s, so an empty registry after 4 s
    // shows that the wave is waiting.
    Seconds(4.0);
    EXPECT_TRUE(MainGamesCtr::_battleIsPlay);
    EXPECT_TRUE(Chars()._enemiesLifes.empty());
    // Starts the wave by hand; from here the usual 2 s countdown and 1 s interval apply.
    MainGamesCtr::MapManager().SetStartWave();
    Seconds(3.1);
    EXPECT_EQ(Chars()._enemiesLifes.size(), 1u);
}

TEST_F(BattleFlow, FourSwordsmenAndTheHeroClearTheFirstWave) {
    // Four swordsmen, the hero and the first waves of stage 1 as configured, for a minute.
    DTCtr::GD.BattlePage.Stages.StageCurrent = 0;
    // Neither SetWaves nor Freeze is called, so the configured waves come out and everyone really
    // fights, with the short countdown and interval of the fixture.
    DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame = false;
    MainGamesCtr::PlayBattle();
    scene::RecruitUnits(ArmyType::Swordman, 4);
    Seconds(60.0);
    EXPECT_GE(DTCtr::GD.BattlePage.Stages.GetWaveCurrent(), 1) << "the first wave was fought and cleared";
    // Adds both kinds of reward, so earning either gold or coins is enough.
    EXPECT_GT(DTCtr::GD.Gold.GetGoldTemp() + static_cast<int>(DTCtr::GD.Coin.coin()), 0);
}

}  // namespace
}  // namespace battle_testing
