// Enemies: whom they choose and when they turn, their blows and shots, the indicator at
// the edge of the view, and what a death pays out.

#include <algorithm>
#include <cmath>

#include "battle/chars/enemies/boss2.h"
#include "battle/chars/enemies/boss3.h"
#include "battle/chars/enemies/boss4.h"
#include "battle/chars/enemies/enemy_types.h"
#include "battle/chars/enemies/normals.h"
#include "engine/camera/camera.h"
#include "engine/render/sprite_renderer.h"
#include "enemy_fixture.h"

namespace enemy_testing {
namespace {

using Enemies = EnemyWorld;

// Looks for the clip anywhere in the list, for tests where other sounds may play as well; the test
// of blows compares the whole list instead.
bool Played(const std::vector<std::string>& sounds, const std::string& clip) {
    return std::find(sounds.begin(), sounds.end(), clip) != sounds.end();
}

// Checks what the factory builds for each type: the component class, the combat behaviour object,
// the shared record and the walking animation.
TEST_F(Enemies, EachTypeIsMadeAsItsKindWithItsCombatBehaviour) {
    // One row per type. The checks are plain function pointers, which lambdas without captures
    // convert to, so each row can name its own class for the cast.
    struct Case {
        EnemiesType type;
        bool (*isKind)(EnemiesCtr*);
        bool (*isBehaviour)(EnemiesCtr::Origins*);
        const char* move;
    };
    // Shared by the rows whose type has no behaviour class of its own, among them Boss1 and Boss5.
    auto normals = [](EnemiesCtr::Origins* p) { return dynamic_cast<EnemiesCtr::Normals*>(p) != nullptr; };
    const Case cases[] = {
        {EnemiesType::Swordman, [](EnemiesCtr* e) { return dynamic_cast<E_swordsmanCtr*>(e) != nullptr; }, normals, "walk"},
        {EnemiesType::Archer, [](EnemiesCtr* e) { return dynamic_cast<E_archerCtr*>(e) != nullptr; }, normals, "walk"},
        {EnemiesType::Mage, [](EnemiesCtr* e) { return dynamic_cast<E_MageCtr*>(e) != nullptr; }, normals, "walk"},
        {EnemiesType::Swordman2, [](EnemiesCtr* e) { return dynamic_cast<E_swordsman2Ctr*>(e) != nullptr; }, normals, "walk"},
        {EnemiesType::Wolf, [](EnemiesCtr* e) { return dynamic_cast<E_WolfCtr*>(e) != nullptr; }, normals, "move"},
        {EnemiesType::Boss1, [](EnemiesCtr* e) { return dynamic_cast<E_Boss1Ctr*>(e) != nullptr; }, normals, "walk"},
        {EnemiesType::Boss2, [](EnemiesCtr* e) { return dynamic_cast<E_Boss2Ctr*>(e) != nullptr; },
         [](EnemiesCtr::Origins* p) { return dynamic_cast<EnemiesCtr::Boss2*>(p) != nullptr; }, "walk"},
        {EnemiesType::Boss3, [](EnemiesCtr* e) { return dynamic_cast<E_Boss3Ctr*>(e) != nullptr; },
         [](EnemiesCtr::Origins* p) { return dynamic_cast<EnemiesCtr::Boss3*>(p) != nullptr; }, "walk"},
        {EnemiesType::Boss4, [](EnemiesCtr* e) { return dynamic_cast<E_Boss4Ctr*>(e) != nullptr; },
         [](EnemiesCtr::Origins* p) { return dynamic_cast<EnemiesCtr::Boss4*>(p) != nullptr; }, "walk"},
        {EnemiesType::Boss5, [](EnemiesCtr* e) { return dynamic_cast<E_Boss5Ctr*>(e) != nullptr; }, normals, "walk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EnemiesCtr* enemy = Enemy(c.type, {0.0f, 4.0f});
        EXPECT_TRUE(c.isKind(enemy));
        EXPECT_TRUE(c.isBehaviour(enemy->_property.get()));
        // The enemy points at the kind's record itself, so a change a test makes through Record
        // reaches the enemies of that kind.
        EXPECT_EQ(enemy->_enemy, &Record(c.type));
        EXPECT_EQ(enemy->GetStrAnimMove(), c.move);
        EXPECT_EQ(enemy->IsMelee(), c.type != EnemiesType::Archer && c.type != EnemiesType::Mage);
    }
}

// Each enemy starts from the same spot, 4 above the hero, where the squared distances are 16, 17,
// 20 and 25. Claims pile up from one enemy to the next, so each takes the next nearest; with
// everyone claimed, the fifth falls back to the nearest of all, the hero.
TEST_F(Enemies, EachNewEnemyTakesTheNearestOneNobodyHasChosen) {
    PlayerCtr* hero = Hero({0.0f, 0.0f});
    AlliesCtr* a = Unit(ArmyType::Swordman, {1.0f, 0.0f});
    AlliesCtr* b = Unit(ArmyType::Swordman, {2.0f, 0.0f});
    AlliesCtr* c = Unit(ArmyType::Swordman, {3.0f, 0.0f});
    const std::vector<CharCtr*> expected = {hero, a, b, c, hero};  // the fifth finds everyone claimed
    for (size_t i = 0; i < expected.size(); ++i) {
        EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {0.0f, 4.0f});
        enemy->FindTarget();
        EXPECT_EQ(enemy->_movementManager->_obTarget.get(), expected[i]) << "enemy " << i;
        EXPECT_TRUE(expected[i]->_lifeManager->GetIsTick());
    }
}

// A search that finds nobody must leave the target empty and also put the animation back to idle,
// or the enemy would stand there playing its old one. A later search works normally once somebody
// is there.
TEST_F(Enemies, WithNobodyOnTheFieldAnEnemyStandsAndSearchesAgain) {
    scene_.hero->_lifeManager->_isLife = false;  // out of the fight, still in the registry
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {0.0f, 4.0f});
    enemy->_skgManager->SetAnim2("attack", 1.0f);  // as a pooled enemy may come back
    enemy->FindTarget();
    EXPECT_EQ(enemy->_movementManager->_obTarget.get(), nullptr);
    EXPECT_EQ(enemy->_skgManager->CurrentAnim(), "idle");
    AlliesCtr* unit = Unit(ArmyType::Swordman, {0.0f, 0.0f});
    enemy->FindTarget();
    EXPECT_EQ(enemy->_movementManager->_obTarget.get(), unit);
}

// The hero is 7 away and the unit only 1, so distance cannot explain the turn. The hit stores its
// attacker, and CheckSetNewTarget then moves both the target and the claim to him.
TEST_F(Enemies, AnEnemyStruckByTheHeroTurnsToHimEvenWithAUnitNearer) {
    PlayerCtr* hero = Hero({0.0f, -3.0f});
    AlliesCtr* unit = Unit(ArmyType::Swordman, {0.0f, 3.0f});
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {0.0f, 4.0f});
    enemy->FindTarget();
    ASSERT_EQ(enemy->_movementManager->_obTarget.get(), unit);
    // The second argument names the attacker, and the damage of 1 leaves the enemy alive to react.
    enemy->_lifeManager->SetHit(1.0f, &hero->gameObject());
    enemy->CheckSetNewTarget();
    EXPECT_EQ(enemy->_movementManager->_obTarget.get(), hero);
    EXPECT_TRUE(hero->_lifeManager->GetIsTick());
    EXPECT_FALSE(unit->_lifeManager->GetIsTick()) << "the old claim is released";
}

