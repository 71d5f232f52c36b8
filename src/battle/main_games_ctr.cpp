/*
 * Runs a battle from its start to victory or defeat. PlayBattle clears what the last battle left,
 * picks the current stage and loads its wave; a countdown then opens the doors, and a routine lets
 * one enemy out of each open door per interval. Once the enemy registry is empty, CheckSetNextWave
 * loads another wave or declares victory, while an empty ally registry or a retreat leads to
 * defeat. Both outcomes clear _battleIsPlay, which these two checks test before anything else.
 */
#include "battle/main_games_ctr.h"

#include "battle/battle_hooks.h"
#include "battle/chars/enemies_ctr.h"
#include "battle/chars/player_ctr.h"
#include "battle/pools/pool_managers_ctr.h"
#include "core/dt_ctr.h"
#include "data/data_hooks.h"
#include "data/game_configs.h"
#include "data/game_enums.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "util/f_script.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/sf_reset.h"
#include "ui/battle/vc_ctr.h"

namespace {

constexpr int kSpawnPosChildOfDoor = 2;

CharManagers& Registries() {
    static CharManagers* charManager = new CharManagers;  // lives for the whole run
    return *charManager;
}

// Null while no configuration is loaded. Callers then fall back to a one-second spawn interval, an
// empty wave and no countdown.
const ConfigDatas::BattlePages::StageManagers* StageConfig() {
    return DTCtr::GC.BattlePage ? DTCtr::GC.BattlePage->StageManager.get() : nullptr;
}

// The wait comes first, so open doors stand idle for one interval before an enemy appears. The
// routine ends on the first tick that finds no door open: with shares of 2 and 1, tick one spawns
// two enemies, tick two spawns the last, and tick three ends it.
engine::Routine RunSpawnEnemies(StageManager* stage) {
    for (;;) {
        co_await MainGamesCtr::MapManager()._timeToSpawnEnemy;
        if (!stage->CheckAndSpawnEenemies()) co_return;
    }
}

engine::Routine RunWaveCountdown(StageManager* stage, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    stage->SpawnEnemies_SetOpenDoor();
}

// Gives the canvas and the drawables found under the object one common order, so a door sorts as a
// unit against the characters; orders they had among themselves are overwritten.
void SetSortingOrder(engine::GameObject* ob, int order) {
    if (auto* canvas = ob->GetComponent<engine::Canvas>()) canvas->sortingOrder = order;
    std::vector<engine::WorldDrawable*> drawables;
    ob->GetComponentsInChildren<engine::WorldDrawable>(drawables, true);
    for (engine::WorldDrawable* d : drawables) d->sortingOrder = order;
}

}  // namespace

// ---- recruit spawn points ----------------------------------------------------------

engine::Button* PosSpawnAlliesManager::button() const {
    return _box ? _box->GetComponent<engine::Button>() : nullptr;
}

void PosSpawnAlliesManager::Ini(int idBtn) {
    _idBtn = idBtn;
    if (!_box) return;
    if (engine::GameObject* look = _box->GetChild(0)) _spawnPos = look->GetChild(0);
    if (engine::Button* bt = button()) {
        if (_clickListener) bt->onClick.Remove(_clickListener);
        // The listener captures the id by value and not this object, so it stays valid if the
        // vector holding the spawn points moves them.
        _clickListener = bt->onClick.Add([idBtn] { MainGamesCtr::BtShowPopupRecuit(idBtn); });
    }
}

void PosSpawnAlliesManager::SetShow(bool enabled) {
    // Stored before the box test, so isEnabled answers correctly even for a point without a button
    // object.
    _isEnabled = enabled;
    if (!_box) return;
    if (engine::Button* bt = button()) bt->interactable = enabled;
    if (engine::GameObject* on = _box->GetChild(0)) on->SetActive(enabled);
    if (engine::GameObject* locked = _box->GetChild(1)) locked->SetActive(!enabled);
}

engine::Vec3 PosSpawnAlliesManager::GetSpawnPos() const {
    if (_spawnPos) return _spawnPos->transform().position();
    return _box ? _box->transform().position() : engine::Vec3{};
}

// ---- doors -------------------------------------------------------------------------

