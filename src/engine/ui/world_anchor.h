#pragma once
// Where the world meets the interface: a world object kept at the world point seen under
// the centre of an interface element, through the main camera. Currency pieces fly in
// the world to the counters of the top bar; an anchor on a plain object under each
// counter gives them a target that follows the counter, the camera and the screen size
// (the game's fly-outs make one per counter they are given).
//
//   auto* target = engine::GameObject::Create("GoldTarget");
//   target->AddComponent<engine::WorldAnchor>()->SetElement(goldIcon);
//   // target->transform().position() is now where goldIcon's centre is seen
//
// The anchor places its object when it becomes live, in LateUpdate, and once more after
// the camera has followed its target in the frame's late phase (when the renderer is
// installed), so whatever reads its position in the next frame reads where the element
// is drawn. The object keeps its own depth. While the element is inactive, destroyed or
// under no screen-space canvas, or there is no camera, the object stays where it was.
// The reverse conversion, a world point to canvas units, is UiTree::WorldToCanvas.

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

class WorldAnchor : public Behaviour {
public:
    /// The interface element to stand under (null: none); places the object at once.
    void SetElement(GameObject* element);
    /// The element, or null once it was destroyed.
    GameObject* element() const;

    /// Moves the object to the world point under the element's centre; false when it
    /// cannot (see above) and the object did not move.
    bool Place();
    /// Places every live anchor (the renderer's late phase calls it).
    static void PlaceAll();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    GameObject* element_ = nullptr;  ///< checked against elementId_ before each use
    int elementId_ = 0;
};

}  // namespace engine
