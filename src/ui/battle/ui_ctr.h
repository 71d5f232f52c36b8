#pragma once
// The interface controller of the main screen: the tab bar and the page holder of the
// home screen, and the places of the top and bottom bars. One scene object on the
// interface's root; the rest is static, as every part of the game reaches it.

#include <functional>
#include <memory>

#include "engine/game_object.h"
#include "ui/battle/page_manager.h"
#include "ui/battle/tab_manager.h"

class UiCtr : public engine::Behaviour {
public:
    UiCtr();
    ~UiCtr() override;

    static UiCtr* ins() { return ins_; }
    static ::PageManager& PageManager() { return *pageManager_; }
    static ::TabManager& TabManager() { return *tabManager_; }

    /// Takes the parts of the loaded interface tree (the game canvas's root): the tab
    /// bar "TabBar", the page holder "Pages" with its "FxChangePage", the bar places
    /// "BoxTop" and "BoxBottom". Throws scene::SceneFileError naming what is missing.
    static void Attach(engine::GameObject& gameCanvas);
    /// Prepares the interface once at start: the tab bar and pages, the battle tab; home
    /// music, or straight into the first battle while the first-game tutorial is pending.
    static void Ini();

    /// Starts the first battle of a new player (the scene sets it: until the recruit
    /// popup exists, the battle with its stand-in recruiting).
    static inline std::function<void()> playFirstBattle;

    engine::GameObject* _boxTop = nullptr;     ///< where the top bar goes
    engine::GameObject* _boxBottom = nullptr;  ///< where the bottom bar goes

    static void ResetStatics();

private:
    static inline UiCtr* ins_ = nullptr;
    static inline std::unique_ptr<::PageManager> pageManager_;
    static inline std::unique_ptr<::TabManager> tabManager_;
};