void PosSpawnEnemiesManager::Ini() {
    if (!_box) return;
    SetSortingOrder(_box, CharCtr::OrderLayerOf(_box->transform().position().y));
    _anim = _box->GetComponent<engine::Animator>();
    _spawnPos = _box->GetChild(kSpawnPosChildOfDoor);
    // Must follow the lookup of the animator, or the closing trigger would reach nothing.
    SetOpenDoor(false);
}

void PosSpawnEnemiesManager::SetLoad(std::vector<int> ids) {
    _idEnemies = std::move(ids);
    _countEnemies = static_cast<int>(_idEnemies.size());
    SetOpenDoor(false);
}

void PosSpawnEnemiesManager::SetOpenDoor(bool isOpen) {
    // This flag alone decides whether the door spawns; the animation only shows it.
    _isOpenDoor = isOpen;
    if (_anim) _anim->SetTrigger(isOpen ? "show" : "idle");
}

void PosSpawnEnemiesManager::SetSpawnEnemies() {
    // An empty wave still yields one empty share, so a door can open with nothing to spawn; it
    // closes here on its first tick.
    if (_countEnemies <= 0) {
        SetOpenDoor(false);
        return;
    }
    // Counting down first turns the count into the index of the next id, so a share is spent from
    // the back: for {4, 0, 2} the enemies come out as 2, 0, 4. SetLoad keeps the count equal to
    // the size of the share at the start, which keeps the index in range.
    --_countEnemies;
    const int id = _idEnemies[static_cast<size_t>(_countEnemies)];
    // An id is a direct index into the pool table. One outside it is still used up, so a bad entry
    // costs the door one tick and cannot block the wave.
    if (id >= 0 && id < static_cast<int>(_idPoolEnemys.size())) {
        const engine::Vec3 at = _spawnPos ? _spawnPos->transform().position()
                                          : (_box ? _box->transform().position() : engine::Vec3{});
        engine::GameObject* ob = PoolManagersCtr::CallObj(PoolType::Enemies, _idPoolEnemys[static_cast<size_t>(id)],
                                                          at.xy(), {1.0f, 1.0f, 1.0f});
        if (auto* enemy = ob ? ob->GetComponent<EnemiesCtr>() : nullptr) enemy->SetLoad();
    } else {
        engine::LogOnce("wave-enemy-" + std::to_string(id),
                        "a wave names enemy id " + std::to_string(id) + ", which has no template; skipped");
    }
    // Closes together with the last enemy instead of one tick later.
    if (_countEnemies == 0) SetOpenDoor(false);
}

// ---- one stage ---------------------------------------------------------------------

void StageManager::Ini() {
    // The index becomes the button id, which BtShowPopupRecuit turns into the ally group, so the
    // order of the points matters.
    for (size_t i = 0; i < _posSpawnAllies.size(); ++i) _posSpawnAllies[i].Ini(static_cast<int>(i));
    for (auto& door : _posSpawnEnemies) door.Ini();
}

void StageManager::SetShow(bool isShow) {
    if (_box) _box->SetActive(isShow);
    if (!isShow) return;
    // The stage played before may have had its own mesh; this one's is built once and
    // kept while this stage is the one played.
    if (_surface) _surface->EnsureBuilt();
    vcCtr::SetMaxCamera(_maxCamera);
    auto& army = DTCtr::GD.ArmyPage.ArmyManager;
    // In the order of the recruit points: the first is always open, the second needs the archers
    // unlocked and the third the ballista.
    const bool enabled[3] = {true, army.Archer.GetIsUnlock(), army.Ballista.GetIsUnlock()};
    for (size_t i = 0; i < _posSpawnAllies.size() && i < 3; ++i) _posSpawnAllies[i].SetShow(enabled[i]);
}

engine::Vec3 StageManager::GetPosHero() const {
    if (_posHero) return _posHero->transform().position();
    return _box ? _box->transform().position() : engine::Vec3{};
}

