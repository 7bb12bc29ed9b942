/*
 * Answers nearest-point questions against a baked Detour mesh and frees the Detour objects it was
 * given. SamplePosition turns a distance into a search box and hands it to FindNearest, which lets
 * Detour feed the polygons in that box to NearestPolygonQuery and reads back the winner. Both
 * write their output parameters only on success. The searches share one dtNavMeshQuery, so they
 * must not overlap.
 */
#include "engine/navigation/NavMeshData.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Walks every polygon that overlaps the query box and keeps the one whose closest point is nearest to the
// query point in straight-line distance (Detour's own nearest-polygon search weighs height differently).
class NearestPolygonQuery final : public dtPolyQuery {
public:
    NearestPolygonQuery(const dtNavMeshQuery& query, const float* point) : _query(query), _point(point) {}

    // Detour may deliver the polygons in several batches, so the best candidate lives in members
    // and carries over from one call to the next.
    void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            bool overPoly = false;
            if (dtStatusFailed(_query.closestPointOnPoly(refs[i], _point, closest, &overPoly))) {
                continue;
            }
            const float d = dtVdistSqr(_point, closest);
            if (d < BestDistanceSquared) {
                BestDistanceSquared = d;
                Best = refs[i];
                dtVcopy(BestPoint, closest);
            }
        }
    }

    dtPolyRef Best = 0;
    float BestPoint[3] = {0.0f, 0.0f, 0.0f};
    float BestDistanceSquared = std::numeric_limits<float>::max();

private:
    const dtNavMeshQuery& _query;
    const float* _point;
};

}  // namespace

NavMeshData::NavMeshData(dtNavMesh* mesh, dtNavMeshQuery* query, const NavMeshBuildSettings& settings,
                         const Bounds& sourceBounds)
    : _mesh(mesh),
      _query(query),
      _settings(settings),
      _sourceBounds(sourceBounds),
      _scratch(std::make_unique<Scratch>()) {}

// This object owns both raw pointers from construction on. The query refers to the mesh, so it
// goes first.
NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

int NavMeshData::PolygonCount() const {
    int count = 0;
    // The const reference selects Detour's public const getTile; the non-const overload is
    // private.
    const dtNavMesh& mesh = *_mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile != nullptr && tile->header != nullptr) {
            count += tile->header->polyCount;
        }
    }
    return count;
}

bool NavMeshData::FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, dtPolyRef& ref,
                              glm::vec3& nearest, float& distance) const {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        return false;
    }
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    NearestPolygonQuery search(*_query, center);
    // Reference 0 is Detour's null polygon: the search ran, but no polygon in the box gave a
    // closest point.
    if (dtStatusFailed(_query->queryPolygons(center, extents, &_filter, &search)) || search.Best == 0) {
        return false;
    }
    ref = search.Best;
    nearest = glm::vec3(search.BestPoint[0], search.BestPoint[1], search.BestPoint[2]);
    distance = std::sqrt(search.BestDistanceSquared);
    return true;
}

bool NavMeshData::SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit) const {
    // Negated so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0.0f)) {
        return false;
    }
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.0f);
    float distance = 0.0f;
    // Detour works out the tiles a box covers in integers: keep the box finite.
    const float reach = std::min(maxDistance, MaxQueryReach);
    // The box reaches farther at its corners than along its axes: with maxDistance 2 a corner is
    // about 3.46 away, so a hit inside the box can still be too far.
    if (!FindNearest(point, glm::vec3(reach), ref, nearest, distance) || distance > maxDistance) {
        return false;
    }
    hit.Position = nearest;
    hit.Distance = distance;
    return true;
}

}  // namespace Engine
