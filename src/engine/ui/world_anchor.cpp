/*
 * Keeps a list of enabled anchors and moves their objects to the world point under their elements'
 * centres. Enabling adds an anchor, while disabling or destroying removes it. Place does the move,
 * for one anchor from SetElement, OnEnable and LateUpdate, or for the whole list from PlaceAll.
 */
#include "engine/ui/world_anchor.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_tree.h"
#include "engine/world.h"

namespace engine {
namespace {

std::vector<WorldAnchor*>& LiveAnchors() {
    // The list and its reset hook are both set up on the first call; without the clear, a reset
    // would leave pointers to freed anchors here.
    static std::vector<WorldAnchor*> anchors;
    // Objects are dropped without their hooks when the world resets.
    static const bool hooked = (World::Get().AddResetHook([] { anchors.clear(); }), true);
    (void)hooked;
    return anchors;
}

void ForgetAnchor(WorldAnchor* a) { std::erase(LiveAnchors(), a); }

}  // namespace

void WorldAnchor::SetElement(GameObject* element) {
    element_ = element;
    elementId_ = element ? element->GetInstanceID() : 0;
    Place();
}

GameObject* WorldAnchor::element() const {
    // The id is tested because a pointer alone cannot tell that its object was freed.
    return element_ && IsObjectAlive(elementId_) ? element_ : nullptr;
}

bool WorldAnchor::Place() {
    GameObject* e = element();
    if (!e || !e->activeInHierarchy()) return false;
    Canvas* root = UiTree::RootCanvas(*e);
    if (!root || root->renderMode != CanvasRenderMode::ScreenSpace) return false;
    std::optional<Vec2> centre = UiTree::ElementCenter(*e);
    if (!centre) return false;
    std::optional<Vec3> world = UiTree::CanvasToWorld(*root, *centre);
    if (!world) return false;
    transform().SetPosition({world->x, world->y, transform().position().z});
    return true;
}

void WorldAnchor::PlaceAll() {
    // Copied: placing moves objects only, but stay safe should a hook toggle an anchor.
    std::vector<WorldAnchor*> anchors = LiveAnchors();
    for (WorldAnchor* a : anchors) a->Place();
}

void WorldAnchor::OnEnable() {
    // Keeps a repeated enable from listing the anchor twice.
    if (std::find(LiveAnchors().begin(), LiveAnchors().end(), this) == LiveAnchors().end())
        LiveAnchors().push_back(this);
    Place();
}

void WorldAnchor::OnDisable() { ForgetAnchor(this); }
void WorldAnchor::OnDestroy() { ForgetAnchor(this); }
void WorldAnchor::LateUpdate() { Place(); }

}  // namespace engine
