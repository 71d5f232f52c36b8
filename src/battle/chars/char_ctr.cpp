/*
 * Runs the shared frame cycle of a fighter: draw order, the kind's own step, then search for a
 * target or walk and attack, and last the facing. The managers reach one another through the
 * controller. An attack is a loop: SetAttack counts the cooldown down, CallAttack starts the clip,
 * the clip's "atk" event lands the hit, and its end leads to SetOffAttack, which refills the
 * cooldown. Slow acts on this through _valueSlow and stun through _isStun. Awake must come first,
 * because it finds the scene parts the managers use.
 */
#include "battle/chars/char_ctr.h"

#include <cmath>
#include <vector>

#include "battle/chars/player_ctr.h"
#include "battle/main_games_ctr.h"
#include "core/m_ctr.h"
#include "data/effect_records.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/navigation/nav_agent.h"
#include "engine/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "util/f_script.h"
#include "game/g_ctr.h"
#include "ui/battle/bar_value_ctr.h"
#include "ui/battle/scenery.h"

namespace {
// Awake finds the parts by position, so the children of the scene object must keep this order.
constexpr int kSkeletonChild = 0;
constexpr int kBarChild = 1;
constexpr int kFxChild = 2;
}  // namespace

// ---- the controller ----------------------------------------------------------------

CharCtr::CharCtr()
    : _lifeManager(std::make_unique<LifeManagers>(this)),
      _canvasManager(std::make_unique<CanvasManagers>(this)),
      _skgManager(std::make_unique<SKGManagers>(this)),
      _movementManager(std::make_unique<MovementManagers>(this)),
      _combatManager(std::make_unique<CombatManagers>(this)),
      _slowManager(std::make_unique<SlowManagers>(this)),
      _stunManager(std::make_unique<StunManagers>(this)),
      _fxManager(std::make_unique<FXManagers>()) {}

CharCtr::~CharCtr() = default;

void CharCtr::Awake() {
    engine::GameObject& ob = gameObject();
    _agent = ob.GetComponent<engine::NavAgent>();
    _canvasManager->_canvas = ob.GetComponentInChildren<engine::Canvas>(true);
    ob.GetComponentsInChildren<engine::WorldDrawable>(_drawables, true);
    if (engine::GameObject* skgOb = ob.GetChild(kSkeletonChild)) {
        _skgManager->_skg = skgOb->GetComponent<engine::SkeletonAnimation>();
        const engine::Vec3 s = skgOb->transform().localScale();
        // The scale at creation stays the reference for mirroring: a skeleton of scale 0.5 later
        // switches between 0.5 and -0.5 in RunCheckFace.
        _skgManager->_vlX = s.x;
        _skgManager->_scaleSkg = {s.x, s.y};
    }
    if (engine::GameObject* barOb = ob.GetChild(kBarChild)) _lifeManager->_barHealth = barOb->GetComponent<BarValueCtr>();
    if (engine::GameObject* fx = ob.GetChild(kFxChild)) {
        _fxManager->_fxRecoverHealth = fx->GetChild(0);
        _fxManager->_fxStun = fx->GetChild(1);
    }
    if (engine::SkeletonAnimation* skg = _skgManager->_skg) {
        // Added once per object, not once per life; a second registration would make one "atk"
        // event hit twice.
        skg->state().Event.Add([this](engine::TrackEntry&, const engine::AnimationEvent& e) { HandleEvent(e); });
        skg->state().Complete.Add([this](engine::TrackEntry& entry) {
            if (entry.trackIndex() == engine::AnimationState::kHitTrack && entry.name() == CharAnims::hit &&
                EndsHitOverlay())
                _skgManager->_skg->state().ClearTrack(engine::AnimationState::kHitTrack);
        });
    }
    _slowManager->_duationSlow._ins = &ob;
    _stunManager->_duationStun._ins = &ob;
}

bool CharCtr::CanAct() const { return MCtr::CheckGameIsActive(); }

void CharCtr::Update() {
    // While this returns early nothing counts down: the attack cooldown and the pause before
    // walking stand still during a game pause.
    if (!CanAct() || !_lifeManager->_isLife) return;
    _canvasManager->RunCheckOrderLayer();
    // A kind that returns false skips targeting, walking and attacking for this frame, yet still
    // gets its facing updated.
    if (RunBeforeMove()) _movementManager->RunCheckGetTarget();
    _skgManager->RunCheckFace();
}

void CharCtr::HandleEvent(const engine::AnimationEvent& e) {
    if (e.name == CharAnims::atkEvent) _combatManager->SetHitEnemies();
}

