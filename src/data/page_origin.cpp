/*
 * Opens a locked page once, setting its red dot before the virtual check so that an override can
 * recompute it.
 */
#include "data/page_origin.h"

#include "data/data_hooks.h"

void PageOrigin::CheckShowRedNoti(bool isBtClick) {
    if (isBtClick) _isShowRedNoti = false;
}

void PageOrigin::CheckSetUnlock(bool forceUlock) {
    if (IsUnlock) return;
    if (!UnlockConditions() && !forceUlock) return;
    IsUnlock = true;
    _isShowRedNoti = true;
    CheckShowRedNoti(false);
    DataHooks::Call(DataHooks::refreshTabLocks);
}
