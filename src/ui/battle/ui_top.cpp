/*
 * Connects the top bar's widgets to the rest of the game. Attach finds the parts in the scene tree
 * and has to run before Ini, which binds the buttons and installs the hooks through which currency
 * changes, wave countdowns and living counts reach their boxes. SetBattleMode then switches the
 * bar between its home and battle looks. The hooks hold a pointer to this bar, so it must stay
 * alive and in place while they can be called.
 */
#include "ui/battle/ui_top.h"

#include "engine/camera/camera.h"

#include <string>

#include "battle/battle_hooks.h"
#include "battle/main_games_ctr.h"
#include "core/l_ctr.h"
#include "data/data_hooks.h"
#include "data/game_enums.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/g_ctr.h"
#include "scene/scene_file.h"

// ---- living counts ---------------------------------------------------------------------

void BoxStatisticalBars::Attach(engine::GameObject& box) {
    _box = &box;
    _txAllies = &scene::RequireComponent<engine::Text>(scene::Require(box, "TxAllies"), "text (living allies)");
    _txEnemies = &scene::RequireComponent<engine::Text>(scene::Require(box, "TxEnemies"), "text (living enemies)");
}

void BoxStatisticalBars::SetShow(bool isShow) {
    if (_box) _box->SetActive(isShow);
}

// Reads the sizes of the battle's two living lists on each call and keeps no count of its own, so
// it is right after any change; a text not attached yet is skipped.
void BoxStatisticalBars::SetUi() {
    CharManagers& chars = MainGamesCtr::_charManager();
    if (_txAllies) _txAllies->text = std::to_string(chars._alliesLifes.size());
    if (_txEnemies) _txEnemies->text = std::to_string(chars._enemiesLifes.size());
}

// ---- the bar -----------------------------------------------------------------------------

void UI_TOP::Attach(engine::GameObject& top) {
    engine::GameObject& box = scene::Require(top, "Box");
    _box = &scene::RequireComponent<engine::RectTransform>(box, "rect transform");
    _btHiden = &scene::RequireComponent<engine::Button>(scene::Require(box, "BtHiden"), "button");
    engine::GameObject& setting = scene::Require(box, "BtSetting");
    _btSetting = &scene::RequireComponent<engine::Button>(setting, "button");
    _btSettingCanvas = &scene::RequireComponent<engine::Canvas>(setting, "canvas (it draws over the popups at home)");
    _resourceBars.Attach(scene::Require(box, "ResourceBars"));
    _boxStageBars.Attach(scene::Require(box, "BoxStageBars"));
    _boxStatisticalBars.Attach(scene::Require(box, "BoxStatisticalBars"));
}

void UI_TOP::Ini() {
    // Neither button is checked, since Attach throws rather than leave one null. Listeners are
    // added, not replaced: a second run on the same buttons would count each press twice.
    _btHiden->onClick.Add([this] { BtHidenShowDebug(); });
    _btSetting->onClick.Add([] { GCtr::BtShowSetting(); });
    SetShowBtSettingInPopup(true);
    _resourceBars.Ini();
    _boxStageBars.Ini();
    _boxStatisticalBars.Ini();

    // The currency holders refresh their boxes on every change.
    DataHooks::refreshCoinText = [this] { _resourceBars.SetUiTextCoin(); };
    DataHooks::refreshGoldText = [this] { _resourceBars.SetUiTextGold(); };
    DataHooks::refreshGemText = [this] { _resourceBars.SetUiTextGem(); };
    // The battle shows its stage, counts its waves down and reports its living.
    BattleHooks::setTopBarBattleMode = [this](bool inBattle) { SetBattleMode(inBattle); };
    BattleHooks::startWaveCountdown = [this] { _boxStageBars.SetLoad(); };
    BattleHooks::stopWaveCountdown = [this] { _boxStageBars.StopCountdown(); };
    BattleHooks::refreshStatistics = [this] { _boxStatisticalBars.SetUi(); };
    // What the game earns flies to its box and counts when it gets there.
    GCtr::SetFlyTargets(_resourceBars.GetPosBoxCoin(), _resourceBars.GetPosBoxGold(), _resourceBars.GetPosBoxGem());
}

void UI_TOP::SetPosY(float y) {
    if (_box) _box->anchoredPosition = {_box->anchoredPosition.x, y};
}

void UI_TOP::SetShowBtSetting(bool isShow) {
    if (_btSetting) _btSetting->gameObject().SetActive(isShow);
}

void UI_TOP::SetShowBtSettingInPopup(bool isShow) {
    // The order belongs to the button's own canvas, so the button can change layers without moving
    // the rest of the bar.
    if (_btSettingCanvas) _btSettingCanvas->sortingOrder = isShow ? kOrderOverPopups : kOrderUnderPopups;
}

void UI_TOP::SetBattleMode(bool inBattle) {
    _isBattleMode = inBattle;
    _resourceBars.SetShowInPopup(!inBattle);
    SetShowBtSettingInPopup(!inBattle);
    _resourceBars.SetShowBoxCoin(inBattle);
    _boxStageBars.SetShow(inBattle);
    _boxStatisticalBars.SetShow(inBattle);
    // The living counts change only when asked to, so entering a battle fills them at once rather
    // than showing old numbers until the next refresh.
    if (!inBattle) _boxStageBars.StopCountdown();
    else _boxStatisticalBars.SetUi();
}

void UI_TOP::BtHidenShowDebug() {
    // Counted before the check below, so presses made while there is no viewer still move the
    // count on.
    ++_nCountShowDebug;
    LCtr* loading = LCtr::ins();
    if (!loading || !loading->_reposter) return;
    // The 5th to the 14th press give true; the 15th and later give false, as nothing here resets
    // the count.
    const bool show = _nCountShowDebug >= kLogViewerShowFrom && _nCountShowDebug < kLogViewerHideFrom;
    loading->_reposter->SetActive(show);
}
