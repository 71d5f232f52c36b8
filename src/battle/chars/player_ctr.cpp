/*
 * Runs the hero: walking by stick, striking the nearest enemy while standing, and the four heroes'
 * skills. FixedUpdate moves the body and sets _isMove; Update turns the face, picks a target and
 * counts down to the next attack, and drops both target and attack while _isMove is set.
 * CallAttack only starts an animation; the blow lands later in SetHitOpponents, and OnAnimComplete
 * ends the attack through SetOffAttack. SetLoad has to run before each battle, since it picks the
 * hero record that health, speed and cooldown come from.
 */
#include "battle/chars/player_ctr.h"

#include <algorithm>
#include <limits>

#include "battle/battle_hooks.h"
#include "battle/chars/hero/hero_buttons.h"
#include "battle/chars/enemies_ctr.h"
#include "battle/main_games_ctr.h"
#include "battle/pools/pool_managers_ctr.h"
#include "core/dt_ctr.h"
#include "data/data_hooks.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time.h"
#include "engine/ui/joystick.h"
#include "game/g_ctr.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/bar_value_ctr.h"

namespace {
enum HeroId { kArthur = 0, kMira = 1, kEldara = 2, kGareth = 3 };
// Two levels of the hierarchy: the effects are child 2 of the hero, and the level-up glow is child
// 2 of the effects.
constexpr int kFxChild = 2;
constexpr int kFxLevelUpChild = 2;
constexpr int kTutActHeroBlow = 3;   ///< the in-battle tutorial's step for the hero's blow
constexpr int kTutActHeroSkill = 4;  ///< ... and for Arthur's skill
// Shortest time in seconds that a skill holds the hero; an animation that completes sooner waits
// for it in RunChecks.
constexpr float kDelayOffArthurSkill = 0.3f;
constexpr float kDelayOffEldaraSkill = 0.1f;

/// The level-up glow where the scene brings none: golden sparks rising around the hero,
/// played each time the object is switched on.
engine::GameObject* MakeLevelUpFx(engine::GameObject* fx) {
    engine::GameObject* ob = engine::GameObject::Create("levelUp", fx);
    auto* sparks = ob->AddComponent<engine::ParticleSystem>();
    sparks->duration = 0.6f;
    sparks->bursts = {{0.0f, 28}};
    sparks->rateOverTime = 30.0f;
    sparks->shapeRadius = 0.35f;
    sparks->directionDegrees = 90.0f;
    sparks->spreadDegrees = 40.0f;
    sparks->startSpeed = {1.2f, 2.4f};
    sparks->startLifetime = {0.5f, 0.9f};
    sparks->startSize = {0.06f, 0.12f};
    sparks->startColor = engine::Color::FromRgb8(255, 214, 90);
    sparks->endColor = engine::Color::FromRgb8(255, 250, 200, 0);
    sparks->playOnEnable = true;
    ob->SetActive(false);
    return ob;
}
}  // namespace

void PlayerCtr::Awake() {
    ins_ = this;
    CharCtr::Awake();
    _rb = gameObject().GetComponent<engine::Rigidbody2D>();
    _boxHero = gameObject().GetChild(0);
    _skg.clear();
    if (_boxHero) {
        for (engine::GameObject* child : _boxHero->children()) {
            auto* skg = child->GetComponent<engine::SkeletonAnimation>();
            // A child without a skeleton is stored as null, so the index in _skg stays equal to
            // the hero's index.
            _skg.push_back(skg);
            if (!skg) continue;
            skg->state().Event.Add([this](engine::TrackEntry&, const engine::AnimationEvent& e) { HandleEvent(e); });
            skg->state().Complete.Add([skg](engine::TrackEntry& entry) {
                if (entry.trackIndex() == engine::AnimationState::kHitTrack && entry.name() == CharAnims::hit)
                    skg->state().ClearTrack(engine::AnimationState::kHitTrack);
            });
        }
    }
    if (!_skg.empty()) _skgManager->_skg = _skg[0];
    if (engine::GameObject* fx = gameObject().childCount() > kFxChild ? gameObject().GetChild(kFxChild) : nullptr) {
        _fxLevelUp = fx->childCount() > kFxLevelUpChild ? fx->GetChild(kFxLevelUpChild) : nullptr;
        if (!_fxLevelUp) {
            _fxLevelUp = MakeLevelUpFx(fx);
            if (auto* sparks = _fxLevelUp->GetComponent<engine::ParticleSystem>()) _drawables.push_back(sparks);
        }
        _fxLevelUp->SetActive(false);
    }
    // Without the interface (battle tests, the simulator's headless runs) the hero's own
    // control reads the keys and the gamepad through the same engine code; the HUD's
    // on-screen joystick takes over once it is up.
    engine::GameObject* stick = engine::GameObject::Create("stick", &gameObject());
    _joystick = stick->AddComponent<engine::Joystick>();
}

