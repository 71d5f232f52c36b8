#include "battle/chars/enemies_ctr.h"

#include <limits>

#include "battle/battle_hooks.h"
#include "battle/chars/enemies/boss2.h"
#include "battle/chars/enemies/boss3.h"
#include "battle/chars/enemies/boss4.h"
#include "battle/chars/enemies/normals.h"
#include "battle/main_games_ctr.h"
#include "battle/pools/pool_managers_ctr.h"
#include "core/dt_ctr.h"
#include "data/game_configs.h"
#include "engine/animation/skeleton_animation.h"
#include "game/g_ctr.h"
#include "ui/battle/audio_ctr.h"

namespace {
constexpr float kRadiusBase = 0.8f;  ///< enemies stand further from their target than army units
}  // namespace

EnemiesCtr::EnemiesCtr(EnemiesType type)
    : _type(type), _indicatorManager(std::make_unique<IndicatorMangers>(this)), _property(MakeProperty(type)) {
    SetType(type);
}

EnemiesCtr::~EnemiesCtr() = default;

std::unique_ptr<EnemiesCtr::Origins> EnemiesCtr::MakeProperty(EnemiesType type) {
    switch (type) {
        case EnemiesType::Boss2: return std::make_unique<Boss2>();
        case EnemiesType::Boss3: return std::make_unique<Boss3>();
        case EnemiesType::Boss4: return std::make_unique<Boss4>();
        default: return std::make_unique<Normals>();
    }
}

void EnemiesCtr::Awake() {
    CharCtr::Awake();
    // The behaviour's timers run on the enemy's own object, which exists only now.
    _property->_ins = this;
    _property->Ini(_combatManager.get());
}

void EnemiesCtr::SetType(EnemiesType type) {
    _type = type;
    const auto& manager = DTCtr::GC.EnemyManager;
    _enemy = manager ? manager->GetEnemy(static_cast<int>(type) - 1).get() : nullptr;
}

void EnemiesCtr::SetLoad() {
    SetType(_type);  // the configuration may have been replaced since the object was made
    MainGamesCtr::_charManager().SetAddEenemiesToDic(&gameObject());
    _lifeManager->SetLoad(_enemy && _enemy->Health ? _enemy->Health->GetHealth() : 1.0f);
    _skgManager->SetLoad();
    _indicatorManager->SetLoad();

    MovementManagers& mm = *_movementManager;
    mm._obTarget.Reset();
    mm._isMove = false;
    if (_enemy && _enemy->MoveSpeed) _enemy->MoveSpeed->_buff().SetOffBuff();
    mm._nRadiusBase = kRadiusBase;
    mm._distanceOutAttack = _enemy ? _enemy->AttackRangedBase : 0.0f;
    mm._timeDelayToMove = kDelayToMove;

    _property->SetLoad();
    _slowManager->SetStopSlow();
    _stunManager->SetStopStun();
    _canvasManager->RunCheckOrderLayer();
}

bool EnemiesCtr::RunBeforeMove() {
    _indicatorManager->RunCheckShow();
    return true;
}

// ---- death -------------------------------------------------------------------------

void EnemiesCtr::PayOut(ResourceOfGameType type, int amount, engine::Vec3 from) {
    if (amount <= 0) return;
    if (BattleHooks::flyResource) {
        BattleHooks::flyResource(static_cast<int>(type), amount, from);
        return;
    }
    // No top bar to fly to (headless, or before the HUD is up): credit at once, so
    // nothing the player earned is lost.
    const float value = static_cast<float>(amount);
    switch (type) {
        case ResourceOfGameType::Coin: DTCtr::GD.Coin.SetCoin(value); break;
        case ResourceOfGameType::Gold: DTCtr::GD.Gold.SetGold(value); break;
        case ResourceOfGameType::Gem: DTCtr::GD.Gem.SetGem(value); break;
        default: break;
    }
}

void EnemiesCtr::OnDead() {
    const engine::Vec3 at = transform().position();
    AudioCtr::Plays(SOUND::dropCoinGold, 1.0f);
    PoolManagersCtr::CallObj(PoolType::Common, PoolObjName::C_FxDie, at.xy());
    if (_enemy) {
        if (auto* hero = DTCtr::GD.KnightPage.HeroManager.GetHeroCurrent()) hero->Level.SetAddExp(_enemy->ExpBase);
        // The gold roll is drawn once: the tally and the fly-out show the same amount.
        const int gold = static_cast<int>(_enemy->GetGold());
        const int gem = static_cast<int>(_enemy->GemDropBase);
        DTCtr::GD.Gold.SetGoldTemp(gold);
        DTCtr::GD.Gem.SetGemTemp(gem);
        PayOut(ResourceOfGameType::Coin, static_cast<int>(_enemy->CoinDropBase), at);
        PayOut(ResourceOfGameType::Gold, gold, at);
        PayOut(ResourceOfGameType::Gem, gem, at);
    }
    _indicatorManager->SetShow(false);
    _movementManager->SetTickTarget(false);
    _lifeManager->_healerManager.SetStopRecoverHealth();
    _slowManager->SetStopSlow();
    _property->SetReset();
    MainGamesCtr::_charManager().SetDestroyEnemiesOnDic(gameObject().GetInstanceID());
    _lifeManager->_isLife = false;
    gameObject().SetActive(false);
}

