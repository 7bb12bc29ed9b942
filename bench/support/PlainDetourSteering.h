#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

class dtNavMeshQuery;
class dtPathCorridor;
class dtQueryFilter;

namespace BenchSupport {

// What a program on plain Detour, without our layer, does to walk an agent on a path corridor: shared by the
// benchmarks' plain floors, so that each floor steers its agents the same way.
namespace PlainDetourSteering {

constexpr int kMaxPath = 256;
constexpr int kMaxCorners = 8;
// Half extents of the box in which the nearest polygon of a point is looked for.
constexpr float kSearch[3] = {2.0f, 2.0f, 2.0f};

struct Motion {
    float Speed = 3.5f;
    float Acceleration = 8.0f;
    float StoppingDistance = 0.0f;
};

// Stands the corridor on the polygon nearest to `position`; false when there is none near it.
bool Place(dtPathCorridor& corridor, const glm::vec3& position, dtNavMeshQuery& query,
           const dtQueryFilter& filter);

// Plans a path from the corridor's position to the polygon nearest to `target` (a nearest-polygon query, then
// a path search, counted in `searches`); a partial path ends at its last polygon's point nearest to the
// target. False, keeping the corridor, when no polygon lies near the target or no path was found.
bool Plan(dtPathCorridor& corridor, const glm::vec3& target, dtNavMeshQuery& query,
          const dtQueryFilter& filter, std::uint64_t& searches);

// One frame of `dt` seconds: with a path, the agent takes its corners, accelerates towards the first at up to
// the speed and brakes for its stopping point (reaching it ends the path: `hasPath` turns false); its
// velocity changes by at most the acceleration per second, and the corridor moves by it.
void Steer(dtPathCorridor& corridor, const Motion& motion, float dt, dtNavMeshQuery& query,
           const dtQueryFilter& filter, glm::vec3& velocity, bool& hasPath);

}  // namespace PlainDetourSteering

}  // namespace BenchSupport