void PlayerCtr::OnDestroy() {
    if (ins_ == this) ins_ = nullptr;
}

// An id outside 0 to 3 counts as Arthur, so the result can index kBarHeights: 4 and -1 both give
// 0.
int PlayerCtr::heroIndex() const {
    const int id = DTCtr::GD.KnightPage.HeroManager.IdHeroUse;
    return id >= 0 && id < 4 ? id : 0;
}

void PlayerCtr::Ini() {
    HeroButtons::Install();
    if (!DataHooks::playHeroLevelUpEffect)
        DataHooks::playHeroLevelUpEffect = [] {
            if (PlayerCtr* hero = ins_) hero->ShowFxLevelUp();
        };
    if (PlayerCtr* hero = ins_) {
        for (auto* skg : hero->_skg)
            if (skg) skg->gameObject().SetActive(false);
    }
}

void PlayerCtr::SetShow(bool isShow) {
    for (auto* skg : _skg)
        if (skg) skg->gameObject().SetActive(false);
    // Hidden between battles: nothing of the hero floats over the home screen.
    if (!isShow) {
        if (_lifeManager->_barHealth) _lifeManager->_barHealth->SetShow(false);
        _fxManager->ShowFxRecoverHealth(false);
        _fxManager->ShowFxStun(false);
    }
    const size_t i = static_cast<size_t>(heroIndex());
    if (i < _skg.size() && _skg[i]) {
        _skg[i]->gameObject().SetActive(isShow);
        _skgManager->_skg = _skg[i];
    }
}

// Prepares the hero for a new battle. The record comes first, as health, speed, range and cooldown
// are read from it; without one the hero gets 1 health and cannot walk.
void PlayerCtr::SetLoad() {
    PlayerCtr* self = ins_;
    if (!self) return;
    self->gameObject().SetActive(true);
    self->_hero = DTCtr::GD.KnightPage.HeroManager.GetHeroCurrent();
    MainGamesCtr::_charManager().SetAddAlliesToDic(&self->gameObject());
    self->_lifeManager->SetLoad(self->_hero ? self->_hero->Health.GetValue(0) : 1.0f);
    if (BarValueCtr* bar = self->_lifeManager->_barHealth)
        bar->transform().SetLocalPosition({0.0f, kBarHeights[self->heroIndex()], 0.0f});
    // Before _skgManager->SetLoad, so that call works on the chosen hero's skeleton.
    self->SetShow(true);
    self->_skgManager->SetLoad();

    if (self->_hero && self->_hero->GetMoveSpeeds()) self->_hero->GetMoveSpeeds()->_buff().SetOffBuff();
    self->_movementManager->_isMove = false;
    if (self->_rb) self->_rb->SetVelocity({});
    if (BattleHooks::resetJoystick) BattleHooks::resetJoystick();
    else if (self->_joystick) self->_joystick->ResetToRest();
    self->_movement = {};
    self->_movementManager->_speed = self->MoveSpeed(0.0f) * kBodySpeedScale;
    if (StageManager* stage = MainGamesCtr::MapManager()._stageCurrent())
        self->transform().SetPosition(stage->GetPosHero());
    // Taken after the hero is placed, so the jump to the start is not read as a step to one side.
    self->_faceCheck = self->transform().position().x;

    self->_combatManager->_isAttack = false;
    self->_isSkill = false;
    self->_isBuffSkill = false;
    self->_delayCallOffSkillAndMores = 0.0f;
    self->_isOffAttackPending = false;
    if (self->_hero && self->_hero->GetAttackSpeed()) self->_hero->GetAttackSpeed()->_buff().SetOffBuff();
    // Gareth's illusions of a battle before do not survive into this one.
    DTCtr::GD.KnightPage._charFromSkillManager().SetCreateIllusionGareths(true, {});
    self->_movementManager->_obTarget.Reset();
    self->_distanceAttack = self->_hero ? self->_hero->GetAttackRange() : 0.0f;
    self->_combatManager->_timeDelayToAtk = self->AttackCooldown(self->_slowManager->_valueSlow);
    self->_slowManager->SetStopSlow();
    self->_stunManager->SetStopStun();
    self->_skgManager->SetAnim(CharAnims::idle, 1.0f);
    self->_canvasManager->RunCheckOrderLayer();
}

