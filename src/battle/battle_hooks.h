#pragma once
// Calls from the battle to the parts of the game that show or sound what the battle
// does: the HUD's bars and buttons, the recruit popup, the end-of-battle screen, the tab
// bar, notices, tutorials and the currency fly-outs. The
// battle includes no interface header; each part registers its slots when it starts.
// An empty slot does nothing, except where the battle needs the answer to go on: those
// slots document their fallback (the wave countdown, the rally switch, projectiles).

#include <functional>
#include <string>

#include "engine/math.h"

namespace engine {
class GameObject;
}
class EffectSlows;

struct BattleHooks {
    // ---- tab bar and HUD ----
    /// Switches the tab bar to a `TabType` value (0 none during a battle, 3 battle tab).
    static inline std::function<void(int tabType)> setTab;
    /// The top bar in battle mode (resource bars and settings button out of popup mode,
    /// coin box, stage bar and statistics bar shown) or home mode (the reverse).
    static inline std::function<void(bool inBattle)> setTopBarBattleMode;
    static inline std::function<void(bool show)> showBottomBar;
    /// A battle stands: hero placed, stage shown, coins reset (the guided first battle
    /// starts its hands again).
    static inline std::function<void()> battleStarted;
    /// Starts the stage bar's wave countdown, which calls
    /// `StageManager::SpawnEnemies_SetOpenDoor` at zero. Empty: the battle runs the
    /// countdown itself (same length, no display), so a battle also plays headless.
    static inline std::function<void()> startWaveCountdown;
    /// Stops the stage bar's countdown (defeat).
    static inline std::function<void()> stopWaveCountdown;
    /// The statistics bar (living allies and enemies).
    static inline std::function<void()> refreshStatistics;
    /// The recruit popup's total-units box, and its per-type counts when it is open.
    static inline std::function<void()> refreshRecruitCounts;
    /// Whether the rally mode of the bottom bar is on. Empty: off.
    static inline std::function<bool()> isRallyOn;
    /// Switches the rally mode off (the hero died); the bar calls SetAllAlliesToRally.
    static inline std::function<void()> setOffRally;
    /// The on-screen joystick: horizontal and vertical input in [-1, 1], and its return to
    /// rest. Empty: the arrow keys and WASD steer (desktop), nothing to reset.
    static inline std::function<engine::Vec2()> readJoystick;
    static inline std::function<void()> resetJoystick;
    /// The skill button counts one hit of the hero towards its recharge.
    static inline std::function<void()> countSkillHit;

    // ---- popups and notices ----
    /// Opens the recruit popup on a `TypeOfAllyGroup` value (1 to 3).
    static inline std::function<void(int group)> showRecruitPopup;
    /// Quick notice `id` on screen (4: the hero is down, no recruiting).
    static inline std::function<void(int id)> showQuickNotice;
    /// The end-of-battle screen, as a victory or a defeat.
    static inline std::function<void(bool isVictory)> showEndBattle;

    // ---- rewards ----
    /// Flies `amount` of a `ResourceOfGameType` value from `from` to its top-bar counter,
    /// credited on arrival. Empty: credited at once (nothing the player earned is lost).
    static inline std::function<void(int resourceType, int amount, engine::Vec3 from)> flyResource;

    // ---- projectiles ----
    /// Launches a projectile (`kind`: 0 arrow, 1 homing arrow, 2 ballista bolt, 3 orb,
    /// 4 rock) from `from` at `target` for `damage`, with an optional slow and area.
    /// Returns whether one was launched. Empty (no projectiles yet): the shot lands at
    /// once on the target, so ranged units still fight.
    static inline std::function<bool(int kind, engine::GameObject* shooter, engine::Vec3 from,
                                     engine::GameObject* target, float damage, const EffectSlows* slow,
                                     float area)>
        launchProjectile;

    /// Empties every slot (tests).
    static void Reset();
};