// Searches go through the registry, which does not list illusions, so the enemy first picks the
// unit although an illusion is closer. The attacker stored by a hit is followed directly, without
// a search, and so can be an illusion.
TEST_F(Enemies, AnEnemyStruckByAnIllusionTurnsToItThoughNoSearchFindsIllusions) {
    auto& skill = DTCtr::GD.KnightPage._charFromSkillManager();
    Hero({0.0f, -3.0f});
    // Made after the hero is placed and well to the side, next to where the enemy will stand.
    skill.SetCreateIllusionGareths(false, {6.0f, 4.0f, 0.0f});
    ASSERT_FALSE(skill.illusionsOnField().empty());
    AlliesCtr* unit = Unit(ArmyType::Swordman, {0.0f, 3.0f});
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {5.8f, 4.0f});
    enemy->FindTarget();
    ASSERT_EQ(enemy->_movementManager->_obTarget.get(), unit) << "the illusions beside it are not in the registry";
    engine::GameObject* illusion = skill.illusionsOnField()[0];
    enemy->_lifeManager->SetHit(1.0f, illusion);
    enemy->CheckSetNewTarget();
    EXPECT_EQ(enemy->_movementManager->_obTarget.get(), CharCtr::Of(illusion));
    EXPECT_FALSE(unit->_lifeManager->GetIsTick());
}

