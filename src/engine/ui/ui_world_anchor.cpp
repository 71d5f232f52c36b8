/*
 * Turns the centre of an element's drawn rectangle into a screen point and then, through the main
 * camera, into a world position for the anchor's own object.
 */
#include "engine/ui/ui_world_anchor.h"

#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tree.h"

namespace engine {

void UiWorldAnchor::Follow() {
    Camera* cam = Camera::main();
    if (!element || !cam) return;
    std::optional<UiNode> node = UiTree::NodeOf(*element);
    Canvas* root = UiTree::RootCanvas(*element);
    if (!node || !root) return;
    const Rect r = node->DrawnBounds();
    const float s = root->ScaleFor(Canvas::screenSize());
    // With x = 100, w = 40 and s = 2, the screen x is (100 + 20) * 2 = 240.
    const Vec3 w = cam->ScreenToWorldPoint({(r.x + r.w * 0.5f) * s, (r.y + r.h * 0.5f) * s, 0.0f});
    transform().SetPosition({w.x, w.y, 0.0f});
}

}  // namespace engine
