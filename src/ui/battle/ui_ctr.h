#pragma once
// The interface controller of the main screen: the tab bar and the page holder of the
// home screen, the top bar (currencies, and in a battle the stage, the wave countdown
// and the living counts) and the battle's bottom bar (joystick, rally and skill
// buttons). One scene object on the interface's root; the rest is static, as every part
// of the game reaches it.

#include <functional>
#include <memory>

#include "engine/game_object.h"
#include "ui/battle/page_manager.h"
#include "ui/battle/tab_manager.h"
#include "ui/battle/ui_bottom.h"
#include "ui/battle/ui_top.h"

class UiCtr : public engine::Behaviour {
public:
    UiCtr();
    ~UiCtr() override;

    static UiCtr* ins() { return ins_; }
    static ::PageManager& PageManager() { return *pageManager_; }
    static ::TabManager& TabManager() { return *tabManager_; }
    static ::UI_TOP& UiTop() { return *uiTop_; }
    static ::UI_BOTTOM& UiBottom() { return *uiBottom_; }

    /// The new player's first battle starts with this many swordsmen, free.
    static constexpr int kFirstGameSwordsmen = 4;

    /// Takes the parts of the loaded interface tree (the game canvas's root): the tab
    /// bar "TabBar", the page holder "Pages" with its "FxChangePage", the bar places
    /// "BoxTop" and "BoxBottom" with the bars "UiTop" and "UiBottom" in them. Throws
    /// scene::SceneFileError naming what is missing.
    static void Attach(engine::GameObject& gameCanvas);
    /// Prepares the interface once at start: the bars, the tab bar and pages, the
    /// battle tab; home music, or, while the first-game tutorial is pending, straight
    /// into a battle with four swordsmen and without the stage bar, the rally, skill
    /// and settings buttons, which the first game's tutorial brings back.
    static void Ini();
    /// The parts of a battle's interface the first game keeps back until its tutorial
    /// shows them: the stage bar, the rally, skill and settings buttons.
    static void SetShowFirstGameParts(bool isShow);

    /// The first game's tutorial takes over once its battle stands (it shows the parts
    /// above and starts the first wave). Set by whoever runs that tutorial.
    static inline std::function<void()> startFirstGameTutorial;

    engine::GameObject* _boxTop = nullptr;     ///< where the top bar goes
    engine::GameObject* _boxBottom = nullptr;  ///< where the bottom bar goes

    static void ResetStatics();

private:
    static inline UiCtr* ins_ = nullptr;
    static inline std::unique_ptr<::PageManager> pageManager_;
    static inline std::unique_ptr<::TabManager> tabManager_;
    static inline std::unique_ptr<::UI_TOP> uiTop_;
    static inline std::unique_ptr<::UI_BOTTOM> uiBottom_;
};
