#pragma once
// sfReset: the walkable surface of a stage. When the stage starts it builds the
// navigation mesh the characters walk on from its floor outline and obstacles (unless
// the stage already built it when it was shown), and hides its own drawing (the surface
// is a guide for the builder, not scenery).

#include <cstdint>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

class sfReset : public engine::Behaviour {
public:
    /// Floor outline and obstacle outlines, in the object's local units.
    std::vector<engine::Vec2> floor;
    std::vector<std::vector<engine::Vec2>> holes;

    void Start() override;
    /// Builds the mesh now; false (with the navigation's log line) when it cannot.
    bool Build();
    /// Builds the mesh unless the one in place is still the one this surface built.
    bool EnsureBuilt();
    bool built() const { return built_; }
    /// The mesh in place is this surface's own.
    bool IsCurrent() const;

private:
    bool built_ = false;
    uint64_t generation_ = 0;  ///< the navigation mesh's generation this surface built
};