// Being struck once ends the drifting to whoever is nearest, even if the attacker has died since.
// The enemy then keeps its target 2 away and passes over a unit only 0.2 away.
TEST_F(Enemies, AnEnemyWhoseAttackerIsDownKeepsItsTargetAndNoLongerDrifts) {
    AlliesCtr* shooter = Unit(ArmyType::Archer, {5.0f, 4.0f});
    AlliesCtr* target = Unit(ArmyType::Swordman, {0.0f, 2.0f});
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {0.0f, 4.0f});
    Aim(enemy, target);
    enemy->_lifeManager->SetHit(1.0f, &shooter->gameObject());
    // The shooter dies after its hit is recorded but before the enemy looks for a new target; this
    // order is the case being tested.
    shooter->_lifeManager->SetHit(1e9f);
    Unit(ArmyType::Swordman, {0.0f, 3.8f});  // much nearer, but the enemy was struck
    enemy->CheckSetNewTarget();
    EXPECT_EQ(enemy->_movementManager->_obTarget.get(), target);
}

// The counterpart of the test above: with no hit received, the enemy gives up a target 6 away for
// one 3 away while walking, and the claim moves along with it.
TEST_F(Enemies, AnEnemyNeverStruckDriftsToWhoeverIsNearestWhileItWalks) {
    Unfreeze();
    AlliesCtr* far = Unit(ArmyType::Swordman, {-6.0f, 0.0f});
    static const EffectStuns stand{100.0f};
    // Both units are stunned so that they stay put; if they walked or fought, the distances would
    // change and a blow could count as a reason to turn.
    far->_stunManager->SetStartStun(&stand);
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, {0.0f, 0.0f});
    // The battle runs here, so the enemy finds its first target by itself, before the nearer unit
    // exists.
    Frames(2);
    ASSERT_EQ(enemy->_movementManager->_obTarget.get(), far);
    AlliesCtr* near = Unit(ArmyType::Swordman, {3.0f, 0.0f});
    near->_stunManager->SetStartStun(&stand);
    Seconds(0.5);  // past the pause before walking
    EXPECT_EQ(enemy->_movementManager->_obTarget.get(), near);
    EXPECT_TRUE(near->_lifeManager->GetIsTick());
    EXPECT_FALSE(far->_lifeManager->GetIsTick());
}

