/*
 * Empties the shared static slots, so that nothing registered before is called again; a slot added
 * to the struct needs its own line here or it outlives the reset.
 */
#include "battle/battle_hooks.h"

void BattleHooks::Reset() {
    setTab = nullptr;
    setTopBarBattleMode = nullptr;
    showBottomBar = nullptr;
    startWaveCountdown = nullptr;
    stopWaveCountdown = nullptr;
    refreshStatistics = nullptr;
    refreshRecruitCounts = nullptr;
    isRallyOn = nullptr;
    setOffRally = nullptr;
    readJoystick = nullptr;
    resetJoystick = nullptr;
    countSkillHit = nullptr;
    showRecruitPopup = nullptr;
    showQuickNotice = nullptr;
    showEndBattle = nullptr;
    flyResource = nullptr;
    battleStarted = nullptr;
    launchProjectile = nullptr;
}