// Cuts the ids into consecutive slices, one per list. The last list takes whatever the earlier
// ones leave, so each id lands in exactly one list. There can be fewer lists than doors: one id
// fills a single list and two ids fill two, even with three doors.
std::vector<std::vector<int>> StageManager::SplitAmongDoors(const std::vector<int>& ids, int doors) {
    std::vector<std::vector<int>> lists;
    const int n = static_cast<int>(ids.size());
    if (doors <= 0) return lists;
    if (doors == 1 || n <= 1) {
        lists.push_back(ids);
    } else if (doors == 2 || n == 2) {
        const std::vector<int> p = FScript::SplitList(n - 1, 2);
        lists.resize(2);
        for (int i = 0; i < n; ++i) lists[i < p[0] ? 0 : 1].push_back(ids[static_cast<size_t>(i)]);
    } else {
        const std::vector<int> p = FScript::SplitList(n - 1, 3);
        // Both ends are exclusive, and the middle slice gets one extra. With ten ids and parts {3,
        // 3, 3}, end0 is 3 and end1 is 7, so the doors receive 3, 4 and 3 ids.
        const int end0 = p[0], end1 = p[0] + p[1] + 1;
        lists.resize(3);
        for (int i = 0; i < n; ++i) lists[i < end0 ? 0 : (i < end1 ? 1 : 2)].push_back(ids[static_cast<size_t>(i)]);
    }
    return lists;
}

void StageManager::SpawnEnemies_SetLoad() {
    _totalIdEnemies.clear();
    _listIdEnemiesPerGates.clear();
    if (const auto* config = StageConfig()) {
        for (const EnemyInWave& entry : config->GetStageCurrent().GetWaveCurrent().TotalEnemys)
            for (int id : entry.GetEnemiesId()) _totalIdEnemies.push_back(id);
    } else {
        engine::LogOnce("battle-no-stage-config", "the configuration has no stage tables; the wave is empty");
    }
    // The doors get consecutive slices, so without the shuffle the enemies of one wave entry would
    // tend to leave by the same door.
    if (_totalIdEnemies.size() > 1) FScript::Shuffle(_totalIdEnemies);
    const int doors = std::min(static_cast<int>(_posSpawnEnemies.size()), kMaxDoors);
    _listIdEnemiesPerGates = SplitAmongDoors(_totalIdEnemies, doors);
    // Every door gets its new share; a door left without one is emptied as well, so no
    // id of the wave before can come out of it during this wave.
    for (size_t i = 0; i < _posSpawnEnemies.size(); ++i)
        _posSpawnEnemies[i].SetLoad(i < _listIdEnemiesPerGates.size() ? _listIdEnemiesPerGates[i] : std::vector<int>{});
}

// Call after SpawnEnemies_SetLoad, which closes the doors and fills the shares. Doors beyond the
// number of lists stay shut.
void StageManager::SpawnEnemies_SetOpenDoor() {
    for (size_t i = 0; i < _posSpawnEnemies.size() && i < _listIdEnemiesPerGates.size(); ++i)
        _posSpawnEnemies[i].SetOpenDoor(true);
    // A routine of the wave before may still wait for its last empty tick; one routine
    // per stage keeps every door at one enemy per interval.
    engine::StopRoutine(_cro);
    if (MainGamesCtr* host = MainGamesCtr::ins()) _cro = engine::StartRoutine(&host->gameObject(), RunSpawnEnemies(this));
}

bool StageManager::CheckAndSpawnEenemies() {
    bool anyOpen = false;
    for (auto& door : _posSpawnEnemies) {
        if (!door.isOpenDoor()) continue;
        // Noted before the spawn, because the door may close during it. The tick that empties the
        // last door therefore still returns true, and the next one ends the routine.
        anyOpen = true;
        door.SetSpawnEnemies();
    }
    return anyOpen;
}

void StageManager::StopSpawning() {
    engine::StopRoutine(_cro);
    _cro = {};
    // With the doors closed, even a stray tick would spawn nothing. Ids not yet spawned stay in
    // the door until the next SetLoad replaces them.
    for (auto& door : _posSpawnEnemies) door.SetOpenDoor(false);
}

// ---- the map -----------------------------------------------------------------------

void MapManagers::Ini() {
    const auto* config = StageConfig();
    _timeToSpawnEnemy = engine::WaitForSeconds{config ? config->TimeToSpawnEnemy : 1.0f};
    for (auto& stage : _stages) stage->Ini();
}

