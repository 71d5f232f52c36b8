/*
 * Turns a floor outline and obstacle outlines into the data block of a single Detour tile, by way
 * of a Recast raster. The floor is triangulated and rasterised, obstacle cells are struck out, the
 * rest is shrunk by the agent radius, and what remains is split into regions, traced and made into
 * polygons. The stages build on one another's results, so their order matters. A failed stage
 * returns false with a reason in error, and the smart pointers free the Recast objects made so
 * far.
 */
#include "engine/navigation/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/log.h"
#include "engine/polygon2d.h"

namespace engine {
namespace {

constexpr float kCellHeight = 0.05f;
constexpr float kAgentHeight = 1.0f;
constexpr float kBoundsPadding = 0.5f;  ///< empty border around the floor's raster
/// Larger rasters are coarsened to keep a build within a few milliseconds.
constexpr int kMaxGridCells = 1500 * 1500;
// Detour's query filter passes over polygons whose flags are 0, so walkable ones need at least one
// bit.
constexpr unsigned short kWalkableFlag = 1;

/// Recast's build messages go to the game's log.
class RecastLog : public rcContext {
public:
    RecastLog() : rcContext(true) {}

protected:
    // Only errors and warnings are passed on; progress messages are dropped.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) Log().error("NavMesh: {}", std::string(msg, static_cast<size_t>(len)));
        else if (category == RC_LOG_WARNING) Log().warn("NavMesh: {}", std::string(msg, static_cast<size_t>(len)));
    }
};

// Recast objects must go back through Recast's own free functions; these deleters do that on every
// early return.
struct HeightfieldDeleter { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDeleter { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourDeleter { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshDeleter { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDeleter { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

/// A polygon's triangles as a Recast vertex and index soup at height 0.
struct TriangleSoup {
    // Three floats per vertex: x, height, z.
    std::vector<float> verts;
    // Three entries per triangle, counting vertices, not floats.
    std::vector<int> tris;
};

// Appends to the soup, so several outlines can share one. Indices are shifted by the vertices
// already there: with 4 in place, triangle (0, 1, 2) is stored as 4, 5, 6. On failure the soup is
// left untouched.
bool Triangulate(const std::vector<Vec2>& outline, TriangleSoup& soup) {
    std::vector<std::array<int, 3>> tris;
    if (!TriangulatePolygon(outline, tris)) return false;
    const int base = static_cast<int>(soup.verts.size() / 3);
    for (Vec2 p : outline) soup.verts.insert(soup.verts.end(), {p.x, 0.0f, p.y});
    for (const auto& t : tris) soup.tris.insert(soup.tris.end(), {base + t[0], base + t[1], base + t[2]});
    return true;
}

}  // namespace

// On success the block in out.data belongs to the caller, who frees it with dtFree or hands it to
// a mesh. On failure out.data is not to be used.
bool BuildNavMeshData(const std::vector<Vec2>& floorIn, const std::vector<std::vector<Vec2>>& holes,
                      const NavMeshSettings& settings, NavMeshData& out, std::string& error) {
    out = {};
    const std::vector<Vec2> floor = WeldPolygon(floorIn);
    TriangleSoup ground;
    if (floor.size() < 3 || !Triangulate(floor, ground)) {
        error = "the floor outline needs at least three corners, an area and no crossing";
        return false;
    }
    TriangleSoup obstacles;
    // A bad obstacle does not fail the build: Triangulate adds nothing for it and the loop goes
    // on.
    for (size_t i = 0; i < holes.size(); ++i) {
        if (!Triangulate(WeldPolygon(holes[i]), obstacles))
            Log().warn("NavMesh: obstacle {} has no area or crosses itself; it is left out", i);
    }

    float bmin[3], bmax[3];
    // Only the floor sets the bounds, so obstacles reaching past it do not enlarge the raster.
    rcCalcBounds(ground.verts.data(), static_cast<int>(ground.verts.size() / 3), bmin, bmax);
    bmin[0] -= kBoundsPadding;
    bmin[2] -= kBoundsPadding;
    bmax[0] += kBoundsPadding;
    bmax[2] += kBoundsPadding;
    // The floor is flat, so its computed height range is empty; this gives the raster some depth
    // around height 0.
    bmin[1] = -1.0f;
    bmax[1] = 1.0f;

    rcConfig cfg{};
    // The lower limit keeps a zero or negative cell size out of the divisions below.
    cfg.cs = std::max(settings.cellSize, 0.005f);
    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, cfg.cs, &width, &height);
    // Cells grow by the square root of the excess: 3000 x 1500 cells are twice the limit, so the
    // cell size is multiplied by about 1.41 and the count halves. The product is taken in long
    // long because it could overflow an int.
    if (static_cast<long long>(width) * height > kMaxGridCells) {
        cfg.cs *= std::sqrt(static_cast<float>(static_cast<long long>(width) * height) / kMaxGridCells);
        Log().warn("NavMesh: the floor is large for a cell of {}; using cells of {}", settings.cellSize, cfg.cs);
    }
    cfg.ch = kCellHeight;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    // Computed again because the cell size may have changed.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    cfg.walkableSlopeAngle = 45.0f;
    // From here on the config counts in cells: 1.0 / 0.05 gives 20 cells of height.
    cfg.walkableHeight = static_cast<int>(std::ceil(kAgentHeight / cfg.ch));
    cfg.walkableClimb = 1;
    // Rounded up so agents never get less room than asked: a radius of 0.3 with cells of 0.08 is
    // 3.75, so 4 cells or 0.32 units.
    cfg.walkableRadius = static_cast<int>(std::ceil(std::max(settings.agentRadius, 0.0f) / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(3.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Pockets smaller than about an agent's footprint are not worth walking into.
    cfg.minRegionArea = static_cast<int>(rcSqr(std::max(2.0f * settings.agentRadius, 0.2f) / cfg.cs));
    // With the same radius and cells, the minimum is 7.5 squared, cut to 56 cells, and regions
    // below 224 are merged into neighbours where possible.
    cfg.mergeRegionArea = cfg.minRegionArea * 4;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;

    RecastLog ctx;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "could not create the floor raster";
        return false;
    }
    // One area per triangle, set to walkable directly, so the winding of the outline plays no
    // part.
    std::vector<unsigned char> areas(ground.tris.size() / 3, RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&ctx, ground.verts.data(), static_cast<int>(ground.verts.size() / 3),
                              ground.tris.data(), areas.data(), static_cast<int>(areas.size()), *solid,
                              cfg.walkableClimb)) {
        error = "could not rasterise the floor";
        return false;
    }

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "could not compact the floor raster";
        return false;
    }
    // The compact field holds its own copy of what it needs, so the larger raster can go before
    // the remaining stages allocate.
    solid.reset();
    // Obstacles are cut out before the walkable area shrinks, so agents keep their radius
    // away from obstacles as from the floor's border.
    for (size_t t = 0; t + 2 < obstacles.tris.size(); t += 3) {
        // rcMarkConvexPolyArea takes convex shapes only, so an obstacle of any shape is struck out
        // triangle by triangle.
        float tri[9];
        for (int k = 0; k < 3; ++k)
            rcVcopy(&tri[k * 3], &obstacles.verts[static_cast<size_t>(obstacles.tris[t + static_cast<size_t>(k)]) * 3]);
        rcMarkConvexPolyArea(&ctx, tri, 3, -1.0f, 1.0f, RC_NULL_AREA, *chf);
    }
    // The distance field has to be measured on the already shrunk area, and the regions grow from
    // that field. The border size is 0 because this single tile has no neighbours to join.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "could not split the floor into regions";
        return false;
    }

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        error = "could not trace the floor's outlines";
        return false;
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        error = "could not build the floor's polygons";
        return false;
    }
    // Shrinking takes the radius off both sides: a floor 0.5 wide with a radius of 0.3 loses 0.6
    // and vanishes. The stages before can still succeed then, so the empty result is caught here.
    if (pmesh->npolys == 0) {
        error = "no walkable area is left (is the floor narrower than two agent radii?)";
        return false;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = "could not build the floor's detail mesh";
        return false;
    }
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    // params only borrows the arrays of pmesh and dmesh, so both must live until
    // dtCreateNavMeshData has copied them into its own block.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = kAgentHeight;
    params.walkableRadius = settings.agentRadius;
    // Detour wants world units here, so the climb of 1 cell becomes 0.05.
    params.walkableClimb = cfg.walkableClimb * cfg.ch;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets box searches such as findNearestPoly skip most polygons instead of testing
    // each one.
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        error = "the polygons do not fit one Detour tile";
        out = {};
        return false;
    }
    out.polygonCount = pmesh->npolys;
    return true;
}

}  // namespace engine
