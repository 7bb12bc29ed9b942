/*
 * Turns a triangle soup into a Detour mesh with a query ready to use. The input is checked first,
 * then voxelized, filtered, shrunk by the agent's radius, split into regions, traced into contours
 * and turned into polygons, which are packed into one Detour tile. Each stage reads the result of
 * earlier ones, so their order is fixed, and intermediate results are freed once no later stage
 * needs them. Failures surface as NavMeshBuildError, except bad settings, which Validate reports
 * with its own exception.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace Engine {

namespace {

// Keeps Recast's error lines so a failed step can say why.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string Errors;

protected:
    // The text is appended by its given length, and several errors are joined with "; " so that
    // Check can put them all in one message.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) {
            if (!Errors.empty()) {
                Errors += "; ";
            }
            Errors.append(msg, static_cast<std::size_t>(len));
        }
    }
};

// Recast and Detour objects must go back through their own free functions, not delete. The
// overloads let one deleter type serve every pointer type used here.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Takes ownership at once, so an exception in a later stage frees everything allocated before it.
template <class T>
RecastPtr<T> Allocated(T* p, const char* what) {
    if (p == nullptr) {
        throw NavMeshBuildError(std::string("navigation bake: out of memory allocating the ") + what);
    }
    return RecastPtr<T>(p);
}

void Check(bool ok, const char* step, const BuildContext& context) {
    if (!ok) {
        std::string message = std::string("navigation bake: Recast failed to ") + step;
        if (!context.Errors.empty()) {
            message += " (" + context.Errors + ")";
        }
        throw NavMeshBuildError(message);
    }
}

// Polygons of this area carry this flag; the default query filter accepts any polygon with a flag set.
constexpr unsigned short WalkableFlag = 0x01;

}  // namespace

std::shared_ptr<NavMeshData> NavMeshBuilder::Build(std::span<const glm::vec3> vertices,
                                                   std::span<const int> triangles,
                                                   const NavMeshBuildSettings& settings) {
    // Comes first because the cell sizes are divisors below.
    settings.Validate();
    if (triangles.empty()) {
        throw NavMeshBuildError("navigation bake: no source geometry");
    }
    if (triangles.size() % 3 != 0) {
        throw NavMeshBuildError("navigation bake: triangle index count " + std::to_string(triangles.size()) +
                                " is not a multiple of 3");
    }
    const int vertexCount = static_cast<int>(vertices.size());
    // Recast uses the indices to read the vertex array without checking them, so a bad one has to
    // be caught here.
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i] < 0 || triangles[i] >= vertexCount) {
            throw NavMeshBuildError("navigation bake: triangle index " + std::to_string(i) + " is " +
                                    std::to_string(triangles[i]) + ", outside the " +
                                    std::to_string(vertexCount) + " vertices");
        }
    }
    // A NaN or infinite coordinate would spoil the bounds and with them the grid size.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec3& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            throw NavMeshBuildError("navigation bake: vertex " + std::to_string(i) + " is not finite");
        }
    }

    // There is a first vertex to point at: at least one index exists, and each was found to be
    // below the vertex count.
    const float* verts = &vertices[0].x;
    const int* tris = triangles.data();
    const int triangleCount = static_cast<int>(triangles.size() / 3);

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = settings.CellSize;
    cfg.ch = settings.CellHeight;
    cfg.walkableSlopeAngle = settings.AgentMaxSlope;
    // Recast wants these in voxels. Height and radius round up and climb rounds down, so the grid
    // never allows more than the settings do. The defaults give 2.0 / 0.05 = 40, 0.4 / 0.05 = 8
    // and 0.5 / 0.125 = 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.AgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.AgentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.AgentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells, so square units are divided by the area of one cell: with 0.125
    // cells, 2 square units become 2 / 0.015625 = 128 cells.
    cfg.minRegionArea = static_cast<int>(settings.MinRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
    // Detour refuses polygons with more vertices than this constant.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    float sourceMin[3];
    float sourceMax[3];
    rcCalcBounds(verts, vertexCount, sourceMin, sourceMax);
    // Recast rounds a surface up to the next voxel boundary above the grid's origin. Aligning the origin to
    // the world's voxel grid (just above a boundary vertically) keeps surfaces at multiples of the voxel
    // size, such as a floor at height 0, exactly where they are.
    cfg.bmin[0] = std::floor(sourceMin[0] / cfg.cs) * cfg.cs;
    // With 0.05 cells and a lowest point at 0 the origin is -0.0495. The floor then lies 0.99
    // cells above it and rounds up to 1; exactly on a boundary, a rounding error could lift it a
    // whole cell.
    cfg.bmin[1] = (std::floor(sourceMin[1] / cfg.ch) - 1.0f) * cfg.ch + 0.01f * cfg.ch;
    cfg.bmin[2] = std::floor(sourceMin[2] / cfg.cs) * cfg.cs;
    rcVcopy(cfg.bmax, sourceMax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Tested before the grid is allocated. The product is formed in long long because two large
    // int sizes could overflow.
    if (cfg.width < 1 || cfg.height < 1 ||
        static_cast<long long>(cfg.width) * static_cast<long long>(cfg.height) > MaxGridCells) {
        throw NavMeshBuildError("navigation bake: source geometry spans " + std::to_string(cfg.width) +
                                " x " + std::to_string(cfg.height) + " cells of size " +
                                std::to_string(cfg.cs) + "; at most " + std::to_string(MaxGridCells) +
                                " cells are allowed");
    }
    // Span heights are stored in a limited number of bits; geometry beyond that range would be
    // clamped and give a wrong mesh.
    if ((cfg.bmax[1] - cfg.bmin[1]) / cfg.ch + static_cast<float>(cfg.walkableHeight) >=
        static_cast<float>(RC_SPAN_MAX_HEIGHT)) {
        throw NavMeshBuildError("navigation bake: source geometry is too tall for cell height " +
                                std::to_string(cfg.ch));
    }

    BuildContext context;
    auto solid = Allocated(rcAllocHeightfield(), "height field");
    Check(rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch),
          "create the height field", context);
    // Each triangle starts as unwalkable and only those within the slope limit are marked. Steeper
    // ones are still rasterized, so they act as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, verts, vertexCount, tris, triangleCount,
                            areas.data());
    Check(rcRasterizeTriangles(&context, verts, vertexCount, tris, areas.data(), triangleCount, *solid,
                               cfg.walkableClimb),
          "rasterize the source triangles", context);
    // This filter can make low obstacles such as kerbs walkable again, so it has to run before the
    // ledge filter, whose results it would otherwise override.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

    auto compact = Allocated(rcAllocCompactHeightfield(), "compact height field");
    Check(rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact),
          "build the compact height field", context);
    // The compact field holds all that the later stages read, so the larger one can go now.
    solid.reset();
    // Shrinks the area by the radius so that an agent can be treated as a point on the mesh. It
    // must precede the distance field and regions, which are computed from what is left.
    Check(rcErodeWalkableArea(&context, cfg.walkableRadius, *compact), "erode the walkable area", context);
    // rcBuildRegions grows its regions from this field and fails without it.
    Check(rcBuildDistanceField(&context, *compact), "build the distance field", context);
    Check(rcBuildRegions(&context, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea), "build regions",
          context);

    auto contours = Allocated(rcAllocContourSet(), "contour set");
    Check(rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours),
          "trace contours", context);
    auto polyMesh = Allocated(rcAllocPolyMesh(), "polygon mesh");
    Check(rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polyMesh), "build polygons", context);
    auto detail = Allocated(rcAllocPolyMeshDetail(), "detail mesh");
    Check(rcBuildPolyMeshDetail(&context, *polyMesh, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                *detail),
          "build the detail mesh", context);
    // Kept until now because the detail mesh samples its heights from the compact field.
    compact.reset();
    contours.reset();

    // Reached when every surface is too steep, too low, too small or eroded away. Detour would
    // refuse an empty mesh without saying why.
    if (polyMesh->npolys == 0) {
        throw NavMeshBuildError(
            "navigation bake: the source geometry has no walkable surface for an agent of "
            "radius " +
            std::to_string(settings.AgentRadius) + " and height " + std::to_string(settings.AgentHeight));
    }
    // Detour stores vertex indices in 16 bits and refuses 0xffff or more, so 65534 still passes
    // and 65535 does not.
    if (polyMesh->nverts >= 0xffff) {
        throw NavMeshBuildError("navigation bake: " + std::to_string(polyMesh->nverts) +
                                " polygon vertices exceed the 65534 one mesh can hold");
    }
    // Recast leaves the flags for the caller to fill. With all of them 0 the default filter would
    // reject each polygon and no query would find anything.
    for (int i = 0; i < polyMesh->npolys; ++i) {
        polyMesh->flags[i] = polyMesh->areas[i] == RC_WALKABLE_AREA ? WalkableFlag : 0;
    }

    dtNavMeshCreateParams params;
    // Fields not set below stay 0, which means no off-mesh connections and a single tile at the
    // grid's origin.
    std::memset(&params, 0, sizeof(params));
    // These pointers are borrowed: polyMesh and detail must stay alive until dtCreateNavMeshData
    // has copied them into the tile.
    params.verts = polyMesh->verts;
    params.vertCount = polyMesh->nverts;
    params.polys = polyMesh->polys;
    params.polyAreas = polyMesh->areas;
    params.polyFlags = polyMesh->flags;
    params.polyCount = polyMesh->npolys;
    params.nvp = polyMesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // World units here, unlike the voxel counts in cfg.
    params.walkableHeight = settings.AgentHeight;
    params.walkableRadius = settings.AgentRadius;
    params.walkableClimb = settings.AgentMaxClimb;
    rcVcopy(params.bmin, polyMesh->bmin);
    rcVcopy(params.bmax, polyMesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree speeds up finding polygons near a point; without it Detour tests each polygon of
    // the tile.
    params.buildBvTree = true;

    unsigned char* tileData = nullptr;
    int tileSize = 0;
    Check(dtCreateNavMeshData(&params, &tileData, &tileSize), "pack the navigation data", context);

    auto mesh = Allocated(dtAllocNavMesh(), "navigation mesh");
    // DT_TILE_FREE_DATA passes the buffer to the mesh only when init succeeds. After a failure it
    // still belongs to this function and is freed by hand.
    if (dtStatusFailed(mesh->init(tileData, tileSize, DT_TILE_FREE_DATA))) {
        dtFree(tileData);
        throw NavMeshBuildError("navigation bake: Detour refused the navigation data");
    }
    // The query keeps a pointer to the mesh, so the mesh has to outlive it; that is why both go to
    // the same owner.
    auto query = Allocated(dtAllocNavMeshQuery(), "navigation query");
    if (dtStatusFailed(query->init(mesh.get(), NavMeshData::MaxSearchNodes))) {
        throw NavMeshBuildError("navigation bake: could not set up the navigation query");
    }

    // Uses the measured bounds of the source, not cfg.bmin, which was moved outward to fit the
    // voxel grid.
    const Bounds sourceBounds = Bounds::FromMinMax(glm::vec3(sourceMin[0], sourceMin[1], sourceMin[2]),
                                                   glm::vec3(sourceMax[0], sourceMax[1], sourceMax[2]));
    // Both pointers are released from their RecastPtr only here, when no check that can reject the
    // bake is left.
    return std::shared_ptr<NavMeshData>(
        new NavMeshData(mesh.release(), query.release(), settings, sourceBounds));
}

}  // namespace Engine
