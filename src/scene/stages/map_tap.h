#pragma once
// A tap on a button that stands on the map (the recruit points): the interface only
// routes the pointer to screen canvases, so this listens to the pointer itself. A
// press and release within `radius` of the object, not over the interface, clicks the
// button on the same object (when it is interactable).

#include "engine/game_object.h"
#include "engine/math.h"

class MapTap : public engine::Behaviour {
public:
    float radius = 0.5f;  ///< world units around the object's position
    engine::Vec2 offset{0.0f, 0.25f};  ///< centre of the tap area from the object's position

    void Update() override;
    /// Whether a world point lies on the tap area.
    bool Contains(engine::Vec2 world) const;

private:
    bool pressed_ = false;
};
