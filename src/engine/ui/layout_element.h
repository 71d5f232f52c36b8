#pragma once
// Overrides the sizes a layout group reads from an element. A negative value leaves
// that size to the element itself (its nested layout group, or its current size).

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;   ///< the parent group leaves this element alone
    Vec2 minSize{-1, -1};
    Vec2 preferredSize{-1, -1};
    Vec2 flexibleSize{-1, -1};   ///< share of the space left over, relative to siblings
};

}  // namespace engine
