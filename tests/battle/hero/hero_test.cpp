// The hero: his automatic attack and what cancels it, his defence, the four skills
// through the skill button's rules, the rally switch, the desktop keys and the level-up.

#include <cmath>

#include "battle/chars/hero/hero_skill_state.h"
#include "battle/chars/hero/rally_state.h"
#include "battle/battle_fixture.h"
#include "data/data_hooks.h"
#include "data/effect_records.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_agent.h"
#include "engine/particles/particle_system.h"
#include "game/g_ctr.h"

namespace battle_testing {
namespace {

// The values go straight into IdHeroUse and GetHero, so each must stay equal to that hero's id in
// the game data.
enum HeroId { kArthur = 0, kMira = 1, kEldara = 2, kGareth = 3 };

// Runs a real battle frame by frame with the hero as the one free fighter. Start must come first
// in a test, because it sets hero_ and installs the hooks that feed stick_ in and count attacks_
// out. Enemies and units are then placed relative to where the hero stands at that moment.
class Hero : public BattleWorld {
protected:
    /// A battle with hero `heroId` and no enemy from the doors: each test places its own.
    void Start(int heroId) {
        SetWaves({{{"Swordman", 1}}});
        DTCtr::GD.KnightPage.HeroManager.IdHeroUse = heroId;
        DTCtr::GD.KnightPage.HeroManager.SetResetHeroSelect();  // the knight page shows the hero in use
        Play();
        // Both the door countdown and the stage's spawning are stopped after Play; otherwise the
        // configured Swordman could walk in and become a target that the test did not place.
        engine::StopRoutine(MainGamesCtr::MapManager()._croCountdown);
        Stage().StopSpawning();
        hero_ = PlayerCtr::ins();
        // The skill recharges by counted attacks, so this replacement has to call SetCoolDown
        // itself. With the counter alone, the skill would never become ready again in these tests.
        BattleHooks::countSkillHit = [this] {
            ++attacks_;
            HeroSkillState::SetCoolDown();
        };
        BattleHooks::readJoystick = [this] { return stick_; };
    }
    engine::Vec3 HeroAt() const { return hero_->transform().position(); }
    /// A sturdy enemy standing (held by a long stun) at `offset` from the hero.
    EnemiesCtr* Enemy(engine::Vec2 offset) {
        engine::GameObject* ob = scene::MakeEnemy(EnemiesType::Swordman, nullptr);
        ob->transform().SetPosition(HeroAt() + engine::Vec3{offset, 0.0f});
        auto* enemy = ob->GetComponent<EnemiesCtr>();
        enemy->SetLoad();
        // Held at once, before any frame runs, so the enemy stays at the offset the test chose and
        // distances can be reasoned about.
        Hold(enemy);
        // Maximum and current health are set together, so Lost starts at 0 and ordinary blows
        // never kill. Tests that want a death lower _hp or hit for 1e9, well above this million.
        enemy->_lifeManager->_hpMax = enemy->_lifeManager->_hp = 1e6f;
        return enemy;
    }
    /// An army unit held still at `offset` from the hero, missing some health.
    AlliesCtr* Unit(engine::Vec2 offset) {
        scene::RecruitUnits(ArmyType::Swordman, 1);
        // Takes the last living unit as the one just recruited, so the recruit must be appended at
        // the end of the list.
        AlliesCtr* unit = LivingUnits().back();
        unit->transform().SetPosition(HeroAt() + engine::Vec3{offset, 0.0f});
        Hold(unit);
        // A negative amount takes health away: Lost(unit) becomes 20, which gives a heal something
        // visible to restore.
        unit->_lifeManager->SetHealth(-20.0f, false);
        return unit;
    }
    void Hold(CharCtr* c) {
        c->_stunManager->SetStartStun(&hold_);
        // Not every character has a navigation agent, hence the test for null; where there is one,
        // a path already under way must be stopped too.
        if (c->_agent) c->_agent->Stop();
    }
    static float Lost(CharCtr* c) { return c->_lifeManager->_hpMax - c->_lifeManager->_hp; }
    /// Steps frames until `done` holds or `seconds` passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // Seconds become frames at 60 per second, so 2.0 allows 120 steps. The condition is tested
        // before each step and once more after the last, so one that already holds costs no frame.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    /// Presses a key for one frame.
    static void Tap(SDL_Scancode key) {
        // The release gets its own frame, so the next Tap of the same key counts as a new press
        // and not as one long hold.
        engine::Input::InjectKey(key, true);
        Frames(1);
        engine::Input::InjectKey(key, false);
        Frames(1);
    }