// ---- targets -----------------------------------------------------------------------

bool EnemiesCtr::IsObTargetActive(const CharCtr* target) {
    if (!target) return false;
    // Looked up once: this runs for every candidate of every walking enemy each frame.
    static const std::string& player = GCtr::strTag.at("Player");
    static const std::string& allies = GCtr::strTag.at("Allies");
    const engine::GameObject& ob = target->gameObject();
    if (ob.CompareTag(player) || ob.CompareTag(allies))
        return target->_lifeManager->IsActive();
    return false;
}

void EnemiesCtr::FindTarget() {
    const engine::Vec3 me = transform().position();
    const auto& allies = MainGamesCtr::_charManager()._alliesLifes;
    CharCtr* best = nullptr;
    // First among those no enemy has chosen yet, then among everyone.
    for (int pass = 0; pass < 2 && !best; ++pass) {
        float bestDist = std::numeric_limits<float>::infinity();
        for (const auto& [id, ob] : allies) {
            // The distance first: it is cheaper than finding the character on the object.
            if (!ob) continue;
            const float d = SqrDistance(me, ob->transform().position());
            if (d >= bestDist) continue;
            CharCtr* ally = CharCtr::Of(ob);
            if (!IsObTargetActive(ally)) continue;
            if (pass == 0 && ally->_lifeManager->GetIsTick()) continue;
            bestDist = d;
            best = ally;
            _movementManager->_timeDelayToMove = kDelayToMove;
        }
    }
    if (best) _movementManager->SetTarget(best);
    else _skgManager->SetAnim(CharAnims::idle, 1.0f);  // nobody to fight: stand and look again next frame
}

void EnemiesCtr::CheckSetNewTarget() {
    MovementManagers& mm = *_movementManager;
    if (_lifeManager->_obAttack.raw()) {
        // Once struck by someone who showed himself, the enemy only ever turns to him;
        // while he is down it keeps its target.
        CharCtr* attacker = CharCtr::Of(_lifeManager->_obAttack.get());
        if (IsObTargetActive(attacker)) mm.SetTarget(attacker);
        return;
    }
    CharCtr* current = mm._obTarget.get();
    const engine::Vec3 me = transform().position();
    float currentDist = current ? SqrDistance(me, current->transform().position()) : std::numeric_limits<float>::infinity();
    CharCtr* nearer = nullptr;
    for (const auto& [id, ob] : MainGamesCtr::_charManager()._alliesLifes) {
        if (!ob) continue;
        const float d = SqrDistance(me, ob->transform().position());
        if (d >= currentDist) continue;
        CharCtr* ally = CharCtr::Of(ob);
        if (ally == current || !IsObTargetActive(ally)) continue;
        currentDist = d;
        nearer = ally;
    }
    if (nearer) mm.SetTarget(nearer);
}

std::string EnemiesCtr::GetStrAnimMove() const {
    return _type == EnemiesType::Wolf ? CharAnims::move : CharAnims::walk;
}

bool EnemiesCtr::IsMelee() const { return _type != EnemiesType::Archer && _type != EnemiesType::Mage; }

// ---- combat ------------------------------------------------------------------------

bool EnemiesCtr::IsBusy() const { return _property->GetIBusy(); }

void EnemiesCtr::CallAttack() {
    // Marked before the animation starts, so that a clip that ends at once (a kind
    // without it) leaves the enemy idle rather than attacking for ever.
    _combatManager->_isAttack = true;
    _property->CallAttack();
}

void EnemiesCtr::SetHitOpponents() { _property->SetHitAllies(); }

void EnemiesCtr::OnAnimComplete(const std::string& name) {
    if (name == CharAnims::attack || name == CharAnims::skill) _combatManager->SetOffAttack();
    else if (name == CharAnims::cazy) _property->SetOffCallAct();
}

void EnemiesCtr::OnStunStart() {
    // A stun cuts the body animation short; a frenzy cut short this way has ended.
    bool frenzy = false;
    if (engine::SkeletonAnimation* skg = _skgManager->_skg) {
        const auto entry = skg->state().GetCurrent(engine::AnimationState::kBodyTrack);
        frenzy = entry && entry->name() == CharAnims::cazy && !entry->IsComplete();
    }
    CharCtr::OnStunStart();
    if (frenzy) _property->SetOffCallAct();
}

float EnemiesCtr::MoveSpeed(float valueSlow) const {
    return _enemy && _enemy->MoveSpeed ? _enemy->MoveSpeed->GetMoveSpeed(valueSlow) : 0.0f;
}
float EnemiesCtr::AttackCooldown(float valueSlow) const {
    return _enemy && _enemy->AttackSpeed ? _enemy->AttackSpeed->GetAttackCooldown(valueSlow) : 1.0f;
}
float EnemiesCtr::AnimAtkSpeed(float valueSlow) const {
    return _enemy && _enemy->AttackSpeed ? _enemy->AttackSpeed->GetAnimAtkSpeed(valueSlow) : 1.0f;
}