// SetHitOpponents is called by hand, so each pass checks the blow alone: damage, sound and range,
// first with the unit 0.2 away and then with it 30 away.
TEST_F(Enemies, BlowsHurtTheTargetInRangeWithTheSoundOfTheType) {
    struct Case {
        EnemiesType type;
        const char* sound;  ///< null: silent
    };
    const Case cases[] = {{EnemiesType::Swordman, "sword1"},
                          {EnemiesType::Swordman2, "sword2"},
                          {EnemiesType::Wolf, nullptr},
                          {EnemiesType::Boss1, "sword2"},
                          {EnemiesType::Boss5, "sword2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        AlliesCtr* unit = Unit(ArmyType::Pikemen, {0.0f, 0.0f});
        EnemiesCtr* enemy = Enemy(c.type, {0.2f, 0.0f});
        Aim(enemy, unit);
        // Clears what making the characters may have played, so the list compared below holds only
        // the blow.
        ClearSounds();
        const float hp = unit->_lifeManager->_hp;
        enemy->SetHitOpponents();
        EXPECT_FLOAT_EQ(unit->_lifeManager->_hp, hp - Record(c.type).Attack->GetDamage());
        // The attacker is left empty, in contrast to hits that pass one, so a unit does not learn
        // from a blow whom to turn to.
        EXPECT_EQ(unit->_lifeManager->_obAttack.get(), nullptr) << "a blow does not show who struck";
        const auto sounds = Sounds();
        if (c.sound) EXPECT_EQ(sounds, std::vector<std::string>{c.sound});
        else EXPECT_TRUE(sounds.empty()) << "a wolf's blow is silent";
        // Out of range the blow misses, silently.
        unit->transform().SetPosition({30.0f, 0.0f, 0.0f});
        ClearSounds();
        const float hpLeft = unit->_lifeManager->_hp;
        enemy->SetHitOpponents();
        EXPECT_EQ(unit->_lifeManager->_hp, hpLeft);
        EXPECT_TRUE(Sounds().empty());
        // Removes this pass's unit so the next type starts with only its own target alive.
        unit->_lifeManager->SetHit(1e9f);
    }
}

// Unlike a blow, a shot does not check the range again when it is released: once the attack has
// begun, the projectile leaves even if the target is far away by then.
TEST_F(Enemies, ArchersAndMagesShootAtTheirTargetEvenWhenItLeftRangeDuringTheShot) {
    struct Case {
        EnemiesType type;
        PoolObjName shot;
        const char* sound;
    };
    const Case cases[] = {{EnemiesType::Archer, PoolObjName::C_ArrowCommon, "banCung"},
                          {EnemiesType::Mage, PoolObjName::C_OrbCommon, "mageShoot"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Needed in each pass, because the end of the previous one froze the battle again.
        Unfreeze();
        AlliesCtr* unit = Unit(ArmyType::Pikemen, {2.0f, 0.0f});
        static const EffectStuns stand{100.0f};
        unit->_stunManager->SetStartStun(&stand);
        EnemiesCtr* enemy = Enemy(c.type, {0.0f, 0.0f});
        // The counter runs on through both loops, so the wait for the attack and the attack itself
        // share one limit of about 600 frames.
        int frames = 0;
        while (!enemy->_combatManager->_isAttack && frames++ < 600) Frames(1);
        ASSERT_TRUE(enemy->_combatManager->_isAttack);
        // Moved after the attack has begun but before it ends: earlier, the enemy would walk after
        // the unit instead of shooting; later, the shot would already be gone.
        unit->transform().SetPosition({12.0f, 0.0f, 0.0f});  // far out of range
        ClearSounds();
        // Counted relative to this number, since a projectile from the previous pass may still be
        // active.
        const int before = ActiveCount(c.shot);
        while (enemy->_combatManager->_isAttack && frames++ < 600) Frames(1);
        EXPECT_EQ(ActiveCount(c.shot), before + 1) << "the shot flies to the target";
        EXPECT_TRUE(Played(Sounds(), c.sound));
        // The target stands to the right of an enemy at x 0, so a launch point with positive x
        // lies on its side.
        const engine::Vec3 launch = enemy->_combatManager->_posArrow;
        EXPECT_GT(launch.x, 0.0f) << "launched on the side of the target";
        // Frozen before both are killed, so nothing else acts until the next pass has set up its
        // own pair.
        Freeze();
        unit->_lifeManager->SetHit(1e9f);
        enemy->_lifeManager->SetHit(1e9f);
    }
}

// Takes one enemy through off screen, on screen, off screen again and death, reading the indicator
// after each step. A frame passes after each move because the indicator is updated by the running
// battle, while the death must hide it at once.
TEST_F(Enemies, TheIndicatorShowsAtTheViewEdgeOnlyWhileTheEnemyIsOffScreen) {
    Unfreeze();
    Hero({0.0f, 0.0f});
    engine::Camera* cm = MainGamesCtr::_Cm();
    ASSERT_NE(cm, nullptr);
    Frames(1);
    EnemiesCtr* keeper = Enemy(EnemiesType::Swordman, {0.0f, 0.5f});  // keeps the wave going
    static const EffectStuns stand{100.0f};
    keeper->_stunManager->SetStartStun(&stand);
    // In viewport coordinates the visible part runs from 0 to 1, so an x of 3 lies far beyond the
    // right edge, at half height.
    const engine::Vec3 offScreen = cm->ViewportToWorldPoint({3.0f, 0.5f, 0.0f});
    EnemiesCtr* enemy = Enemy(EnemiesType::Swordman, offScreen.xy());
    enemy->_stunManager->SetStartStun(&stand);
    auto& ind = *enemy->_indicatorManager;
    ASSERT_NE(ind._icon, nullptr);
    EXPECT_FALSE(ind.IsShown()) << "hidden when taken";
    Frames(1);
    EXPECT_TRUE(ind.IsShown());
    // The icon's place is turned back into viewport coordinates: x is held at 0.95, just inside
    // the right edge, while y keeps the enemy's height of 0.5.
    const engine::Vec3 vp = cm->WorldToViewportPoint(ind._icon->transform().position());
    EXPECT_NEAR(vp.x, 0.95f, 1e-3f);
    EXPECT_NEAR(vp.y, 0.5f, 0.02f);

    enemy->transform().SetPosition(cm->ViewportToWorldPoint({0.5f, 0.6f, 0.0f}));
    Frames(1);
    EXPECT_FALSE(ind.IsShown()) << "on screen";

    enemy->transform().SetPosition(offScreen);
    Frames(1);
    ASSERT_TRUE(ind.IsShown());
    // Kept before the kill, so the icon itself can still be checked whatever the manager does with
    // it on death.
    engine::GameObject* icon = ind._icon;
    enemy->_lifeManager->SetHit(1e9f);
    auto* fig = icon->GetComponent<engine::FigureRenderer>();
    // Either way of hiding is enough, a disabled renderer or an inactive object.
    EXPECT_FALSE(fig->enabled && icon->activeSelf()) << "an enemy killed off screen hides its indicator";
}

// Runs once with gold ruled out and once with gold certain, so the chance adds no luck to the
// result. Drops are cut, not rounded: 3.9 coins pay 3 and 7.6 gold pays 7.
TEST_F(Enemies, ADeathPaysExperienceCoinsGoldAndGemsOnce) {
    struct Case {
        float goldChance;
        bool goldFlies;
    };
    for (const Case c : {Case{0.0f, false}, Case{100.0f, true}}) {
        SCOPED_TRACE(c.goldChance);
        auto& rec = Record(EnemiesType::Boss1);
        rec.GoldDropRateBase = c.goldChance;
        rec.GoldDropBase = 7.6f;
        rec.CoinDropBase = 3.9f;
        rec.GemDropBase = 2.0f;
        rec.ExpBase = 11.0f;
        std::vector<std::pair<int, int>> flights;
        // Records each flight as type and amount. The order counts too: coins, then gold if it
        // drops, then gems.
        BattleHooks::flyResource = [&](int type, int amount, engine::Vec3) { flights.push_back({type, amount}); };
        Enemy(EnemiesType::Swordman, {5.0f, 5.0f});  // keeps the wave going
        AlliesCtr* unit = Unit(ArmyType::Swordman, {0.0f, 0.0f});
        EnemiesCtr* enemy = Enemy(EnemiesType::Boss1, {0.0f, 1.0f});
        Aim(enemy, unit);
        auto* hero = DTCtr::GD.KnightPage.HeroManager.GetHeroCurrent();
        ASSERT_NE(hero, nullptr);
        // Progress and tallies are read just before the kill and compared as differences, because
        // the second pass builds on what the first one paid.
        const float exp = hero->Level.Exp;
        const int level = hero->Level.Level;
        const int goldTally = DTCtr::GD.Gold.GetGoldTemp();
        const int gemTally = DTCtr::GD.Gem.GetGemTemp();
        enemy->_lifeManager->SetHit(1e9f);
        // The second deadly hit must pay nothing; otherwise the flights and both tallies would be
        // doubled.
        enemy->_lifeManager->SetHit(1e9f);
        const int coin = static_cast<int>(ResourceOfGameType::Coin), gold = static_cast<int>(ResourceOfGameType::Gold),
                  gem = static_cast<int>(ResourceOfGameType::Gem);
        std::vector<std::pair<int, int>> expected{{coin, 3}};
        if (c.goldFlies) expected.push_back({gold, 7});
        expected.push_back({gem, 2});
        EXPECT_EQ(flights, expected) << "amounts cut to whole numbers, a zero amount flies nothing";
        EXPECT_EQ(DTCtr::GD.Gold.GetGoldTemp(), goldTally + (c.goldFlies ? 7 : 0));
        EXPECT_EQ(DTCtr::GD.Gem.GetGemTemp(), gemTally + 2);
        // A level gained may use up experience, so the exact sum of 11 is required only if the
        // level stayed the same.
        EXPECT_TRUE(hero->Level.Level > level || hero->Level.Exp == exp + 11.0f);
        EXPECT_FALSE(unit->_lifeManager->GetIsTick()) << "the claim is released";
        EXPECT_FALSE(Chars()._enemiesLifes.Contains(enemy->gameObject().GetInstanceID()));
        EXPECT_FALSE(enemy->gameObject().activeSelf());
        // Clears the enemy that kept the wave going, after the payouts are checked, so its own
        // death cannot add to them.
        KillAllEnemies();
    }
}

}  // namespace
}  // namespace enemy_testing

