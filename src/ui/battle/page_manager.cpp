/*
 * Holds the home screen's five pages and shows the one that belongs to the tab selected in
 * UiCtr::TabManager. Attach builds the pages from the holder's named children and has to run
 * before Ini and SetChangePage, which use them unchecked. Showing a page also runs the red-notice
 * check of its data in DataRoots::GD().
 */
#include "ui/battle/page_manager.h"

#include "data/client_datas.h"
#include "data/data_roots.h"
#include "engine/game_object.h"
#include "scene/scene_file.h"
#include "ui/battle/ui_ctr.h"
#include "ui/pages/army_pages.h"
#include "ui/pages/battle_pages.h"
#include "ui/pages/knight_pages.h"
#include "ui/pages/page_origin_ui.h"
#include "ui/pages/store_pages.h"

// Both are defined here because the header only forward-declares the page types, and unique_ptr
// needs the complete type to delete one.
PageManager::PageManager() = default;
PageManager::~PageManager() = default;

void PageManager::Attach(engine::GameObject& box, engine::GameObject& fxChangePage) {
    _box = &box;
    _fxChangePage = &fxChangePage;
    _storePage = std::make_unique<GroupPageUis::StorePages>(scene::Require(box, "Store"));
    _armyPage = std::make_unique<GroupPageUis::ArmyPages>(scene::Require(box, "Army"));
    _battlePage = std::make_unique<GroupPageUis::BattlePages>(scene::Require(box, "Battle"));
    _knightPage = std::make_unique<GroupPageUis::KnightPages>(scene::Require(box, "Knight"));
    engine::GameObject& dungeon = scene::Require(box, "Dungeon");
    _dungeonPage = std::make_unique<GroupPageUis::DungeonPages>(&dungeon, &scene::Require(dungeon, "BoxUnlock"));
}

void PageManager::Ini() {
    _storePage->Ini();
    _armyPage->Ini();
    _battlePage->Ini();
    _knightPage->Ini();
    _dungeonPage->Ini();
}

void PageManager::SetChangePage() {
    _box->SetActive(true);
    // The list type is spelled out because the pointers differ in type and would not deduce to a
    // common one.
    for (GroupPageUis::PageOrigin* page : std::initializer_list<GroupPageUis::PageOrigin*>{
             _storePage.get(), _armyPage.get(), _battlePage.get(), _knightPage.get(), _dungeonPage.get()})
        page->SetShow(false);
    auto& gd = DataRoots::GD();
    // The tab is read, not passed in, so the tab bar must store its new choice before calling.
    switch (UiCtr::TabManager().tabType()) {
        case TabType::None: _box->SetActive(false); break;
        case TabType::StoreTab:
            _storePage->SetShow(true);
            gd.StorePage.CheckShowRedNoti(true);
            break;
        case TabType::ArmyTab:
            _armyPage->SetShow(true);
            gd.ArmyPage.CheckShowRedNoti(true);
            break;
        case TabType::BattleTab:
            _battlePage->SetShow(true);
            gd.BattlePage.CheckShowRedNoti(true);
            gd.KnightPage.CheckSetUnlock(true);  // the knight page opens with the first visit home
            break;
        case TabType::KnightTab:
            _knightPage->SetShow(true);
            gd.KnightPage.CheckShowRedNoti(true);
            break;
        case TabType::DungeonTab:
            _dungeonPage->SetShow(true);
            gd.DungeonPage.CheckShowRedNoti(true);
            break;
    }
    // Switching off first makes the effect start again; switching on alone would change nothing on
    // an object already active.
    _fxChangePage->SetActive(false);
    _fxChangePage->SetActive(true);
}
