#pragma once
// A point of the world that stands where an interface element appears on screen, seen
// through the main camera. Things of the world that fly to the interface (reward pieces
// to the top bar's counters) aim at it, as the interface itself is not in the world.

#include "engine/game_object.h"

namespace engine {

class UiWorldAnchor : public Behaviour {
public:
    GameObject* element = nullptr;  ///< the interface element followed

    void LateUpdate() override { Follow(); }
    /// Moves to the element's centre now (nothing while it or the camera is missing).
    void Follow();
};

}  // namespace engine