namespace enemy_testing {
namespace {

// Every kind walks out of a door to a unit standing at the hero's point and hurts it.
TEST_F(Enemies, EveryKindWalksFromADoorToItsTargetAndHurtsIt) {
    // The whole way in one go: nothing is aimed or struck by hand, so finding a target, walking,
    // attacking and, for the shooters, the flight of the shot must all work together.
    Unfreeze();
    const engine::Vec3 door = Stage()._posSpawnEnemies[0]._spawnPos->transform().position();
    const engine::Vec3 post = Stage().GetPosHero();
    static const EffectStuns stand{1000.0f};
    for (EnemiesType type : {EnemiesType::Swordman, EnemiesType::Archer, EnemiesType::Mage, EnemiesType::Swordman2,
                             EnemiesType::Wolf, EnemiesType::Boss1, EnemiesType::Boss2, EnemiesType::Boss3,
                             EnemiesType::Boss4}) {
        SCOPED_TRACE(static_cast<int>(type));
        AlliesCtr* unit = Unit(ArmyType::Pikemen, post.xy());
        unit->_stunManager->SetStartStun(&stand);
        // With this much health the unit cannot die within a pass, and any drop below the maximum
        // marks the first hit.
        unit->_lifeManager->_hpMax = unit->_lifeManager->_hp = 1e6f;
        EnemiesCtr* enemy = Enemy(type, door.xy());
        // Squared, like the distance it is compared with below; the order of two distances is the
        // same either way.
        const float start = CharCtr::SqrDistance(enemy->transform().position(), post);
        // A kind that never reaches or hurts the unit gives up after 1800 frames and fails the
        // check, with its type shown by the trace.
        int frames = 0;
        while (unit->_lifeManager->_hp == unit->_lifeManager->_hpMax && frames++ < 60 * 30) Frames(1);
        EXPECT_LT(unit->_lifeManager->_hp, unit->_lifeManager->_hpMax) << "after " << frames << " frames";
        if (type != EnemiesType::Archer) {  // an archer's range reaches from the door already
            EXPECT_LT(CharCtr::SqrDistance(enemy->transform().position(), post), start) << "it walked towards its target";
        }
        // Both are removed before the next kind comes, or this enemy could hurt the next unit and
        // make a kind pass that never struck.
        enemy->_lifeManager->SetHit(1e9f);
        unit->_lifeManager->SetHit(1e9f);
    }
}

}  // namespace
}  // namespace enemy_testing
