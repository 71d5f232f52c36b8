#pragma once
// The tab bar of the home screen: five tab buttons (store, army, battle, knight,
// dungeon) under a selection marker. The selected tab is wider, its icon raised and
// enlarged, and it draws over its neighbours; choosing no tab (during a battle) hides
// the bar and every page.

#include <array>
#include <vector>

#include "data/game_enums.h"
#include "engine/math.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace engine
class PageOrigin;

/// One tab button. Its children: 0 the icon group (icon, name, red dot), 1 the locked look.
class ButtonUi {
public:
    static constexpr int kOrderSelected = 4603;  ///< draw order of the selected tab's canvas
    static constexpr int kOrderNormal = 4601;
    static constexpr float kWidthSelected = 60.0f;  ///< canvas units added to the selected tab
    static constexpr float kIconRaise = 45.0f;      ///< canvas units the selected icon rises
    static constexpr float kScaleSelected = 1.2f;   ///< icon and name of the selected tab

    ButtonUi(engine::GameObject& box, TabType tabType, PageOrigin& pageData);

    /// The icon group while the page is open, the locked look while it is not. A locked
    /// tab still answers: its page shows its own locked state.
    void SetUiUnlock();
    void SetShowRedNoti(bool show);
    engine::GameObject& GetPosBt() const { return *_box; }
    void SetSelect(bool isSelect);

    TabType tabType() const { return _tabType; }
    bool isRedNotiShown() const;

private:
    engine::GameObject* _box = nullptr;
    engine::GameObject* _boxIcon = nullptr;
    engine::GameObject* _icon = nullptr;
    engine::GameObject* _boxName = nullptr;
    engine::GameObject* _redNoti = nullptr;
    engine::GameObject* _boxLocked = nullptr;
    engine::Canvas* _canvas = nullptr;
    engine::RectTransform* _rect = nullptr;
    float _sizeBoxTempW = 0.0f;
    engine::Vec2 _sizeBoxTemp;
    engine::Vec3 _posTemp;
    float _posTempY = 0.0f;
    TabType _tabType = TabType::None;
    PageOrigin* _pageData = nullptr;
};

class TabManager {
public:
    /// How far below the selected button the marker sits: half a world unit of the
    /// original layout, in canvas units (100 canvas units to a world unit of the
    /// interface, as the 1080 x 1920 canvas spans 10.8 x 19.2 world units).
    static constexpr float kCanvasUnitsPerWorldUnit = 100.0f;
    static constexpr float kMarkerDrop = 0.5f * kCanvasUnitsPerWorldUnit;

    /// The tab bar's root: child 0 its backdrop, 1 the marker, 2 the group of five buttons.
    void SetBox(engine::GameObject& box) { _box = &box; }
    void Ini();
    void BtSetChangeTab(TabType tabType);
    void BtTabSetUiUnlocks();

    TabType tabType() const { return _tabType; }
    int idTab() const { return _idTab; }
    std::vector<ButtonUi>& btTabs() { return _btTabs; }
    engine::GameObject* obSelect() const { return _obSelect; }

private:
    void SetSelectBtTab();

    engine::GameObject* _box = nullptr;
    engine::GameObject* _obSelect = nullptr;
    engine::GameObject* _boxGroup = nullptr;
    TabType _tabType = TabType::None;
    int _idTab = -1;
    engine::Vec3 _posObSelect;
    std::vector<ButtonUi> _btTabs;
};
