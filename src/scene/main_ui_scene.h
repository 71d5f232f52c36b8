#pragma once
// The main interface: the game canvas (pages, tab bar, bar places), the popup canvas and
// the notices, loaded from assets/scene/main_ui.json, with the interface controller on
// its root and the main controller's canvases pointed at it.

#include <functional>

namespace engine {
class GameObject;
}

namespace scene {

struct MainUi {
    engine::GameObject* root = nullptr;
    engine::GameObject* gameCanvas = nullptr;
    engine::GameObject* popupCanvas = nullptr;
    engine::GameObject* notices = nullptr;  ///< the quick notices' canvas, above the popups
};

/// Loads and attaches the interface; `fight` is what the battle page's fight button
/// starts (the battle of the chosen stage as the program plays it; empty: the battle
/// controller's own).
/// Throws SceneFileError naming the file and the element when the layout is broken.
MainUi BuildMainUi(std::function<void()> fight);

}  // namespace scene
