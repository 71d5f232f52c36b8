#pragma once
// The top bar of the main screen: the currency boxes at all times, the settings button,
// and in a battle the stage bar (caption and wave countdown) and the living counts. An
// unmarked button counts presses and shows the in-game log viewer while the count lies
// in a fixed window.

#include "engine/math.h"
#include "ui/battle/box_stage_bars.h"
#include "ui/battle/resource_bars.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

/// The living allies (the hero and the army) and the living enemies, as plain numbers.
class BoxStatisticalBars {
public:
    /// Takes the box and its texts "TxAllies" and "TxEnemies". Throws scene::SceneFileError.
    void Attach(engine::GameObject& box);
    void Ini() { SetShow(false); }
    void SetShow(bool isShow);
    void SetUi();

    engine::GameObject* _box = nullptr;
    engine::Text* _txAllies = nullptr;
    engine::Text* _txEnemies = nullptr;
};

class UI_TOP {
public:
    /// The log viewer shows from this many presses of the unmarked button on, and hides
    /// for good from the second number on.
    static constexpr int kLogViewerShowFrom = 5;
    static constexpr int kLogViewerHideFrom = 15;
    static constexpr int kOrderOverPopups = 5500;
    static constexpr int kOrderUnderPopups = 5000;

    /// Takes the bar's root "Box" under `top` with its parts "BtHiden", "BtSetting" (a
    /// button with a canvas), "ResourceBars", "BoxStageBars", "BoxStatisticalBars".
    /// Throws scene::SceneFileError naming what is missing.
    void Attach(engine::GameObject& top);
    /// Binds the two buttons, draws the settings button over the popups, fills the
    /// currencies, hides the battle parts, and takes the data's and the battle's calls
    /// to the top bar.
    void Ini();
    /// The bar's vertical anchored position (the layout for the screen's shape).
    void SetPosY(float y);
    void SetShowBtSetting(bool isShow);
    /// The settings button's draw order: 5500 when true, 5000 when false.
    void SetShowBtSettingInPopup(bool isShow);
    /// Battle mode: the currencies and the settings button under the popups, the coin
    /// box, the stage bar and the living counts shown; home mode the reverse (and no
    /// countdown keeps running behind the home screen).
    void SetBattleMode(bool inBattle);
    /// Whether the bar is in battle mode (from a battle's start until the way home).
    bool IsBattleMode() const { return _isBattleMode; }
    /// One press of the unmarked button.
    void BtHidenShowDebug();

    ResourceBars& Resources() { return _resourceBars; }
    BoxStageBars& StageBars() { return _boxStageBars; }
    BoxStatisticalBars& StatisticalBars() { return _boxStatisticalBars; }
    engine::RectTransform* box() const { return _box; }
    engine::Button* btSetting() const { return _btSetting; }
    int pressesOfLogSwitch() const { return _nCountShowDebug; }

private:
    engine::Button* _btHiden = nullptr;
    engine::RectTransform* _box = nullptr;
    engine::Button* _btSetting = nullptr;
    engine::Canvas* _btSettingCanvas = nullptr;
    ResourceBars _resourceBars;
    BoxStageBars _boxStageBars;
    BoxStatisticalBars _boxStatisticalBars;
    int _nCountShowDebug = 0;
    bool _isBattleMode = false;
};
