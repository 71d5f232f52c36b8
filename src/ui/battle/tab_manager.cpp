/*
 * Runs the home tab bar: a click on a ButtonUi goes through UiCtr to TabManager, which switches
 * the page, restyles the buttons and moves the marker. SetBox must come before Ini, and Ini before
 * any tab is chosen. Each ButtonUi caches its scene objects and reads its lock state from its
 * page's data whenever SetUiUnlock is called.
 */
#include "ui/battle/tab_manager.h"

#include "data/client_datas.h"
#include "data/data_roots.h"
#include "data/page_origin.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "scene/scene_file.h"
#include "ui/battle/audio_ctr.h"
#include "ui/battle/ui_ctr.h"

ButtonUi::ButtonUi(engine::GameObject& box, TabType tabType, PageOrigin& pageData)
    : _box(&box), _tabType(tabType), _pageData(&pageData) {
    _boxIcon = &scene::RequireChild(box, 0);
    _icon = &scene::RequireChild(*_boxIcon, 0);
    _boxName = &scene::RequireChild(*_boxIcon, 1);
    _redNoti = &scene::RequireChild(*_boxIcon, 2);
    _boxLocked = &scene::RequireChild(box, 1);
    _canvas = &scene::RequireComponent<engine::Canvas>(box, "canvas (a tab button draws in its own order)");
    _rect = &scene::RequireComponent<engine::RectTransform>(box, "rect transform");
    auto& button = scene::RequireComponent<engine::Button>(box, "button");
    // The unselected width is kept apart from _sizeBoxTemp, which SetSelect overwrites; a 200 wide
    // tab becomes 260 and returns to 200 however often it is chosen.
    _sizeBoxTempW = _rect->sizeDelta.x;
    _sizeBoxTemp = _rect->sizeDelta;
    _posTemp = _icon->transform().localPosition();
    // Captures the tab type by value and not this, as the ButtonUi objects live in a vector that
    // may move them.
    button.onClick.Add([tabType] { UiCtr::TabManager().BtSetChangeTab(tabType); });
    _redNoti->SetActive(false);
    SetUiUnlock();
}

void ButtonUi::SetUiUnlock() {
    const bool open = _pageData->IsUnlock;
    _boxIcon->SetActive(open);
    _boxLocked->SetActive(!open);
}

void ButtonUi::SetShowRedNoti(bool show) { _redNoti->SetActive(show); }

bool ButtonUi::isRedNotiShown() const { return _redNoti->activeSelf(); }

void ButtonUi::SetSelect(bool isSelect) {
    _canvas->sortingOrder = isSelect ? kOrderSelected : kOrderNormal;
    _sizeBoxTemp.x = isSelect ? _sizeBoxTempW + kWidthSelected : _sizeBoxTempW;
    _rect->sizeDelta = _sizeBoxTemp;
    _posTemp.y = isSelect ? kIconRaise : _posTempY;
    _icon->transform().SetLocalPosition(_posTemp);
    const float s = isSelect ? kScaleSelected : 1.0f;
    _icon->transform().SetLocalScale({s, s, 1.0f});
    _boxName->transform().SetLocalScale({s, s, 1.0f});
}

void TabManager::Ini() {
    if (!_box) throw scene::SceneFileError("the tab bar has no root");
    _obSelect = &scene::RequireChild(*_box, 1);
    _boxGroup = &scene::RequireChild(*_box, 2);
    _posObSelect = _obSelect->transform().position();
    auto& gd = DataRoots::GD();
    PageOrigin* pages[] = {&gd.StorePage, &gd.ArmyPage, &gd.BattlePage, &gd.KnightPage, &gd.DungeonPage};
    _btTabs.clear();
    _btTabs.reserve(5);
    // Child i takes tab type i + 1 and pages[i], so the order of the children, the enum and the
    // array must agree: child 2 gets type 3 and the battle page.
    for (int i = 0; i < 5; ++i)
        _btTabs.emplace_back(scene::RequireChild(*_boxGroup, i), static_cast<TabType>(i + 1), *pages[i]);
}

void TabManager::BtSetChangeTab(TabType tabType) {
    // Choosing the current tab again does nothing, with no sound and no page change.
    if (tabType == _tabType) return;
    // Stored before the page manager runs, as SetChangePage is given no tab and tabType() must
    // already answer with the new one.
    _tabType = tabType;
    UiCtr::PageManager().SetChangePage();
    SetSelectBtTab();
    AudioCtr::PlaySoundButton(SOUND_BUTTON_TYPE::Normal);
}

void TabManager::BtTabSetUiUnlocks() {
    for (ButtonUi& bt : _btTabs) bt.SetUiUnlock();
}

void TabManager::SetSelectBtTab() {
    // An earlier None may have hidden the bar, so it is shown again first.
    _box->SetActive(true);
    if (_tabType == TabType::None) {
        _box->SetActive(false);
        _idTab = -1;
        return;
    }
    const int index = static_cast<int>(_tabType) - 1;
    // A type beyond the buttons keeps the previous index; with none chosen yet, that is -1 and the
    // method stops below.
    if (index >= 0 && index < static_cast<int>(_btTabs.size())) _idTab = index;
    if (_idTab < 0) return;
    // Clearing all five spares tracking the previous tab, so exactly one ends up selected.
    for (ButtonUi& bt : _btTabs) bt.SetSelect(false);
    // The marker goes under the chosen button, drawn before its icon so the icon stands
    // on it, and as its child it draws in the button's order.
    engine::GameObject& selected = _btTabs[static_cast<size_t>(_idTab)].GetPosBt();
    // Not keeping the world placement lets the marker take its place relative to the new button,
    // set in the lines below.
    _obSelect->SetParent(&selected, false);
    _obSelect->SetAsFirstSibling();
    if (auto* rt = _obSelect->GetComponent<engine::RectTransform>()) {
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->anchoredPosition = {0.0f, -kMarkerDrop};
    }
    _obSelect->transform().SetLocalPosition({0.0f, 0.0f, _posObSelect.z});
    _obSelect->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    _btTabs[static_cast<size_t>(_idTab)].SetSelect(true);
}
