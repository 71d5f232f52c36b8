#pragma once
// The page base of the player data: whether a main-screen page is open to the player,
// its unlock rule and the red dot of its tab.

class PageOrigin {
public:
    virtual ~PageOrigin() = default;

    bool IsUnlock = false;  ///< the page's tab is open (saved)

    /// Links to the configuration and sets derived values; the base does nothing.
    virtual void Ini() {}
    /// Whether the page may open now; the base never does.
    virtual bool UnlockConditions() const { return false; }
    /// A click on the tab clears the red dot; pages then show the dot on their tab.
    virtual void CheckShowRedNoti(bool isBtClick);
    /// Opens a locked page when its conditions hold or by force, with a red dot on its tab.
    void CheckSetUnlock(bool forceUlock);

    bool isShowRedNoti() const { return _isShowRedNoti; }

protected:
    bool _isShowRedNoti = false;  ///< the tab's red dot (run time only)
};
