#pragma once
// The navigation mesh of the current stage: built from the stage's walkable floor
// polygon with its obstacles cut out (world x, y; Detour x, 0, y). The characters'
// NavAgents walk on it. Building a new stage's mesh replaces the old one and puts every
// active agent back on the new mesh where its object stands.

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/navigation/nav_mesh_settings.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class NavMesh {
public:
    /// Builds the mesh of a floor outline (any simple polygon, either winding) minus the
    /// obstacle outlines in `holes`. On failure the previous mesh is gone as well (agents
    /// then stand still), a log line says why, and the answer is false.
    static bool Build(const std::vector<Vec2>& floor, const std::vector<std::vector<Vec2>>& holes = {},
                      const NavMeshSettings& settings = {});
    /// Drops the mesh; agents stand still until the next Build.
    static void Clear();

    static bool ready();
    /// Counts every Build and Clear of the run: a builder that notes it can tell whether
    /// the mesh in place is still the one it built.
    static uint64_t generation();
    static const NavMeshSettings& settings();
    static int polygonCount();

    /// The nearest walkable point within settings().destinationSearchExtent of `point`
    /// (in x and in y); false when there is none (outside the floor, deep in an obstacle).
    static bool FindNearestPoint(Vec2 point, Vec2* nearest = nullptr);
    /// Length of the shortest walk between the walkable points nearest to `from` and
    /// `to`; negative when either is off the mesh or no walk joins them.
    static float PathLength(Vec2 from, Vec2 to);

private:
    friend class NavCrowd;
    friend class NavAgent;
    static dtNavMesh* detourMesh();
    static dtNavMeshQuery* query();
    /// FindNearestPoint that also answers the Detour polygon.
    static bool Nearest(Vec2 point, float extent, uint64_t* polyRef, Vec2* nearest);
    /// Whether `point` lies inside the polygon `polyRef` and clear of its edges: then
    /// that polygon is the only one under it, and the point is its own nearest point
    /// (what Nearest would answer, without searching).
    static bool WellInside(uint64_t polyRef, Vec2 point);
};

}  // namespace engine
