#pragma once
// Builds the Detour data of a flat stage: the floor polygon, minus its obstacles, is
// rasterised at height 0, shrunk by the agent radius and turned into convex polygons.
// World (x, y) maps to Detour (x, 0, y).

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/navigation/nav_mesh_settings.h"

namespace engine {

/// Detour tile data owned by the caller until handed to a dtNavMesh (free with dtFree).
struct NavMeshData {
    unsigned char* data = nullptr;
    int size = 0;
    int polygonCount = 0;
};

/// Builds the mesh data; on failure answers false with a reason in `error`.
bool BuildNavMeshData(const std::vector<Vec2>& floor, const std::vector<std::vector<Vec2>>& holes,
                      const NavMeshSettings& settings, NavMeshData& out, std::string& error);

}  // namespace engine