void PlayerCtr::Update() {
    if (!CanAct() || !MainGamesCtr::_battleIsPlay) return;
    HeroButtons::RunKeys();
    _canvasManager->RunCheckOrderLayer();
    RunCheckFace();
    RunChecks();
}

void PlayerCtr::FixedUpdate() {
    if (!CanAct() || !MainGamesCtr::_battleIsPlay) return;
    RunMove();
}

engine::Vec2 PlayerCtr::ReadStick() {
    if (BattleHooks::readJoystick) return BattleHooks::readJoystick();
    return ins_ && ins_->_joystick ? ins_->_joystick->Value() : engine::Vec2{};
}

// Moves the body by the stick, but _isMove is set only at the end, so walking starts one physics
// step after the stick is pushed. On release the body stops in the same step.
void PlayerCtr::RunMove() {
    MovementManagers& mm = *_movementManager;
    // _isMove is left as it was, so a hero stunned while walking goes on walking afterwards if the
    // stick is still held.
    if (!_lifeManager->_isLife || _isSkill || _stunManager->_isStun) {
        if (_rb) _rb->SetVelocity({});
        return;
    }
    const float slow = _slowManager->_valueSlow;
    if (mm._isMove) {
        mm._speed = MoveSpeed(slow) * kBodySpeedScale;
        _skgManager->SetAnim(heroIndex() == kGareth ? CharAnims::move : CharAnims::walk,
                             MoveSpeed(slow) * MainGamesCtr::_bonusAnimSpeedMove);
        _movement = ReadStick();
        // The speed is multiplied by the step length: a _speed of 100 and a step of 0.02 give 2 at
        // full stick, and another step length changes the walking speed.
        if (_rb) _rb->SetVelocity(_movement * mm._speed * engine::Time::fixedDeltaTime());
    }
    const engine::Vec2 stick = ReadStick();
    if (stick.x != 0.0f || stick.y != 0.0f) {
        mm._isMove = true;
    } else if (mm._isMove) {
        if (_rb) _rb->SetVelocity({});
        _skgManager->SetAnim(CharAnims::idle, 1.0f);
        mm._isMove = false;
    }
}

// Walking, the face follows the change in x since the last check; attacking, it turns to the
// target. Equal x keeps the present side, so walking straight up or down does not flip the hero.
void PlayerCtr::RunCheckFace() {
    const float x = transform().position().x;
    if (_movementManager->_isMove) {
        if (x > _faceCheck) _faceSign = 1.0f;
        else if (x < _faceCheck) _faceSign = -1.0f;
        _faceCheck = x;
    } else if (_combatManager->_isAttack) {
        if (CharCtr* target = _movementManager->_obTarget.get()) {
            const float tx = target->transform().position().x;
            if (tx > x) _faceSign = 1.0f;
            else if (tx < x) _faceSign = -1.0f;
        }
    }
    if (_boxHero) _boxHero->transform().SetLocalScale({_faceSign, 1.0f, 1.0f});
}

