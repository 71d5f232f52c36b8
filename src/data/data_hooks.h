#pragma once
// Calls from the game data to the parts of the game that show, sound or play what the
// data changed: the top bar, the pages and popups, audio, tutorials, analytics, the
// currency fly-outs, the battle. The data includes no interface header; each part
// registers its slots when it starts. An empty slot does nothing, so the data also runs
// and is tested alone. Where a slot would hand the player something (gems that fly to
// the bar, a gift in the rewards popup), the data credits it directly while the slot is
// empty, so nothing is lost.

#include <functional>
#include <string>
#include <utility>

#include "engine/math.h"

namespace engine {
class GameObject;
}
class Gift;

struct DataHooks {
    // ---- top bar and pages ----
    static inline std::function<void()> refreshGoldText;  ///< gold box of the top bar
    static inline std::function<void()> refreshGemText;   ///< gem box of the top bar
    static inline std::function<void()> refreshCoinText;  ///< battle-coin box of the top bar
    static inline std::function<void()> refreshArmyPageBottom;  ///< the army page's lower box
    static inline std::function<void()> refreshKnightPage;
    static inline std::function<void()> refreshStorePage;
    static inline std::function<void()> refreshStoreFreeGemBox;   ///< free gems are ready
    static inline std::function<void()> refreshStoreFreeGemTime;  ///< the remaining-time text
    static inline std::function<void()> refreshBattlePackButtons;  ///< the battle page's pack buttons
    /// Shows or hides the red dot of a tab button (0 store, 1 army, 2 battle, 3 knight, 4 dungeon).
    static inline std::function<void(int tabIndex, bool show)> showTabRedDot;
    /// The tab bar redraws the locked or unlocked look of its buttons.
    static inline std::function<void()> refreshTabLocks;

    // ---- popups ----
    /// The buy buttons of the recruit popup's current page.
    static inline std::function<void()> refreshRecruitBuyButtons;
    static inline std::function<void()> closeQuickPackPopup;
    /// Shows the rewards popup, which grants the gift; answers whether the popup took it.
    /// Empty, or a gift the popup did not take: the gift is credited at once.
    static inline std::function<bool(const Gift& gift)> showRewards;

    // ---- currency fly-outs ----
    /// Gem icons fly from the camera to the top bar's gem box and are credited on
    /// arrival. Empty: the gems are credited at once.
    static inline std::function<void(int gem)> flyGemsToBar;

    // ---- audio ----
    static inline std::function<void(float volume)> playHeroLevelUpSound;

    // ---- tutorials ----
    /// Asks popup tutorial `id` (1, 2, 3) to start if it applies.
    static inline std::function<void(int id)> startPopupTutorial;
    /// The guided first battle's hand act `id`; with a positive `delay` it waits that
    /// many seconds of game time first.
    static inline std::function<void(int id, float delay)> showHandAct;

    // ---- analytics ----
    static inline std::function<void(const std::string& eventName)> sendAnalyticsEvent;
    /// A stage was won for the first time (1 for the first stage); the review prompt may follow.
    static inline std::function<void(int stage)> stagePassedFirstTime;

    // ---- game controller and battle ----
    /// Runs the page unlock rules (GCtr::CheckUnlockFunctions).
    static inline std::function<void(bool forceUlock)> checkUnlockFunctions;
    /// The hero in use shows its level-up effect.
    static inline std::function<void()> playHeroLevelUpEffect;
    /// Takes one Gareth illusion from the allies pool and loads it at `pos` with the
    /// illusion army data; returns its scene object (null when none could be taken).
    static inline std::function<engine::GameObject*(engine::Vec3 pos)> spawnIllusionGareth;
    /// Kills an illusion on the field.
    static inline std::function<void(engine::GameObject* unit)> killIllusionGareth;

    /// Calls `slot` when it is registered.
    template <class F, class... A>
    static void Call(const F& slot, A&&... args) {
        if (slot) slot(std::forward<A>(args)...);
    }

    /// Every slot empty again (for tests).
    static void Reset();
};