// A stage number without a matching entry leaves no current stage and hides them all; PlayBattle
// then logs an error and gives up. The chosen stage is not shown here, since PlayBattle does that
// through SetShow.
void MapManagers::SetStartStageCurrent() {
    const int current = DTCtr::GD.BattlePage.Stages.StageCurrent;
    _stageCurrent_ = nullptr;
    for (size_t i = 0; i < _stages.size(); ++i) {
        if (static_cast<int>(i) == current) _stageCurrent_ = _stages[i].get();
        else if (_stages[i]->_box) _stages[i]->_box->SetActive(false);
    }
    // Has to precede SetStartWave, which composes the enemies from the current wave.
    DTCtr::GD.BattlePage.Stages.ResetWave();
    if (!_stageCurrent_) return;
    // In the first-game tutorial no wave is loaded here, so the doors stay closed until
    // SetStartWave is called from elsewhere.
    if (!DTCtr::GD.Tutorial.ActFirstGame.TutFirstGame) SetStartWave();
}

void MapManagers::SetStartWave() {
    StageManager* stage = _stageCurrent_;
    if (!stage) return;
    stage->SpawnEnemies_SetLoad();
    // A hook that is set takes over the whole countdown, including the opening of the doors; the
    // battle's own countdown is then not started.
    if (BattleHooks::startWaveCountdown) {
        BattleHooks::startWaveCountdown();
        return;
    }
    // Replaces a countdown still running, so the doors are not opened twice for one wave.
    engine::StopRoutine(_croCountdown);
    const auto* config = StageConfig();
    const float seconds = config ? static_cast<float>(config->CountToStartWave) : 0.0f;
    if (MainGamesCtr* host = MainGamesCtr::ins())
        _croCountdown = engine::StartRoutine(&host->gameObject(), RunWaveCountdown(stage, seconds));
}

void MapManagers::CheckSetNextWave() {
    if (!MainGamesCtr::_battleIsPlay || !MainGamesCtr::_charManager()._enemiesLifes.empty()) return;
    if (DTCtr::GD.BattlePage.Stages.SetNextWave()) SetStartWave();
    else MainGamesCtr::SetVictory();
}

// ---- the controller ----------------------------------------------------------------

MapManagers& MainGamesCtr::MapManager() {
    static MapManagers none;  // before the scene made the controller: a map without stages
    return ins_ ? *ins_->_mapManager : none;
}

CharManagers& MainGamesCtr::_charManager() { return Registries(); }

void MainGamesCtr::Awake() { ins_ = this; }

// The comparison keeps an older controller, destroyed late, from clearing the instance of a newer
// one.
void MainGamesCtr::OnDestroy() {
    if (ins_ == this) ins_ = nullptr;
}

void MainGamesCtr::Ini() {
    PlayerCtr::Ini();
    MapManager().Ini();
}

void MainGamesCtr::PlayBattle() {
    // Must come before SetStartStageCurrent, because clearing stops the countdown that the latter
    // starts.
    SetClearBattle();
    AudioCtr::PlayBgrMusic(MUSIC::BgrPlaybattle);
    if (BattleHooks::setTab) BattleHooks::setTab(static_cast<int>(TabType::None));
    if (BattleHooks::setTopBarBattleMode) BattleHooks::setTopBarBattleMode(true);
    if (BattleHooks::showBottomBar) BattleHooks::showBottomBar(true);
    MapManagers& map = MapManager();
    map.SetStartStageCurrent();
    StageManager* stage = map._stageCurrent();
    if (!stage) {
        engine::Log().error("no stage {} on the map; the battle does not start",
                            DTCtr::GD.BattlePage.Stages.StageCurrent + 1);
        return;
    }
    // Shown before the hero is loaded, so the stage is active and its navigation mesh built when
    // he is placed on it.
    stage->SetShow(true);
    PlayerCtr::SetLoad();
    DTCtr::GD.Coin.ResetCoin();
    _isDefeatRunning = false;
    // Set only after the setup, so the checks for the next wave and for defeat do nothing while
    // the registries are being emptied and refilled.
    _battleIsPlay = true;
    if (BattleHooks::battleStarted) BattleHooks::battleStarted();
}

void MainGamesCtr::SetClearBattle() {
    DTCtr::GD.Gold.SetResetGoldTemp();
    DTCtr::GD.Gem.SetResetGemTemp();
    _charManager().SetResetAllChar();
    PoolManagersCtr::ResetAllPool();
    if (PlayerCtr* hero = PlayerCtr::ins()) hero->SetShow(false);
    MapManagers& map = MapManager();
    engine::StopRoutine(map._croCountdown);
    for (auto& stage : map._stages) stage->StopSpawning();
}

