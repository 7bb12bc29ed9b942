#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Bounds.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshHit.h"

namespace Engine {

// A baked navigation mesh (one Detour tile) with the bounds of the geometry it was baked from and the query
// object that searches it. Made by NavMeshBuilder. Queries use the search state inside the Detour query
// object, so they run on the main thread only; none of them allocates.
class NavMeshData {
public:
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;
    ~NavMeshData();

    const NavMeshBuildSettings& Settings() const { return _settings; }
    // World-space box around the geometry the mesh was baked from.
    const Bounds& SourceBounds() const { return _sourceBounds; }
    int PolygonCount() const;

    // The point of the mesh nearest to `point` (straight-line distance), over all areas, if one lies within
    // `maxDistance`.
    bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit) const;

    // The polygon nearest to `point` among those overlapping the box `point` +- `halfExtents`, and the
    // nearest point on it. Returns false when no polygon overlaps the box.
    bool FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, dtPolyRef& ref, glm::vec3& nearest,
                     float& distance) const;

    const dtNavMesh& Mesh() const { return *_mesh; }
    dtNavMeshQuery& Query() const { return *_query; }
    const dtQueryFilter& Filter() const { return _filter; }

    // Detour node pool size: bounds the polygons one path search may visit.
    static constexpr int MaxSearchNodes = 4096;
    // Reach beyond which a nearest-point query looks no farther.
    static constexpr float MaxQueryReach = 1.0e6f;
    // Longest path, in polygons, an agent follows; longer searches end in a partial path.
    static constexpr int MaxPathPolygons = 256;
    // Most corners a path's length is measured over; a longer path counts the rest as a straight line.
    static constexpr int MaxStraightPathPoints = 256;

    // Work arrays shared by the path searches on this mesh (main thread only).
    struct Scratch {
        std::array<dtPolyRef, MaxPathPolygons> Path;
        std::array<float, 3 * MaxStraightPathPoints> Points;
        std::array<unsigned char, MaxStraightPathPoints> Flags;
        std::array<dtPolyRef, MaxStraightPathPoints> Refs;
    };
    Scratch& Work() const { return *_scratch; }

private:
    friend class NavMeshBuilder;
    NavMeshData(dtNavMesh* mesh, dtNavMeshQuery* query, const NavMeshBuildSettings& settings,
                const Bounds& sourceBounds);

    dtNavMesh* _mesh;
    dtNavMeshQuery* _query;
    dtQueryFilter _filter;
    NavMeshBuildSettings _settings;
    Bounds _sourceBounds;
    std::unique_ptr<Scratch> _scratch;
};

}  // namespace Engine
