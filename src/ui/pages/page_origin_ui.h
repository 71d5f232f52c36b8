#pragma once
// The small base every page of the home screen stands on: the page shell shows one page
// at a time, and a page that is shown checks its lock cover and refreshes its content,
// so nothing it displays can be stale when the player opens its tab.

#include <string>

namespace engine {
class GameObject;
}

namespace GroupPageUis {

class PageOrigin {
public:
    /// `box` is the page's root; `boxUnlock` its lock cover (may be null: no cover).
    PageOrigin(engine::GameObject* box, engine::GameObject* boxUnlock) : _box(box), _boxUnlock(boxUnlock) {}
    virtual ~PageOrigin() = default;
    PageOrigin(const PageOrigin&) = delete;
    PageOrigin& operator=(const PageOrigin&) = delete;

    virtual void Ini() {}
    /// Shows or hides the root; a page being shown checks its cover and refreshes.
    virtual void SetShow(bool isShow);
    virtual void SetUi() {}

    bool GetIsShow() const { return _isShow; }
    engine::GameObject* box() const { return _box; }

protected:
    virtual void CheckUnlock() {}

    engine::GameObject* _box = nullptr;
    engine::GameObject* _boxUnlock = nullptr;  ///< the lock cover

private:
    bool _isShow = false;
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
