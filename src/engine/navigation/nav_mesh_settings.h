#pragma once
// How a stage's navigation mesh is built and queried.

namespace engine {

struct NavMeshSettings {
    /// The walkable area keeps this far from the floor's border and from every obstacle,
    /// so an agent of about this radius never overlaps a wall (world units).
    float agentRadius = 0.3f;
    /// Size of one cell of the floor's raster (world units); smaller is finer and slower.
    float cellSize = 0.05f;
    /// A destination this close to the mesh (in x and in y) is accepted and moved onto it;
    /// farther away it is refused (world units).
    float destinationSearchExtent = 1.0f;
};

}  // namespace engine