    PlayerCtr* hero_ = nullptr;
    int attacks_ = 0;  ///< hit moments of the hero's normal attacks
    engine::Vec2 stick_{};
    // A member and not a local of Hold, because its address is handed to the stun managers and has
    // to stay valid while the characters are held.
    EffectStuns hold_{1000.0f};
};

TEST_F(Hero, StandingStillHeAttacksTheNearestEnemyOnCooldownAndMovingCancelsIt) {
    Start(kArthur);
    EnemiesCtr* near = Enemy({0.6f, 0.0f});
    EnemiesCtr* far = Enemy({-0.9f, 0.0f});
    const float cooldown = hero_->AttackCooldown(0.0f);
    Frames(1);
    ASSERT_EQ(hero_->_movementManager->_obTarget.get(), near) << "the nearer of the two";
    EXPECT_FALSE(near->_lifeManager->GetIsTick()) << "the hero claims nothing";
    // The first blow needs a full cooldown and then the part of the clip before the hit moment;
    // the extra second covers the latter.
    ASSERT_TRUE(RunUntil([&] { return Lost(near) > 0.0f; }, cooldown + 1.0));
    EXPECT_FLOAT_EQ(Lost(near), hero_->_hero->Attack.GetValue(0) * 1.0f) << "one blow, no defence on enemies";
    EXPECT_EQ(Lost(far), 0.0f);
    EXPECT_EQ(attacks_, 1);

    // Half a cooldown into the next attack, the player walks: the attack is off.
    ASSERT_TRUE(RunUntil([&] { return !hero_->_combatManager->_isAttack; }, 2.0));
    Seconds(cooldown * 0.5);
    stick_ = {0.0f, 1.0f};
    Frames(3);
    EXPECT_TRUE(hero_->_movementManager->_isMove);
    EXPECT_EQ(hero_->_movementManager->_obTarget.raw(), nullptr) << "moving drops the target";
    EXPECT_FALSE(hero_->_combatManager->_isAttack);
    stick_ = {};
    Frames(2);  // stops at the next physics step, then picks his target again
    ASSERT_FALSE(hero_->_movementManager->_isMove);
    ASSERT_NE(hero_->_movementManager->_obTarget.raw(), nullptr);
    // The timer may already have run for a frame after the stop, so up to one and a half frames
    // (0.025 s) of difference is accepted.
    EXPECT_NEAR(hero_->_combatManager->_timeDelayToAtk, cooldown, 1.5f / 60.0f) << "the cooldown restarts in full";
    const int before = attacks_;
    // A timer that had kept the half cooldown from before the walk would strike after another 0.5,
    // so waiting 0.8 exposes it while still ending short of a full cooldown.
    Seconds(cooldown * 0.8);
    EXPECT_EQ(attacks_, before) << "no blow before a full cooldown after stopping";
}

TEST_F(Hero, NoEnemyInRangeHeStandsAndAnEnemyThatDiesIsDropped) {
    Start(kArthur);
    EnemiesCtr* out = Enemy({3.0f, 0.0f});
    Seconds(2.0);
    EXPECT_EQ(attacks_, 0) << "out of range: no attack";
    EXPECT_FALSE(hero_->_combatManager->_isAttack);
    EXPECT_EQ(hero_->_skgManager->CurrentAnim(), "idle");
    EXPECT_EQ(Lost(out), 0.0f);

    EnemiesCtr* in = Enemy({0.5f, 0.0f});
    Enemy({4.0f, 0.0f});  // keeps the wave going after `in` falls
    // With 1 health left, the hero's first blow kills, so the wait measures his choice of target
    // and not his damage.
    in->_lifeManager->_hp = 1.0f;
    out->_lifeManager->SetHit(1e9f);
    ASSERT_TRUE(RunUntil([&] { return !in->_lifeManager->IsActive(); }, 3.0)) << "he turned to the one in range";
    Frames(2);
    EXPECT_NE(hero_->_movementManager->_obTarget.get(), in);
}

TEST_F(Hero, DefenceOf500TurnsABlowOf100Into65) {
    Start(kArthur);
    auto& defence = *hero_->_hero->heroBase()->DefencBase;
    // The base is shifted by the difference instead of being set, because the level 0 value need
    // not equal the base. If the curve gives 120, the base grows by 380 and the curve then reads
    // 500.
    defence.ValueBase += 500.0f - hero_->_hero->Defence.GetValue(0);  // level 0 of the curve at 500
    ASSERT_FLOAT_EQ(hero_->_hero->Defence.GetValue(0), 500.0f);
    const float hp = hero_->_lifeManager->_hp;
    hero_->_lifeManager->SetHit(100.0f);
    EXPECT_FLOAT_EQ(hp - hero_->_lifeManager->_hp, 65.0f);
}

TEST_F(Hero, ArthursSkillHitsEveryEnemyInItsRadiusAndOnlyAttacksRecharge) {
    Start(kArthur);
    const float radius = hero_->_hero->GetAttackRange();
    EnemiesCtr* target = Enemy({0.5f, 0.0f});
    EnemiesCtr* behind = Enemy({-(radius - 0.2f), 0.0f});  // in the circle, beyond the normal reach
    EnemiesCtr* outside = Enemy({0.0f, radius + 0.4f});
    // _distanceAttack is a squared distance, so the offset is squared before comparing: an enemy
    // 1.5 away counts as 2.25. Without this check the later hit on `behind` could not prove that
    // the skill reaches past the normal attack.
    ASSERT_GE((radius - 0.2f) * (radius - 0.2f), hero_->_distanceAttack) << "the fixture needs an enemy out of reach";
    // One frame lets the hero pick his target before the skill is pressed.
    Frames(1);
    ASSERT_TRUE(HeroSkillState::BtSetSkill());
    EXPECT_TRUE(hero_->_isSkill);
    EXPECT_EQ(hero_->_skgManager->CurrentAnim(), "attack2");
    EXPECT_FALSE(HeroSkillState::BtSetSkill()) << "pressed again while in use";
    ASSERT_TRUE(RunUntil([&] { return !hero_->_isSkill; }, 2.0));
    const float skill = hero_->_hero->Skill.GetValueDamage();
    // The enemies' 1e6 health is held in steps of 1/16, so the loss is the blow to that step.
    constexpr float kHealthStep = 0.0625f;
    EXPECT_NEAR(Lost(target), skill, kHealthStep);
    EXPECT_NEAR(Lost(behind), skill, kHealthStep) << "an enemy the hero does not target";
    EXPECT_EQ(Lost(outside), 0.0f);
    EXPECT_EQ(attacks_, 0) << "the skill's own blow does not count";
    EXPECT_TRUE(HeroSkillState::_coolDownSkill._isRun);
    // The count starts at 0 when the skill ends, so the attacks counted from here on are exactly
    // those that recharge it.
    EXPECT_EQ(HeroSkillState::_coolDownSkill._nCount, 0.0f);

    // Ready again exactly at the attack that completes the cooldown.
    const int needed = static_cast<int>(hero_->_hero->Skill.GetCooldown());
    ASSERT_GT(needed, 1);
    ASSERT_TRUE(RunUntil([&] { return attacks_ == needed - 1; }, 30.0));
    EXPECT_FALSE(HeroSkillState::IsReady());
    ASSERT_TRUE(RunUntil([&] { return attacks_ == needed; }, 5.0));
    EXPECT_TRUE(HeroSkillState::IsReady());
    EXPECT_TRUE(HeroSkillState::BtSetSkill());
}

TEST_F(Hero, MirasBuffKeepsFasterAttack2ShotsUntilTheBuffTimeEnds) {
    Start(kMira);
    Enemy({0.8f, 0.0f});
    Frames(1);
    // Read before the press, as the reference both for the faster rate during the buff and for the
    // return to normal after it.
    const float slowCooldown = hero_->AttackCooldown(0.0f);
    ASSERT_TRUE(HeroSkillState::BtSetSkill());
    EXPECT_TRUE(hero_->_isBuffSkill);
    EXPECT_FALSE(hero_->_isSkill) << "her skill is a buff, not an animation";
    EXPECT_LT(hero_->AttackCooldown(0.0f), slowCooldown);
    const float duration = hero_->_hero->Skill.GetBuffDuration();
    ASSERT_TRUE(RunUntil([&] { return hero_->_combatManager->_isAttack; }, 2.0));
    EXPECT_EQ(hero_->_skgManager->CurrentAnim(), "attack2");
    EXPECT_FALSE(HeroSkillState::_coolDownSkill._isRun) << "no recharge while the buff runs";

    // The wait for the first attack has already used part of the buff. If it took 0.5 s, this
    // check falls 0.7 s before the end and the next one 0.8 s after it; the first check needs that
    // attack to start within 1.2 s of the press.
    Seconds(duration - 1.2);
    EXPECT_TRUE(hero_->_isBuffSkill) << "still on just before its time";
    Seconds(1.5);
    EXPECT_FALSE(hero_->_isBuffSkill);
    EXPECT_FLOAT_EQ(hero_->AttackCooldown(0.0f), slowCooldown);
    EXPECT_TRUE(HeroSkillState::_coolDownSkill._isRun) << "the recharge starts when the buff ends";
    EXPECT_FALSE(HeroSkillState::IsReady());
    ASSERT_TRUE(RunUntil([&] { return hero_->_combatManager->_isAttack; }, 3.0));
    EXPECT_EQ(hero_->_skgManager->CurrentAnim(), "attack");
}

TEST_F(Hero, AnAttackClipShorterThanTheHoldOnItsEndStillEndsTheAttack) {
    Start(kMira);
    Enemy({0.8f, 0.0f});
    Frames(1);
    // A buff strong enough that the faster "attack2" ends within the hold on end requests.
    hero_->SetBuffSkll(true);
    hero_->_hero->GetAttackSpeed()->_buff().SetOnBuff(6.0f);
    // Dividing the clip's 0.45 s by the animation speed gives its real length: at speed 3 it lasts
    // 0.15 s. It has to be shorter than the hold, or the case under test never occurs.
    ASSERT_LT(0.45f / hero_->AnimAtkSpeed(0.0f), PlayerCtr::kDelayCallOffSkill) << "the fixture needs a quick clip";
    ASSERT_TRUE(RunUntil([&] { return attacks_ >= 1; }, 3.0));
    // One hit would also come from a hero stuck in his first attack. Reaching four shows that the
    // end of each attack gets through and lets the next begin.
    EXPECT_TRUE(RunUntil([&] { return attacks_ >= 4; }, 4.0)) << "the hero locked in his first attack";
    EXPECT_TRUE(RunUntil([&] { return !hero_->_combatManager->_isAttack; }, 1.0));
}

TEST_F(Hero, EldarasSkillHealsHerAndTheArmyAroundHer) {
    Start(kEldara);
    const float radius = hero_->_hero->GetAttackRange();
    AlliesCtr* nearUnit = Unit({0.6f, 0.3f});
    // Placed half a unit beyond the radius, so this hurt unit shows that the heal is limited by
    // distance and does not reach the whole army.
    AlliesCtr* farUnit = Unit({radius + 0.5f, 0.0f});
    EnemiesCtr* enemy = Enemy({-0.7f, 0.0f});
    hero_->_lifeManager->SetHealth(-50.0f, false);
    const float enemyLost = Lost(enemy);
    ASSERT_TRUE(HeroSkillState::BtSetSkill());
    ASSERT_TRUE(RunUntil([&] { return !hero_->_isSkill; }, 2.0));
    EXPECT_TRUE(hero_->_lifeManager->_healerManager._isHealthRegenerator);
    EXPECT_TRUE(nearUnit->_lifeManager->_healerManager._isHealthRegenerator);
    EXPECT_FALSE(farUnit->_lifeManager->_healerManager._isHealthRegenerator);
    EXPECT_FALSE(enemy->_lifeManager->_healerManager._isHealthRegenerator) << "no heal for the enemy";
    EXPECT_EQ(Lost(enemy), enemyLost) << "the heal hurts no one";
    EXPECT_TRUE(HeroSkillState::_coolDownSkill._isRun) << "Eldara recharges at once";
    // The heal works over time, so its full duration has to pass before the health is compared;
    // the extra half second covers the last step.
    Seconds(hero_->_hero->Skill.GetEffectHealers().HealDurationBase + 0.5);
    EXPECT_EQ(Lost(nearUnit), 0.0f) << "20 lost, healed back";
    EXPECT_GT(Lost(farUnit), 0.0f);
}

TEST_F(Hero, GarethsIllusionsFightForTheBuffDurationAndThenLeave) {
    // The shipped configuration: the illusions must outlive the press that calls them.
    Start(kGareth);
    const float duration = hero_->_hero->Skill.GetBuffDuration();
    ASSERT_GE(duration, 3.0f) << "illusions that vanish within moments of the press do nothing";
    // Kept as a reference to the live list, so living() and the later empty() check see illusions
    // leave. A copy would go on holding the old pointers.
    const auto& illusions = DTCtr::GD.KnightPage._charFromSkillManager().illusionsOnField();
    auto living = [&] {
        int n = 0;
        for (engine::GameObject* ob : illusions)
            if (auto* unit = ob->GetComponent<AlliesCtr>(); unit && ob->activeInHierarchy() && unit->_lifeManager->_isLife)
                ++n;
        return n;
    };
    ASSERT_TRUE(HeroSkillState::BtSetSkill());
    EXPECT_EQ(living(), 4);
    EXPECT_TRUE(HeroSkillState::IsBuffRunning());
    Seconds(duration - 0.5);
    EXPECT_EQ(living(), 4) << "half a second before the buff ends they still fight";
    EXPECT_FALSE(HeroSkillState::_coolDownSkill._isRun) << "no recharge while they fight";
    // The wait before stopped 0.5 s short of the end, so one more second lands 0.5 s past it.
    Seconds(1.0);
    EXPECT_EQ(living(), 0) << "the buff is over: they are gone";
    EXPECT_TRUE(illusions.empty());
    EXPECT_TRUE(HeroSkillState::_coolDownSkill._isRun) << "and the recharge runs";
}

TEST_F(Hero, GarethsIllusionsLeaveWithTheHeroesDeath) {
    std::vector<engine::GameObject*> made;
    int killed = 0;
    DataHooks::spawnIllusionGareth = [&](engine::Vec3) {
        made.push_back(engine::GameObject::Create("illusion"));
        return made.back();
    };
    DataHooks::killIllusionGareth = [&](engine::GameObject*) { ++killed; };
    Start(kGareth);
    killed = 0;  // the battle's load clears the illusions of a battle before
    ASSERT_TRUE(HeroSkillState::BtSetSkill());
    EXPECT_EQ(made.size(), 4u);
    Unit({1.0f, 0.0f});  // the battle goes on
    hero_->_lifeManager->SetHit(1e9f);
    EXPECT_EQ(killed, 4) << "hiding the skill button with the hero ends the buff";
    EXPECT_TRUE(HeroSkillState::IsReady());
}

TEST_F(Hero, ASkillConfiguredWithNoRechargeIsReadyAgainAtOnce) {
    // Counting attacks up to a cooldown of 0 would never end: the skill would be lost
    // for the rest of the battle.
    Start(kArthur);
    // Changed after Start but before the press, in the record of the hero in use, so the skill
    // meets the zero when it would begin its recharge.
    DTCtr::GD.KnightPage.HeroManager.GetHero(kArthur)->heroBase()->Skill->CooldownBase = 0.0f;
    ASSERT_TRUE(HeroSkillState::BtSetSkill());
    EXPECT_TRUE(HeroSkillState::IsReady());
}

TEST_F(Hero, ABuffOfNoLengthEndsAtOnceAndTheRechargeRuns) {
    Start(kMira);
    DTCtr::GD.KnightPage.HeroManager.GetHero(kMira)->heroBase()->Skill->BuffDurationBase = 0.0f;
    ASSERT_TRUE(HeroSkillState::BtSetSkill());
    // No frame runs between the press and this check, so the buff must already end inside the
    // press itself.
    EXPECT_FALSE(hero_->_isBuffSkill) << "a buff of no length ends at once";
    EXPECT_TRUE(HeroSkillState::_coolDownSkill._isRun) << "and the recharge runs";
}

TEST_F(Hero, TheSkillIsRefusedWhileStunnedOrDead) {
    Start(kArthur);
    Unit({1.0f, 0.0f});
    EffectStuns stun{2.0f};
    hero_->_stunManager->SetStartStun(&stun);
    EXPECT_FALSE(HeroSkillState::BtSetSkill());
    EXPECT_FALSE(hero_->_isSkill);
    // The stun is lifted before the killing blow, so the second refusal can come only from the
    // hero's death.
    hero_->_stunManager->SetStopStun();
    hero_->_lifeManager->SetHit(1e9f);
    EXPECT_FALSE(HeroSkillState::BtSetSkill());
    // A refused press must not use the skill up or start its recharge.
    EXPECT_TRUE(HeroSkillState::IsReady());
}

TEST_F(Hero, KeysFireTheSkillAndToggleTheRallyWhichTheHeroesDeathSwitchesOff) {
    Start(kArthur);
    int rallies = 0;
    RallyState::onChanged = [&] { ++rallies; };
    Tap(SDL_SCANCODE_R);
    EXPECT_TRUE(RallyState::IsRarry());
    EXPECT_TRUE(AlliesCtr::IsRallyOn()) << "the army reads the same switch";
    Tap(SDL_SCANCODE_R);
    EXPECT_FALSE(RallyState::IsRarry());
    // The third press leaves the rally on (on, off, on), so the hero's death below has something
    // to switch off.
    Tap(SDL_SCANCODE_R);

    Enemy({0.6f, 0.0f});
    Tap(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(hero_->_isSkill) << "space fired Arthur's skill";

    Unit({1.0f, 0.0f});
    hero_->_lifeManager->SetHit(1e9f);
    EXPECT_FALSE(RallyState::IsRarry()) << "the hero's death switches the rally off";
    EXPECT_TRUE(MainGamesCtr::_battleIsPlay) << "the army fights on";
    // Counted after the death, since switching the rally off may itself raise the callback; from
    // here a refused press must raise none.
    const int before = rallies;
    Tap(SDL_SCANCODE_R);
    EXPECT_FALSE(RallyState::IsRarry()) << "no rally without the hero";
    EXPECT_EQ(rallies, before);
}

TEST_F(Hero, WithoutAnOnScreenStickTheKeysAndTheGamepadSteer) {
    Start(kArthur);
    BattleHooks::readJoystick = nullptr;  // no interface: the hero's own control reads the devices
    using engine::Input;
    const engine::Vec3 start = HeroAt();
    Input::InjectKey(SDL_SCANCODE_D, true);
    Seconds(0.5);
    Input::InjectKey(SDL_SCANCODE_D, false);
    // Letting go takes effect at a physics step, so a few frames pass before the stop is checked.
    Frames(3);
    EXPECT_GT(HeroAt().x, start.x + 0.3f) << "D walks right";
    EXPECT_FALSE(hero_->_movementManager->_isMove) << "and letting go stops";

    const engine::Vec3 mid = HeroAt();
    // The pad is announced before its axis or buttons are injected, as a real device would be.
    Input::InjectGamepadAdded(0);
    Input::InjectGamepadAxis(0, SDL_CONTROLLER_AXIS_LEFTY, -1.0f);  // pushed up (SDL reads y down)
    Seconds(0.5);
    // The stick is centred again so the hero is standing when the button is tried.
    Input::InjectGamepadAxis(0, SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    Frames(3);
    EXPECT_GT(HeroAt().y, mid.y + 0.3f) << "the left stick walks up";
    Input::InjectGamepadButton(0, SDL_CONTROLLER_BUTTON_X, true);
    Frames(1);
    EXPECT_TRUE(RallyState::IsRarry()) << "the gamepad's X rallies";
    Input::InjectGamepadRemoved(0);
}

TEST_F(Hero, ALevelUpDuringTheBattleReplaysTheGlow) {
    Start(kArthur);
    ASSERT_NE(hero_->_fxLevelUp, nullptr);
    auto* glow = hero_->_fxLevelUp->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(hero_->_fxLevelUp->activeSelf());
    auto& level = hero_->_hero->Level;
    const int before = level.Level;
    // One point more than the level needs: if it takes 100, adding 101 passes the threshold with
    // little left over, so exactly one level is gained.
    level.SetAddExp(level.GetExpMax() + 1.0f);
    EXPECT_EQ(level.Level, before + 1);
    Frames(2);
    EXPECT_TRUE(glow->isPlaying());
    Seconds(2.0);
    EXPECT_FALSE(glow->isPlaying()) << "a glow, not a lasting light";
    // GetExpMax is asked again because the hero has a new level by now and its threshold may
    // differ.
    level.SetAddExp(level.GetExpMax() + 1.0f);
    Frames(2);
    EXPECT_TRUE(glow->isPlaying()) << "the next level plays it again";
}

}  // namespace
}  // namespace battle_testing