void MainGamesCtr::BackToHome() {
    AudioCtr::PlayBgrMusic(MUSIC::BgrHome);
    SetClearBattle();
    if (BattleHooks::setTopBarBattleMode) BattleHooks::setTopBarBattleMode(false);
    if (BattleHooks::setTab) BattleHooks::setTab(static_cast<int>(TabType::BattleTab));
    if (BattleHooks::showBottomBar) BattleHooks::showBottomBar(false);
    // The map still points to the stage just played, so this hides the right one; the next
    // PlayBattle chooses anew.
    if (StageManager* stage = MapManager()._stageCurrent(); stage && stage->_box) stage->_box->SetActive(false);
    DTCtr::GD.Tutorial.CheckRunTuts();
}

// An empty ally registry or a retreat ends the battle; with three allies alive, only a retreat
// gets past the second test. _battleIsPlay is still true while the hero is killed and the pools
// are reset, so _isDefeatRunning stops a nested call from running the defeat again.
void MainGamesCtr::CheckSetDefeat(bool isRetreat) {
    if (!_battleIsPlay || _isDefeatRunning) return;
    if (!_charManager()._alliesLifes.empty() && !isRetreat) return;
    _isDefeatRunning = true;
    AudioCtr::Plays(SOUND::lose, 1.0f);
    if (BattleHooks::stopWaveCountdown) BattleHooks::stopWaveCountdown();
    if (BattleHooks::showBottomBar) BattleHooks::showBottomBar(false);
    if (BattleHooks::showEndBattle) BattleHooks::showEndBattle(false);
    if (PlayerCtr* hero = PlayerCtr::ins()) hero->_lifeManager->SetDead();
    PoolManagersCtr::ResetAllPool();
    _battleIsPlay = false;
    // The battle is over: no more enemies come out and no countdown opens the doors
    // behind the end screen.
    MapManagers& map = MapManager();
    engine::StopRoutine(map._croCountdown);
    if (StageManager* stage = map._stageCurrent()) stage->StopSpawning();
    // Released only after _battleIsPlay is false, so there is no moment in which a second defeat
    // could start.
    _isDefeatRunning = false;
}

// Does not test _battleIsPlay itself; CheckSetNextWave has done so before calling it.
void MainGamesCtr::SetVictory() {
    AudioCtr::Plays(SOUND::win, 1.0f);
    if (BattleHooks::showBottomBar) BattleHooks::showBottomBar(false);
    PoolManagersCtr::ResetAllPool();
    // The end screen is opened before the next stage is unlocked, so it comes up while the
    // progress data still stands as it was during the battle.
    if (BattleHooks::showEndBattle) BattleHooks::showEndBattle(true);
    DTCtr::GD.BattlePage.Stages.SetUnlockNewStage();
    _battleIsPlay = false;
    // Stopped as at a defeat (the doors are empty by now anyway).
    if (StageManager* stage = MapManager()._stageCurrent()) stage->StopSpawning();
}

void MainGamesCtr::BtShowPopupRecuit(int idBtn) {
    PlayerCtr* hero = PlayerCtr::ins();
    if (!hero || !hero->_lifeManager->IsActive()) {
        if (BattleHooks::showQuickNotice) BattleHooks::showQuickNotice(4);
        return;
    }
    // Ids other than 1 and 2 fall back to the first group, and only that path also calls the hand
    // hint.
    TypeOfAllyGroup group = TypeOfAllyGroup::Group1;
    if (idBtn == 1) group = TypeOfAllyGroup::Group2;
    else if (idBtn == 2) group = TypeOfAllyGroup::Group3;
    else if (DataHooks::showHandAct) DataHooks::showHandAct(2, 0.0f);
    if (BattleHooks::showRecruitPopup) BattleHooks::showRecruitPopup(static_cast<int>(group));
}

// Empties the registries but keeps the object, so references obtained from _charManager stay
// valid.
void MainGamesCtr::ResetStatics() {
    _battleIsPlay = false;
    _isDefeatRunning = false;
    _bonusAnimSpeedMove = 1.5f;
    Registries()._enemiesLifes.Clear();
    Registries()._alliesLifes.Clear();
}
