/*
 * Unregisters the hooks by emptying the static slots, after which DataHooks::Call skips them.
 */
#include "data/data_hooks.h"

// The slots are listed by hand: one added to DataHooks needs a line here too, or its callback
// survives the reset and can reach objects that are gone.
void DataHooks::Reset() {
    refreshGoldText = nullptr;
    refreshGemText = nullptr;
    refreshCoinText = nullptr;
    refreshArmyPageBottom = nullptr;
    refreshKnightPage = nullptr;
    refreshStorePage = nullptr;
    refreshStoreFreeGemBox = nullptr;
    refreshStoreFreeGemTime = nullptr;
    refreshBattlePackButtons = nullptr;
    showTabRedDot = nullptr;
    refreshTabLocks = nullptr;
    refreshRecruitBuyButtons = nullptr;
    closeQuickPackPopup = nullptr;
    showRewards = nullptr;
    flyGemsToBar = nullptr;
    playHeroLevelUpSound = nullptr;
    startPopupTutorial = nullptr;
    showHandAct = nullptr;
    sendAnalyticsEvent = nullptr;
    stagePassedFirstTime = nullptr;
    checkUnlockFunctions = nullptr;
    playHeroLevelUpEffect = nullptr;
    spawnIllusionGareth = nullptr;
    killIllusionGareth = nullptr;
}
