#pragma once
// The page holder of the home screen: one root per page, one page shown at a time, the
// page of the selected tab; a short effect replays at every change of page.

#include <memory>

namespace engine {
class GameObject;
}
namespace GroupPageUis {
class PageOrigin;
class ArmyPages;
class BattlePages;
class KnightPages;
class StorePages;
}

class PageManager {
public:
    PageManager();
    ~PageManager();

    /// The holder (its children are the page roots by name: "Store", "Army", "Battle",
    /// "Knight", "Dungeon") and the page-change effect.
    void Attach(engine::GameObject& box, engine::GameObject& fxChangePage);
    /// The pages' Ini, in the order store, army, battle, knight, dungeon.
    void Ini();
    /// Shows the page of the current tab (called by the tab bar).
    void SetChangePage();

    GroupPageUis::StorePages& StorePage() { return *_storePage; }
    GroupPageUis::ArmyPages& ArmyPage() { return *_armyPage; }
    GroupPageUis::BattlePages& BattlePage() { return *_battlePage; }
    GroupPageUis::KnightPages& KnightPage() { return *_knightPage; }
    GroupPageUis::PageOrigin& DungeonPage() { return *_dungeonPage; }
    engine::GameObject* box() const { return _box; }

private:
    engine::GameObject* _box = nullptr;
    engine::GameObject* _fxChangePage = nullptr;
    std::unique_ptr<GroupPageUis::StorePages> _storePage;
    std::unique_ptr<GroupPageUis::ArmyPages> _armyPage;
    std::unique_ptr<GroupPageUis::BattlePages> _battlePage;
    std::unique_ptr<GroupPageUis::KnightPages> _knightPage;
    std::unique_ptr<GroupPageUis::PageOrigin> _dungeonPage;
};
