#pragma once
// A canvas: the root of an interface tree, drawn over the world in order of its
// sorting order, scaled from the 1080 x 1920 reference to the screen.

#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };

class Canvas : public Component {
public:
    static constexpr ComponentRole kRole = ComponentRole::Canvas;
    using RoleClass = Canvas;
    Canvas() { role_ = kRole; }
    int sortingOrder = 0;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    /// For a world-space root canvas: drawn in the interface pass among the screen
    /// canvases, by `sortingOrder` (floating numbers over a popup; see renderer.h).
    bool overInterface = false;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    /// 0 matches the screen's width, 1 its height (blended logarithmically in between).
    float matchWidthOrHeight = 0.0f;

    /// Scale from canvas units to screen pixels for a screen of this size.
    float ScaleFor(Vec2 screen) const;
    /// Size of the canvas in canvas units on the current screen.
    Vec2 size() const;

    /// The screen size canvases lay out for (set by the renderer or the program).
    static void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
    static Vec2 screenSize() { return screen_; }

    /// Every canvas on an object active in the hierarchy, in the order they became active.
    static const std::vector<Canvas*>& activeCanvases() { return active_; }

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline Vec2 screen_{1080.0f, 1920.0f};
    static inline std::vector<Canvas*> active_;
};

/// Alpha, interactivity and ray blocking for a whole subtree of the interface.
class CanvasGroup : public Component {
public:
    static constexpr ComponentRole kRole = ComponentRole::CanvasGroup;
    using RoleClass = CanvasGroup;
    CanvasGroup() { role_ = kRole; }
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
