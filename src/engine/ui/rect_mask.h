#pragma once
// Clips the drawing and the pointer hits of everything below this object to its
// RectTransform's rectangle (the viewport of a scroll view).

#include "engine/game_object.h"

namespace engine {

class RectMask : public Component {
public:
    static constexpr ComponentRole kRole = ComponentRole::RectMask;
    using RoleClass = RectMask;
    RectMask() { role_ = kRole; }
    bool enabled = true;
    bool enabledSelf() const override { return enabled; }
};

}  // namespace engine