bool PlayerCtr::IsTargetUsable() const {
    CharCtr* target = _movementManager->_obTarget.get();
    return target && target->_lifeManager->_isLife &&
           SqrDistance(transform().position(), target->transform().position()) < _distanceAttack;
}

// Standing still is the condition for fighting. A target is found in one frame and checked in the
// next, and losing it means a new search with a full cooldown, so the wait runs down only while
// one target stays usable.
void PlayerCtr::RunChecks() {
    if (_delayCallOffSkillAndMores > 0.0f) _delayCallOffSkillAndMores -= engine::Time::deltaTime();
    // Ends an attack or skill whose animation completed while the delay was still running.
    if (_isOffAttackPending && _delayCallOffSkillAndMores <= 0.0f) SetOffAttack();
    if (!_lifeManager->_isLife || _movementManager->_isMove || _isSkill) {
        _movementManager->_obTarget.Reset();
        // A blow whose hit moment has not come yet is lost here, since SetHitEnemeies asks for
        // _isAttack.
        _combatManager->_isAttack = false;
        return;
    }
    if (!_movementManager->_obTarget.raw()) {
        FindTarget();
        return;
    }
    // The attack itself.
    if (_isSkill || _combatManager->_isAttack || _stunManager->_isStun) return;
    if (!IsTargetUsable()) {
        _movementManager->_obTarget.Reset();
        return;
    }
    // Counted only on this path, so the cooldown stands still during an attack or a stun.
    _combatManager->_timeDelayToAtk -= engine::Time::deltaTime();
    if (_combatManager->_timeDelayToAtk <= 0.0f) CallAttack();
}

// Takes the nearest living enemy on the field, whatever its distance; RunChecks drops it in a
// later frame if IsTargetUsable refuses it. Of two at the same distance the first one met stays.
void PlayerCtr::FindTarget() {
    const engine::Vec3 me = transform().position();
    CharCtr* best = nullptr;
    float bestDist = std::numeric_limits<float>::infinity();
    for (const auto& [id, ob] : MainGamesCtr::_charManager()._enemiesLifes) {
        CharCtr* enemy = CharCtr::Of(ob);
        if (!enemy || !enemy->_lifeManager->_isLife) continue;
        const float d = SqrDistance(me, enemy->transform().position());
        if (d < bestDist) {
            bestDist = d;
            best = enemy;
        }
    }
    if (!best) return;
    _movementManager->_obTarget.Set(best);  // the hero claims nothing
    _combatManager->_isAttack = false;
    _combatManager->_timeDelayToAtk = AttackCooldown(_slowManager->_valueSlow);
}

// The cooldown set here does not run during the attack, and SetOffAttack sets it anew, so an
// attack of 0.5 s with a cooldown of 1 s comes about every 1.5 s.
void PlayerCtr::CallAttack() {
    _delayCallOffSkillAndMores = kDelayCallOffSkill;
    _combatManager->_isAttack = true;
    _skgManager->SetAnim2(_isBuffSkill ? CharAnims::attack2 : CharAnims::attack, AnimAtkSpeed(_slowManager->_valueSlow));
    _combatManager->_timeDelayToAtk = AttackCooldown(_slowManager->_valueSlow);
}

void PlayerCtr::OnAnimComplete(const std::string& name) {
    if (name != CharAnims::attack && name != CharAnims::attack2) return;
    // With Arthur's 0.3 s, an animation completed after 0.2 s is only noted here; SetOffAttack
    // returns at once and RunChecks calls it again when the time is up.
    if (_delayCallOffSkillAndMores > 0.0f && (_combatManager->_isAttack || _isSkill)) _isOffAttackPending = true;
    SetOffAttack();
}

void PlayerCtr::SetOffAttack() {
    if (_delayCallOffSkillAndMores > 0.0f) return;
    _isOffAttackPending = false;
    _skgManager->SetAnim(CharAnims::idle, 1.0f);
    _combatManager->_isAttack = false;
    _isSkill = false;
    _combatManager->_timeDelayToAtk = AttackCooldown(_slowManager->_valueSlow);
}

