#pragma once
// The battle controller: the map of stages, the start and clearing of a battle, the
// waves of a stage (countdown hand-off, composition, the share of each door, the timed
// spawn routine), the registries of living characters, victory and defeat, and the
// recruit spawn points. One scene object with a static instance; almost everything
// is static.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/char_managers.h"
#include "battle/pools/pool_type.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class Animator;
class Button;
class Camera;
}  // namespace engine
class sfReset;

/// One recruit spawn point: a button on the map with an enabled look (child 0, whose
/// first child is the point where recruits appear) and a locked look (child 1).
class PosSpawnAlliesManager {
public:
    engine::GameObject* _box = nullptr;
    engine::GameObject* _spawnPos = nullptr;
    int _idBtn = 0;

    /// Takes the spawn point and makes the button open the recruit popup.
    void Ini(int idBtn);
    /// Enabled: interactable, enabled look; otherwise the locked look.
    void SetShow(bool enabled);
    bool isEnabled() const { return _isEnabled; }
    engine::Vec3 GetSpawnPos() const;

private:
    engine::Button* button() const;
    bool _isEnabled = false;
    uint64_t _clickListener = 0;  ///< so that a second Ini does not open the popup twice
};

/// One enemy door: an animator with the triggers "show" (open) and "idle" (closed) and
/// the spawn point as its third child.
class PosSpawnEnemiesManager {
public:
    /// The enemy pool of each enemy id (EnemiesType - 1).
    static constexpr std::array<PoolObjName, 10> _idPoolEnemys{
        PoolObjName::E_Swordman, PoolObjName::E_Archer, PoolObjName::E_Mage,
        PoolObjName::E_Swordman2, PoolObjName::E_Wolf, PoolObjName::E_Boss1,
        PoolObjName::E_Boss2, PoolObjName::E_Boss3, PoolObjName::E_Boss4,
        PoolObjName::E_Boss5};

    engine::GameObject* _box = nullptr;
    engine::Animator* _anim = nullptr;
    engine::GameObject* _spawnPos = nullptr;
    int _countEnemies = 0;          ///< ids still to spawn
    std::vector<int> _idEnemies;    ///< the door's share of the wave

    /// Draw order by the door's height, takes the animator and spawn point, closes.
    void Ini();
    /// A new share: all of it still to spawn, door closed.
    void SetLoad(std::vector<int> ids);
    void SetOpenDoor(bool isOpen);
    /// One enemy from the end of the share; closes when the share is spent.
    void SetSpawnEnemies();
    bool isOpenDoor() const { return _isOpenDoor; }

private:
    bool _isOpenDoor = false;
};

/// One stage of the map.
class StageManager {
public:
    static constexpr int kMaxDoors = 3;

    engine::GameObject* _box = nullptr;      ///< the stage's root, shown only during its battle
    engine::GameObject* _posHero = nullptr;  ///< the hero's start point
    std::vector<engine::Vec2> _maxCamera;    ///< the polygon the camera stays in
    std::vector<PosSpawnAlliesManager> _posSpawnAllies;   ///< the three recruit points
    std::vector<PosSpawnEnemiesManager> _posSpawnEnemies; ///< the doors (the first three are used)
    engine::RoutineHandle _cro;              ///< the spawn routine
    std::vector<int> _totalIdEnemies;        ///< the ids of the current wave
    sfReset* _surface = nullptr;             ///< builds the stage's navigation mesh when it is shown
    std::vector<std::vector<int>> _listIdEnemiesPerGates;  ///< each door's share

    void Ini();
    void SetShow(bool isShow);
    /// Composes the current wave, shuffles it and shares it among the doors.
    void SpawnEnemies_SetLoad();
    /// Opens the doors that got a share and starts the spawn routine.
    void SpawnEnemies_SetOpenDoor();
    /// One tick of the spawn routine: every open door spawns one; false when none was open.
    bool CheckAndSpawnEenemies();
    /// Stops the spawn routine and closes every door.
    void StopSpawning();
    engine::Vec3 GetPosHero() const;
    std::vector<PosSpawnAlliesManager>& _PosSpawnAllies() { return _posSpawnAllies; }

    /// How `ids` are shared among `doors` doors (in order; see the wave rules).
    static std::vector<std::vector<int>> SplitAmongDoors(const std::vector<int>& ids, int doors);
};

class MapManagers {
public:
    std::vector<std::unique_ptr<StageManager>> _stages;  ///< in stage order
    engine::WaitForSeconds _timeToSpawnEnemy;            ///< one wait, reused by every tick

    void Ini();
    /// Makes the player's current stage the running one, hides the others, wave 0.
    void SetStartStageCurrent();
    /// Loads the current wave and starts its countdown.
    void SetStartWave();
    /// The enemy registry emptied: next wave, or victory after the last.
    void CheckSetNextWave();
    StageManager* _stageCurrent() const { return _stageCurrent_; }
    /// The countdown the battle runs itself while no stage bar does it.
    engine::RoutineHandle _croCountdown;

private:
    StageManager* _stageCurrent_ = nullptr;
};

class MainGamesCtr : public engine::Behaviour {
public:
    static constexpr int orderLayer = 500;
    static constexpr int orderX = 100;
    static inline float _bonusAnimSpeedMove = 1.5f;  ///< walk animations play this much faster
    static inline bool _battleIsPlay = false;

    static MainGamesCtr* ins() { return ins_; }

    engine::Camera* _cm = nullptr;
    std::unique_ptr<MapManagers> _mapManager = std::make_unique<MapManagers>();

    static engine::Camera* _Cm() { return ins_ ? ins_->_cm : nullptr; }
    static MapManagers& MapManager();
    static CharManagers& _charManager();

    void Awake() override;
    void OnDestroy() override;

    /// Once after loading: the hero and the map.
    static void Ini();
    /// Starts a battle on the player's current stage.
    static void PlayBattle();
    /// Clears the previous battle: tallies, registries, pools, the hero's skeleton.
    static void SetClearBattle();
    /// Leaves the battle for the home screen.
    static void BackToHome();
    /// Defeat when no ally is left, or at once on retreat; once per battle.
    static void CheckSetDefeat(bool isRetreat);
    static void SetVictory();
    /// A recruit spawn point was pressed.
    static void BtShowPopupRecuit(int idBtn);

    static void ResetStatics();

private:
    static inline MainGamesCtr* ins_ = nullptr;
    static inline bool _isDefeatRunning = false;
};
