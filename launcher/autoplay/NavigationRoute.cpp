#include "launcher/autoplay/NavigationRoute.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <array>

#include <glm/geometric.hpp>

#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshWorld.h"

namespace Autoplay {

namespace {

// How far from the mesh the robot may stand and still be on it.
constexpr glm::vec3 kStartExtents{2.0f, 4.0f, 2.0f};
// How far from the mesh a goal may stand (a hostile on a ledge, a zone's centre above the floor).
constexpr glm::vec3 kGoalExtents{6.0f, 8.0f, 6.0f};
constexpr int kMaxPolygons = 512;
constexpr int kMaxCorners = 256;

}  // namespace

bool NavigationRoute::Plan(Engine::Runtime& runtime, const glm::vec3& from, const glm::vec3& to,
                           std::vector<glm::vec3>& corners) {
    corners.clear();
    dtPolyRef startRef = 0;
    glm::vec3 start(0.0f);
    const std::shared_ptr<const Engine::NavMeshData>* found =
        Engine::NavMeshWorld::Of(runtime).FindNearest(from, kStartExtents, startRef, start);
    return found != nullptr && Plan(**found, from, to, corners);
}

float NavigationRoute::Length(const glm::vec3& from, const std::vector<glm::vec3>& corners) {
    float length = 0.0f;
    glm::vec3 previous = from;
    for (const glm::vec3& corner : corners) {
        length += glm::distance(previous, corner);
        previous = corner;
    }
    return length;
}

bool NavigationRoute::Plan(const Engine::NavMeshData& mesh, const glm::vec3& from, const glm::vec3& to,
                           std::vector<glm::vec3>& corners) {
    corners.clear();
    dtPolyRef startRef = 0;
    glm::vec3 start(0.0f);
    float startOffset = 0.0f;
    if (!mesh.FindNearest(from, kStartExtents, startRef, start, startOffset)) {
        return false;
    }
    dtPolyRef endRef = 0;
    glm::vec3 end(0.0f);
    float offset = 0.0f;
    if (!mesh.FindNearest(to, kGoalExtents, endRef, end, offset)) {
        return false;
    }
    dtNavMeshQuery& query = mesh.Query();
    std::array<dtPolyRef, kMaxPolygons> path{};
    int count = 0;
    if (dtStatusFailed(query.findPath(startRef, endRef, &start.x, &end.x, &mesh.Filter(), path.data(), &count,
                                      kMaxPolygons)) ||
        count == 0) {
        return false;
    }
    glm::vec3 pathEnd = end;
    if (path[static_cast<std::size_t>(count - 1)] != endRef) {
        // No way to the goal: the path ends at the point of its last polygon nearest to it.
        query.closestPointOnPoly(path[static_cast<std::size_t>(count - 1)], &end.x, &pathEnd.x, nullptr);
    }
    std::array<float, 3 * kMaxCorners> points{};
    std::array<unsigned char, kMaxCorners> flags{};
    std::array<dtPolyRef, kMaxCorners> refs{};
    int cornerCount = 0;
    if (dtStatusFailed(query.findStraightPath(&start.x, &pathEnd.x, path.data(), count, points.data(),
                                              flags.data(), refs.data(), &cornerCount, kMaxCorners))) {
        return false;
    }
    // The first point is the start itself.
    for (int i = 1; i < cornerCount; ++i) {
        const auto at = static_cast<std::size_t>(3 * i);
        corners.emplace_back(points[at], points[at + 1], points[at + 2]);
    }
    if (corners.empty()) {
        corners.push_back(pathEnd);
    }
    return true;
}

}  // namespace Autoplay
