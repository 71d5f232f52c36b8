#pragma once
// The small base every page of the home screen stands on: the page shell shows one page
// at a time, and a page that is shown checks its lock cover and refreshes its content,
// so nothing it displays can be stale when the player opens its tab.

#include <string>

#include "core/localization_observer.h"

namespace engine {
class GameObject;
}

namespace GroupPageUis {

/// A page also follows the language: the texts its SetUi writes from the text table are
/// written again when the player switches the language while the page is shown.
class PageOrigin : public LocalizationObserver {
public:
    /// `box` is the page's root; `boxUnlock` its lock cover (may be null: no cover).
    PageOrigin(engine::GameObject* box, engine::GameObject* boxUnlock) : _box(box), _boxUnlock(boxUnlock) {}
    ~PageOrigin() override;
    PageOrigin(const PageOrigin&) = delete;
    PageOrigin& operator=(const PageOrigin&) = delete;

    virtual void Ini() {}
    /// Shows or hides the root; a page being shown checks its cover and refreshes.
    virtual void SetShow(bool isShow);
    virtual void SetUi() {}

    bool GetIsShow() const { return _isShow; }
    void OnLocalizationLoadDone() override;
    engine::GameObject* box() const { return _box; }

protected:
    virtual void CheckUnlock() {}

    engine::GameObject* _box = nullptr;
    engine::GameObject* _boxUnlock = nullptr;  ///< the lock cover

private:
    bool _isShow = false;
    bool _followsLanguage = false;  ///< registered with the localization (on the first show)
};

/// The dungeon has no content yet: its page is the lock cover, shown while the dungeon
/// is locked (and nothing in the game unlocks it).
class DungeonPages : public PageOrigin {
public:
    using PageOrigin::PageOrigin;
    void Ini() override;

protected:
    void CheckUnlock() override;
};

}  // namespace GroupPageUis
