/*
 * Holds the one Detour mesh and its query object in a shared state and answers nearest-point and
 * path-length questions from them. Build makes the new data first, then takes the crowd off the
 * old mesh, frees that mesh, loads the new one and lets the crowd back on; Clear does only the
 * taking down. Both raise the generation number, so polygon refs kept elsewhere can be recognised
 * as out of date. Without a mesh the searches answer failure.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <string>

#include "engine/log.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh_builder.h"

namespace engine {
namespace {

// Limits how far one search can spread; when the nodes run out, findPath gives a partial path,
// which PathLength answers with -1.
constexpr int kQueryNodes = 2048;
// A walk through more polygons than this is cut short, and PathLength answers -1 for it as well.
constexpr int kMaxPathPolys = 256;
constexpr float kVerticalExtent = 1.0f;  ///< the floor is flat at height 0

// Between calls mesh and query are either both set or both null, which is why ready() can look at
// the mesh alone.
struct MeshState {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    NavMeshSettings settings;
    int polygons = 0;
    uint64_t generation = 0;
};

/// Never destroyed: agents of objects freed at exit still find it.
MeshState& M() {
    static MeshState* m = new MeshState;
    return *m;
}

// The query points into the mesh, so it is freed first. Settings and generation stay as they are.
void FreeMesh() {
    MeshState& m = M();
    dtFreeNavMeshQuery(m.query);
    dtFreeNavMesh(m.mesh);
    m.query = nullptr;
    m.mesh = nullptr;
    m.polygons = 0;
}

}  // namespace

bool NavMesh::Build(const std::vector<Vec2>& floor, const std::vector<std::vector<Vec2>>& holes,
                    const NavMeshSettings& settings) {
    NavCrowd::Install();
    NavMeshData data;
    std::string error;
    const bool built = BuildNavMeshData(floor, holes, settings, data, error);

    // The crowd points into the old mesh: it goes first.
    NavCrowd::DetachFromMesh();
    FreeMesh();
    MeshState& m = M();
    // Counted even when the build failed, because the old polygons are gone either way.
    ++m.generation;
    m.settings = settings;
    if (!built) {
        Log().error("NavMesh: cannot build the stage's navigation mesh: {}; agents stand still", error);
        return false;
    }
    m.mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands the data block to the mesh, which frees it along with itself.
    bool loaded = m.mesh && dtStatusSucceed(m.mesh->init(data.data, data.size, DT_TILE_FREE_DATA));
    if (!loaded) dtFree(data.data);  // the mesh owns the data only once it took it
    m.query = loaded ? dtAllocNavMeshQuery() : nullptr;
    if (!loaded || !m.query || dtStatusFailed(m.query->init(m.mesh, kQueryNodes))) {
        FreeMesh();
        Log().error("NavMesh: cannot load the built navigation mesh (out of memory?); agents stand still");
        return false;
    }
    m.polygons = data.polygonCount;
    Log().info("NavMesh: built {} polygons", m.polygons);
    // Comes last: placing the agents searches the mesh for their destinations, which needs the
    // query ready.
    NavCrowd::AttachToMesh();
    return true;
}

void NavMesh::Clear() {
    NavCrowd::DetachFromMesh();
    FreeMesh();
    ++M().generation;
}

uint64_t NavMesh::generation() { return M().generation; }

bool NavMesh::ready() { return M().mesh != nullptr; }

const NavMeshSettings& NavMesh::settings() { return M().settings; }

int NavMesh::polygonCount() { return M().polygons; }

dtNavMesh* NavMesh::detourMesh() { return M().mesh; }

dtNavMeshQuery* NavMesh::query() { return M().query; }

// Looks in a box around the point: for (4, 2) and an extent of 1 it spans x 3 to 5, Detour z 1 to
// 3 and height -1 to 1. findNearestPoly succeeds with a ref of 0 when it finds no polygon, hence
// the second test. The outputs may be null and are written only on success.
bool NavMesh::Nearest(Vec2 point, float extent, uint64_t* polyRef, Vec2* nearest) {
    MeshState& m = M();
    if (!m.query) return false;
    const float center[3] = {point.x, 0.0f, point.y};
    const float half[3] = {extent, kVerticalExtent, extent};
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float onMesh[3];
    if (dtStatusFailed(m.query->findNearestPoly(center, half, &filter, &ref, onMesh)) || ref == 0) return false;
    if (polyRef) *polyRef = ref;
    if (nearest) *nearest = {onMesh[0], onMesh[2]};
    return true;
}

bool NavMesh::WellInside(uint64_t polyRef, Vec2 point) {
    MeshState& m = M();
    if (!m.mesh) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(m.mesh->getTileAndPolyByRef(static_cast<dtPolyRef>(polyRef), &tile, &poly)) ||
        poly->getType() != DT_POLYTYPE_GROUND)
        return false;
    std::array<float, DT_VERTS_PER_POLYGON * 3> verts{};
    const int n = poly->vertCount;
    for (int i = 0; i < n; ++i) dtVcopy(&verts[static_cast<size_t>(i) * 3], &tile->verts[poly->verts[i] * 3]);
    const float p[3] = {point.x, 0.0f, point.y};
    std::array<float, DT_VERTS_PER_POLYGON> edgeDist{}, edgeT{};
    if (!dtDistancePtPolyEdgesSqr(p, verts.data(), n, edgeDist.data(), edgeT.data())) return false;
    constexpr float kClear = 1e-3f;  ///< further than this from every edge
    // Both sides are squared: a point 0.0005 from an edge gives 2.5e-7, under the limit of 1e-6,
    // and is refused.
    for (int i = 0; i < n; ++i)
        if (edgeDist[static_cast<size_t>(i)] <= kClear * kClear) return false;
    return true;
}

bool NavMesh::FindNearestPoint(Vec2 point, Vec2* nearest) {
    return Nearest(point, M().settings.destinationSearchExtent, nullptr, nearest);
}

float NavMesh::PathLength(Vec2 from, Vec2 to) {
    MeshState& m = M();
    uint64_t startRef = 0, endRef = 0;
    Vec2 start, end;
    const float extent = m.settings.destinationSearchExtent;
    // Nearest also fails without a query, so m.query is set from here on.
    if (!Nearest(from, extent, &startRef, &start) || !Nearest(to, extent, &endRef, &end)) return -1.0f;
    const float s[3] = {start.x, 0.0f, start.y};
    const float e[3] = {end.x, 0.0f, end.y};
    dtQueryFilter filter;
    std::array<dtPolyRef, kMaxPathPolys> path{};
    int count = 0;
    dtStatus status = m.query->findPath(static_cast<dtPolyRef>(startRef), static_cast<dtPolyRef>(endRef), s, e,
                                        &filter, path.data(), &count, kMaxPathPolys);
    // findPath can succeed without reaching the end, leading to the closest polygon it found, so
    // the last polygon is compared with the wanted one.
    if (dtStatusFailed(status) || count == 0 || path[static_cast<size_t>(count - 1)] != endRef) return -1.0f;
    std::array<float, kMaxPathPolys * 3> points{};
    int n = 0;
    if (dtStatusFailed(m.query->findStraightPath(s, e, path.data(), count, points.data(), nullptr, nullptr, &n,
                                                 kMaxPathPolys)))
        return -1.0f;
    float length = 0.0f;
    // Points are x, height, z triples: (0, 0), (3, 4), (3, 10) add up to 5 + 6 = 11. The stretch
    // from `from` to its snapped start is not counted.
    for (int i = 1; i < n; ++i) {
        const float* a = &points[static_cast<size_t>(i - 1) * 3];
        const float* b = &points[static_cast<size_t>(i) * 3];
        length += Vec2(b[0] - a[0], b[2] - a[2]).Magnitude();
    }
    return length;
}

}  // namespace engine