void PlayerCtr::OnStunStart() { _skgManager->SetAnim(CharAnims::idle, 1.0f); }

// The idle of OnStunStart has replaced a running attack animation, so the end is asked for here
// instead of in OnAnimComplete.
void PlayerCtr::OnStunEnd() { SetOffAttack(); }

// At most one of the two acts: the first needs _isAttack, the second _isSkill, and SetSkill clears
// the first flag when it sets the second.
void PlayerCtr::SetHitOpponents() {
    SetHitEnemeies();
    SetHitMultipleEnemeies();
}

void PlayerCtr::SetHitEnemeies() {
    if (!_combatManager->_isAttack) return;
    CharCtr* target = _movementManager->_obTarget.get();
    const float damage = _hero ? _hero->Attack.GetValue(0) : 0.0f;
    const int hero = heroIndex();
    if (hero == kArthur || hero == kGareth) {
        // Melee checks the target again at the hit moment, so an enemy that got out of reach
        // during the swing is missed. A shot needs only a living target.
        if (IsTargetUsable()) {
            AudioCtr::Plays(SOUND::heroAtk, 1.0f);
            target->_lifeManager->SetHit(damage, &gameObject());
            DataHooks::Call(DataHooks::showHandAct, kTutActHeroBlow, 0);
        }
    } else if (target && target->_lifeManager->_isLife) {
        const bool orb = hero == kEldara;
        AudioCtr::Plays(orb ? SOUND::mageShoot : SOUND::banCung, 0.5f);
        const engine::Vec3 me = transform().position();
        const float dx = orb ? 0.3f : 0.2f, dy = orb ? 0.6f : 0.5f;
        // Eldara facing left at x 2 shoots from x 1.7, 0.6 above her position.
        _combatManager->_posArrow = {me.x + (_faceSign > 0 ? dx : -dx), me.y + dy, me.z};
        const bool launched = BattleHooks::launchProjectile &&
                              BattleHooks::launchProjectile(orb ? 3 : 1, &gameObject(), _combatManager->_posArrow,
                                                            &target->gameObject(), damage, nullptr, 0.0f);
        if (!launched) target->_lifeManager->SetHit(damage, &gameObject());  // lands at once without projectiles
    }
    // Hit or miss, every attack counts towards the skill's recharge.
    if (BattleHooks::countSkillHit) BattleHooks::countSkillHit();
}

// The skill strike of Arthur, which damages enemies in the circle, and of Eldara, which heals
// allies in it. The tag decides who is affected.
void PlayerCtr::SetHitMultipleEnemeies() {
    if (!_isSkill || !_hero) return;
    const int hero = heroIndex();
    if (hero != kArthur && hero != kEldara) return;
    const char* tag = hero == kArthur ? "Enemie" : "Allies";
    const std::string& wanted = GCtr::strTag.at(tag);
    engine::Physics2D::OverlapCircle(transform().position().xy(), _hero->GetAttackRange(), _hitColliders);
    if (hero == kArthur) {
        AudioCtr::Plays(SOUND::skillKnight, 1.0f);
    } else {
        AudioCtr::Plays(SOUND::recoverHealth, 1.0f);
        // Eldara's own healing does not depend on the circle finding her.
        _lifeManager->_healerManager.SetStartRecoverHealth(&_hero->Skill.GetEffectHealers());
    }
    // A copy of what was found: a blow may kill and send a unit back to its pool.
    const std::vector<engine::GameObject*> found = _hitColliders;
    std::vector<CharCtr*> done;
    for (engine::GameObject* ob : found) {
        // An object switched off by an earlier blow in this loop is skipped.
        if (!ob->activeInHierarchy() || ob->tag() != wanted) continue;
        CharCtr* other = CharCtr::Of(ob);
        if (!other || std::find(done.begin(), done.end(), other) != done.end()) continue;
        done.push_back(other);  // a character with several colliders is struck once
        if (hero == kArthur) other->_lifeManager->SetHit(_hero->Skill.GetValueDamage(), &gameObject());
        else other->_lifeManager->_healerManager.SetStartRecoverHealth(&_hero->Skill.GetEffectHealers());
    }
}