void CharCtr::CallAttack() {
    const float slow = _slowManager->_valueSlow;
    // Set before the clip starts, because a skeleton without an attack clip reports the end at
    // once from inside SetAnim2. Set after it, the flag would stay on and keep the character busy.
    _combatManager->_isAttack = true;
    _skgManager->SetAnim2(CharAnims::attack, AnimAtkSpeed(slow));
    _combatManager->_timeDelayToAtk = AttackCooldown(slow);
}

void CharCtr::OnAnimComplete(const std::string& name) {
    if (name == CharAnims::attack) _combatManager->SetOffAttack();
}

void CharCtr::SetSortingOrder(int order) {
    if (_canvasManager->_canvas) _canvasManager->_canvas->sortingOrder = order;
    for (engine::WorldDrawable* d : _drawables) d->sortingOrder = order;
}

CharCtr* CharCtr::Of(engine::GameObject* ob) { return ob ? ob->GetComponent<CharCtr>() : nullptr; }

float CharCtr::SqrDistance(engine::Vec3 a, engine::Vec3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

int CharCtr::OrderLayerOf(float y) { return SetOrderDecosCtr::OrderFor(y); }

// ---- life --------------------------------------------------------------------------

void CharCtr::LifeManagers::SetLoad(float hpMax) {
    _obAttack.Reset();
    _isTick = false;
    // If a heal of the previous life were still marked as running, the first heal of the new life
    // would be ignored.
    _healerManager.SetStopRecoverHealth();
    _isLife = true;
    _isDying = false;
    _hpMax = hpMax > 0.0f ? hpMax : 1.0f;  // a health of 0 in the configuration must not divide by zero
    _hp = _hpMax;
    if (_barHealth) {
        _barHealth->SetShow(true);
        _barHealth->SetValue(1.0f, false);
    }
}

void CharCtr::LifeManagers::SetHit(float dmg, engine::GameObject* obAttack) {
    if (!_isLife) return;
    // A hit without an attacker keeps the one noted before.
    if (obAttack) _obAttack.Set(obAttack);
    SetHealth(-_ins->DamageTaken(dmg), true);
}

// Healing and damage both come through here: 90 of 100 plus 20 stops at 100, and 40 minus 15 gives
// 25 with the bar at 0.25. A loss also plays the hit overlay.
void CharCtr::LifeManagers::SetHealth(float hp, bool isRunAnimBarHp) {
    if (!_isLife) return;
    _hp += hp;
    if (hp < 0.0f) _ins->_skgManager->FxHit();
    if (_hp > _hpMax) _hp = _hpMax;
    if (_hp <= 0.0f) {
        _hp = 0.0f;
        SetDead();
    }
    if (_barHealth) _barHealth->SetValue(_hp / _hpMax, isRunAnimBarHp);
}

void CharCtr::LifeManagers::SetDead() {
    // A death reached again from inside the death (the hero's unregistering starts the
    // defeat, which kills the hero) does nothing.
    if (!_isLife || _isDying) return;
    _isDying = true;
    // _isLife is still true during this call and is not cleared here; ending the life is left to
    // the kind's OnDead.
    _ins->OnDead();
    _isDying = false;
}

// ---- healing -----------------------------------------------------------------------

void CharCtr::HealerManagers::SetStartRecoverHealth(const EffectHealers* effectHealer) {
    if (_isHealthRegenerator || !effectHealer || !_lm->_isLife) return;
    _lm->_ins->_fxManager->ShowFxRecoverHealth(true);
    _effectHealer = effectHealer;
    _time = effectHealer->HealDurationBase;
    _isHealthRegenerator = true;
    // RunHeal reads the effect and the remaining time, so both are set before it starts.
    _cro = engine::StartRoutine(&_lm->_ins->gameObject(), RunHeal(this));
}

void CharCtr::HealerManagers::SetStopRecoverHealth() {
    _lm->_ins->_fxManager->ShowFxRecoverHealth(false);
    _isHealthRegenerator = false;
    engine::StopRoutine(_cro);
    _cro = {};
}

// Adds the effect's value once per frame while time is left. With 0.05 s and frames of 0.02 s that
// makes three steps, as the rest goes 0.03, 0.01, -0.01, and the third step also ends the heal.
engine::Routine CharCtr::HealerManagers::RunHeal(HealerManagers* self) {
    for (;;) {
        if (self->_time > 0.0f) {
            self->_lm->SetHealth(self->_effectHealer->GetRegenerationValue(), false);
            self->_time -= engine::Time::deltaTime();
        }
        if (self->_time <= 0.0f) {
            self->SetStopRecoverHealth();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// ---- draw order --------------------------------------------------------------------

void CharCtr::CanvasManagers::RunCheckOrderLayer() {
    _ins->SetSortingOrder(OrderLayerOf(_ins->transform().position().y));
}

// ---- skeleton ----------------------------------------------------------------------

void CharCtr::SKGManagers::SetLoad() {
    // An overlay left from the previous life would otherwise still lie over the body.
    if (_skg) _skg->state().ClearTrack(engine::AnimationState::kHitTrack);
}

void CharCtr::SKGManagers::SetAnim(const std::string& strName, float animSpeed) {
    if (_skg) FScript::SetSpineStartus(*_skg, animSpeed, strName, true);
}

void CharCtr::SKGManagers::SetAnim2(const std::string& strName, float animSpeed) {
    if (!_skg) return;
    engine::AnimationState& state = _skg->state();
    // Starting the running clip again would rewind it, so a repeated call is dropped.
    if (state.IsPlaying(engine::AnimationState::kBodyTrack, strName)) return;
    // The scale belongs to the whole animation state, so a hit overlay playing meanwhile follows
    // the same speed.
    state.timeScale = animSpeed;
    auto entry = state.SetAnimation(engine::AnimationState::kBodyTrack, strName, false);
    if (!entry) {
        // A kind without this clip would wait for an end that never comes.
        _ins->OnAnimComplete(strName);
        return;
    }
    // The listener must know its own id to remove itself, but the id exists only once Add has
    // returned; the shared value is filled in afterwards.
    auto listener = std::make_shared<uint64_t>(0);
    *listener = entry->Complete.Add([this, listener](engine::TrackEntry& e) { ActionWhenFinishAnim(e, *listener); });
}

void CharCtr::SKGManagers::ActionWhenFinishAnim(engine::TrackEntry& entry, uint64_t listener) {
    // Removed first, so one start of a clip reports one end.
    entry.Complete.Remove(listener);
    _ins->OnAnimComplete(CurrentAnim());
}

void CharCtr::SKGManagers::FxHit() {
    if (!_skg) return;
    _skg->state().ClearTrack(engine::AnimationState::kHitTrack);
    _skg->state().SetAnimation(engine::AnimationState::kHitTrack, CharAnims::hit, false);
}

void CharCtr::SKGManagers::SetColor(int idColor) {
    if (!_skg) return;
    const auto& colours = GCtr::generalSources().cl;
    // Any index outside the palette gives white. SetStartSlow tints with 0, and SetStopSlow passes
    // -1 to restore white.
    if (idColor < 0 || idColor >= static_cast<int>(colours.size())) _skg->color = engine::Color::White();
    else _skg->color = colours[static_cast<size_t>(idColor)].ToColor();
    if (auto* fig = _skg->gameObject().GetComponent<engine::FigureRenderer>()) fig->color = _skg->color;
}

bool CharCtr::SKGManagers::IsLeftFace() const {
    CharCtr* target = _ins->_movementManager->_obTarget.get();
    return target && target->transform().position().x > _ins->transform().position().x;
}

// Mirrors the skeleton by the sign of its x scale. Without a living target, or with the hero at
// exactly the same x, the last facing is kept.
void CharCtr::SKGManagers::RunCheckFace() {
    if (!_skg) return;
    const float x = _ins->transform().position().x;
    if (!_ins->IsFacingHero()) {
        CharCtr* target = _ins->_movementManager->_obTarget.get();
        if (target && target->_lifeManager->_isLife) _scaleSkg.x = IsLeftFace() ? _vlX : -_vlX;
    } else if (PlayerCtr* hero = PlayerCtr::ins()) {
        const float hx = hero->transform().position().x;
        if (hx > x) _scaleSkg.x = _vlX;
        else if (hx < x) _scaleSkg.x = -_vlX;
    }
    _skg->transform().SetLocalScale({_scaleSkg.x, _scaleSkg.y, 1.0f});
}

const std::string& CharCtr::SKGManagers::CurrentAnim() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return _skg ? _skg->state().CurrentName(engine::AnimationState::kBodyTrack) : none;
}

// ---- movement ----------------------------------------------------------------------

void CharCtr::MovementManagers::RunCheckGetTarget() {
    // A frame that finds a new target only picks it; walking or attacking starts with the next
    // frame.
    if (IsObTargetLife()) MoveOrAttack();
    else _ins->FindTarget();
}

void CharCtr::MovementManagers::MoveOrAttack() {
    // In reach, in the middle of an attack or stunned, the character stands. SetAttack checks busy
    // and stun again, so in those two cases the cooldown does not run.
    if (!IsOutRangeAttack() || _ins->IsBusy() || _ins->_stunManager->_isStun) {
        if (_ins->_agent) _ins->_agent->Stop();
        // Refilled on every standing frame, so a target that steps out of reach is followed only
        // after the full pause.
        _timeDelayToMove = kDelayToMove;
        _ins->_combatManager->SetAttack();
        _isMove = false;
        return;
    }
    if (DelayToMove()) return;
    _ins->CheckSetNewTarget();
    // CheckSetNewTarget is a hook of the kind and may have dropped or changed the target, so it is
    // read again.
    if (!_obTarget.get()) return;
    if (_ins->_agent) {
        _ins->_agent->Resume();
        // When the stage refuses the approach point a new one is drawn now and tried on the next
        // walking frame.
        if (!_ins->_agent->SetDestination(GetPosToAttack().xy())) SetResetNewPosTarget();
    }
    _ins->_skgManager->SetAnim(_ins->GetStrAnimMove(), _speed * MainGamesCtr::_bonusAnimSpeedMove);
    _isMove = true;
}

bool CharCtr::MovementManagers::DelayToMove() {
    if (_timeDelayToMove <= 0.0f) return false;
    _timeDelayToMove -= engine::Time::deltaTime();
    _ins->_skgManager->SetAnim(CharAnims::idle, 1.0f);
    // The pause ends with a new approach point and speed, but this frame still counts as waiting.
    // With 0.2 s and frames of 0.06 s the character waits four frames and walks on the fifth.
    if (_timeDelayToMove <= 0.0f) SetResetNewPosTarget();
    return true;
}

void CharCtr::MovementManagers::SetSpeed() {
    // The random share of up to 0.2 is drawn anew on each call, so units of one type walk at
    // slightly different speeds.
    _speed = _ins->MoveSpeed(_ins->_slowManager->_valueSlow) + engine::DefaultRandom().Range(0.0f, 0.2f);
    if (_ins->_agent) _ins->_agent->SetSpeed(_speed);
}

void CharCtr::MovementManagers::SetTickTarget(bool isTick) {
    if (CharCtr* target = _obTarget.get()) target->_lifeManager->_isTick = isTick;
}

void CharCtr::MovementManagers::SetTarget(CharCtr* target) {
    if (target == _obTarget.get()) {
        // The claim is a single flag that another unit leaving the same target may have cleared,
        // so it is set again.
        SetTickTarget(true);
        return;
    }
    // Must precede the change of target, since SetTickTarget works on whatever _obTarget holds.
    SetTickTarget(false);
    _obTarget.Set(target);
    SetTickTarget(true);
}

void CharCtr::MovementManagers::SetResetTarget() {
    // The claim is released while the target is still known; after the Reset below it could no
    // longer be reached.
    SetTickTarget(false);
    if (_ins->_agent) _ins->_agent->Stop();
    _ins->_combatManager->SetOffAttack();
    _obTarget.Reset();
}

bool CharCtr::MovementManagers::IsObTargetLife() {
    // Without a target there is nothing to release. Going on to SetResetTarget would refill the
    // attack cooldown on every idle frame.
    if (!_obTarget.raw()) return false;
    CharCtr* target = _obTarget.get();
    if (target && target->_lifeManager->_isLife) return true;
    SetResetTarget();
    return false;
}

bool CharCtr::MovementManagers::IsOutRangeAttack() const {
    CharCtr* target = _obTarget.get();
    if (!target) return true;
    const engine::Vec3 point = _ins->IsMelee() ? GetPosToAttack() : target->transform().position();
    // The limit is compared with the squared distance, so a value of 0.25 means a reach of 0.5
    // units.
    return !FScript::CheckDistance(_ins->transform().position().xy(), point.xy(), _distanceOutAttack);
}

engine::Vec3 CharCtr::MovementManagers::GetPosToAttack() const {
    CharCtr* target = _obTarget.get();
    // The offset is added to the target's present position, so the approach point moves along with
    // it.
    return target ? target->transform().position() + _posTargetRandom : _ins->transform().position();
}

void CharCtr::MovementManagers::SetResetNewPosTarget() {
    // The shared counter spreads the attackers around a target: with the base step of 30 degrees,
    // a count of 4 gives 120 degrees. The base radius of 0.3 and spread of 0.3 put the point 0.3
    // to 0.6 away.
    _nAngle = _ins->ApproachAngleStep() * static_cast<float>(GCtr::generalSources().GetNumberCount());
    _nRadius = _nRadiusBase + engine::DefaultRandom().Range(0.0f, _ins->ApproachRadiusSpread());
    SetSpeed();
    if (CharCtr* target = _obTarget.get()) {
        const engine::Vec3 centre = target->transform().position();
        // Stored relative to the centre; GetPosToAttack adds the target's position back.
        _posTargetRandom = FScript::CirclePos(centre, _nAngle, _nRadius) - centre;
    }
}

// ---- combat ------------------------------------------------------------------------

void CharCtr::CombatManagers::SetLoad() {
    _isAttack = false;
    // A new life starts with a full cooldown instead of an immediate blow. The slow value is read
    // here, so it has to be settled before this call.
    _timeDelayToAtk = _ins->AttackCooldown(_ins->_slowManager->_valueSlow);
}

void CharCtr::CombatManagers::SetAttack() {
    // A cooldown already at 0 also returns here, so AttackCooldown must give more than 0 for an
    // attack ever to start.
    if (!_ins->_lifeManager->_isLife || _ins->IsBusy() || _ins->_stunManager->_isStun || _timeDelayToAtk <= 0.0f)
        return;
    _ins->_skgManager->SetAnim(CharAnims::idle, 1.0f);
    _timeDelayToAtk -= engine::Time::deltaTime();
    if (_timeDelayToAtk <= 0.0f) _ins->CallAttack();
}

void CharCtr::CombatManagers::SetOffAttack() {
    _ins->_skgManager->SetAnim(CharAnims::idle, 1.0f);
    // Clearing the flag lets the character walk again, as the base IsBusy reads nothing else.
    _isAttack = false;
    _timeDelayToAtk = _ins->AttackCooldown(_ins->_slowManager->_valueSlow);
}

void CharCtr::CombatManagers::SetHitEnemies() { _ins->SetHitOpponents(); }

// ---- slow and stun -----------------------------------------------------------------

void CharCtr::SlowManagers::SetStartSlow(const EffectSlows* effectSlow) {
    if (_isSlow || !effectSlow || !_ins->_lifeManager->_isLife) return;
    _duationSlow.Ini(&_ins->gameObject(), effectSlow->SlowDurationBase, [this] { SetStopSlow(); });
    _isSlow = true;
    // SetSpeed reads this value, so it is set first. The cooldown already running is left alone
    // and takes the slow into account at its next refill.
    _valueSlow = effectSlow->SlowBase;
    _ins->_movementManager->SetSpeed();
    _ins->_skgManager->SetColor(0);
    _duationSlow.StartCountown();
}

void CharCtr::SlowManagers::SetStopSlow() {
    // As at the start of a slow, the value changes before SetSpeed, which here brings back the
    // normal speed.
    _valueSlow = 0.0f;
    _isSlow = false;
    _ins->_movementManager->SetSpeed();
    _ins->_skgManager->SetColor(-1);
    _duationSlow.StopCountdown();
}

void CharCtr::StunManagers::SetStartStun(const EffectStuns* effectStun) {
    // A second stun during the first is ignored and does not lengthen it.
    if (_isStun || !effectStun || !_ins->_lifeManager->_isLife) return;
    _duationStun.Ini(&_ins->gameObject(), effectStun->StunDurationBase, [this] { SetStopStun(); });
    _isStun = true;
    _ins->_fxManager->ShowFxStun(true);
    _ins->OnStunStart();
    _duationStun.StartCountown();
}

void CharCtr::StunManagers::SetStopStun() {
    // Remembered because this may be called without a stun running; OnStunEnd then stays silent,
    // while the effect and the countdown are still put away.
    const bool wasStunned = _isStun;
    _isStun = false;
    _ins->_fxManager->ShowFxStun(false);
    _duationStun.StopCountdown();
    if (wasStunned) _ins->OnStunEnd();
}

// A stunned character loses the attack it had begun and has to wait out a full cooldown
// afterwards.
void CharCtr::OnStunStart() { _combatManager->SetOffAttack(); }

// ---- effects -----------------------------------------------------------------------

void CharCtr::FXManagers::ShowFxRecoverHealth(bool isShow) {
    // A character without an effects child has no object here; healing then works without the
    // visual.
    if (_fxRecoverHealth) _fxRecoverHealth->SetActive(isShow);
}

void CharCtr::FXManagers::ShowFxStun(bool isShow) {
    if (_fxStun) _fxStun->SetActive(isShow);
}