// A normal attack under way is no obstacle; the skills of Arthur and Eldara cut it off.
bool PlayerCtr::IsCanSetSkill() const {
    return _lifeManager->_isLife && !_isSkill && !_stunManager->_isStun;
}

// Arthur and Eldara are held by _isSkill, and their effect comes at the hit moment in
// SetHitMultipleEnemeies. Mira and Gareth take effect at once and stay free to walk and fight; the
// timer in HeroSkillState ends their buffs.
void PlayerCtr::SetSkill() {
    if (_isSkill || !_hero) return;
    switch (heroIndex()) {
        case kArthur:
            _delayCallOffSkillAndMores = kDelayOffArthurSkill;
            _combatManager->_isAttack = false;
            _isSkill = true;
            _skgManager->SetAnim2(CharAnims::attack2, 1.0f);
            DataHooks::Call(DataHooks::showHandAct, kTutActHeroSkill, 0);
            break;
        case kMira:
            SetBuffSkll(true);
            break;
        case kEldara:
            _delayCallOffSkillAndMores = kDelayOffEldaraSkill;
            _combatManager->_isAttack = false;
            _isSkill = true;
            _skgManager->SetAnim2(CharAnims::attack2, 1.0f);
            break;
        case kGareth:
            // False with a position brings the illusions; the calls with true, in SetLoad and at
            // the end of the buff, take them away.
            DTCtr::GD.KnightPage._charFromSkillManager().SetCreateIllusionGareths(false, transform().position());
            break;
        default:
            break;
    }
}

// A call with true needs one with false to follow; HeroSkillState stores that one as the end of
// its timer. The flag also switches the normal attack to attack2.
void PlayerCtr::SetBuffSkll(bool isBuff) {
    if (_hero) {
        if (isBuff) _hero->SetOnBuffAttackSpeed();
        else _hero->SetOffBuffAttackSpeed();
    }
    _isBuffSkill = isBuff;
}

void PlayerCtr::ShowFxLevelUp() {
    if (!_fxLevelUp) return;
    _fxLevelUp->SetActive(false);  // off and on again, so it plays from its start
    _fxLevelUp->SetActive(true);
}

float PlayerCtr::DamageTaken(float dmg) const {
    return _hero ? GCtr::FormulaCalculate3(dmg, _hero->Defence.GetValue(0)) : dmg;
}

// The hooks come early: as routed by HeroButtons, hiding the bar ends Mira's or Gareth's buff and
// makes the skill ready, and the rally is switched off while the hero is still registered among
// the allies.
void PlayerCtr::OnDead() {
    if (BattleHooks::showBottomBar) BattleHooks::showBottomBar(false);
    PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_FxDie, transform().position().xy());
    if (BattleHooks::setOffRally) BattleHooks::setOffRally();
    _lifeManager->_healerManager.SetStopRecoverHealth();
    _slowManager->SetStopSlow();
    SetShow(false);
    MainGamesCtr::_charManager().SetDestroyAlliesOnDic(gameObject().GetInstanceID());
    if (BarValueCtr* bar = _lifeManager->_barHealth) bar->SetShow(false);
    _skgManager->SetAnim(CharAnims::idle, 1.0f);
    // From here on RunMove, RunChecks and IsCanSetSkill refuse to act.
    _lifeManager->_isLife = false;
}

float PlayerCtr::MoveSpeed(float valueSlow) const { return _hero ? _hero->GetMoveSpeed(valueSlow) : 0.0f; }
// The fallback is 1 second rather than 0, which would let RunChecks start the next attack as soon
// as the last one ends.
float PlayerCtr::AttackCooldown(float valueSlow) const { return _hero ? _hero->GetAttackCooldown(valueSlow) : 1.0f; }
float PlayerCtr::AnimAtkSpeed(float valueSlow) const { return _hero ? _hero->GetAnimAtkSpeed(valueSlow) : 1.0f; }
