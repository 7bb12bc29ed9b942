/*
 * Stateless steps for walking one corridor: Place must succeed before Plan, which searches from
 * the corridor's current polygon, and Steer then follows the result frame by frame. The caller
 * owns the velocity and the path flag and passes them back in on each frame.
 */
#include "bench/support/PlainDetourSteering.h"

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

namespace BenchSupport::PlainDetourSteering {

bool Place(dtPathCorridor& corridor, const glm::vec3& position, dtNavMeshQuery& query,
           const dtQueryFilter& filter) {
    const float point[3] = {position.x, position.y, position.z};
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour can report success without finding a polygon, so the reference is checked as well.
    if (dtStatusFailed(query.findNearestPoly(point, kSearch, &filter, &ref, nearest)) || ref == 0) {
        return false;
    }
    corridor.reset(ref, nearest);
    return true;
}

bool Plan(dtPathCorridor& corridor, const glm::vec3& target, dtNavMeshQuery& query,
          const dtQueryFilter& filter, std::uint64_t& searches) {
    const float point[3] = {target.x, target.y, target.z};
    dtPolyRef endRef = 0;
    float end[3];
    if (dtStatusFailed(query.findNearestPoly(point, kSearch, &filter, &endRef, end)) || endRef == 0) {
        return false;
    }
    std::array<dtPolyRef, kMaxPath> path;
    int count = 0;
    // Counted before the call, so failed searches count too, while targets with no polygon nearby
    // do not.
    ++searches;
    if (dtStatusFailed(query.findPath(corridor.getFirstPoly(), endRef, corridor.getPos(), end, &filter,
                                      path.data(), &count, kMaxPath)) ||
        count == 0) {
        return false;
    }
    // The search stopped short of the target's polygon, so the end point is moved onto the last
    // polygon reached; the corridor's target has to lie on its last polygon.
    if (path[static_cast<std::size_t>(count - 1)] != endRef) {
        query.closestPointOnPoly(path[static_cast<std::size_t>(count - 1)], point, end, nullptr);
    }
    corridor.setCorridor(end, path.data(), count);
    return true;
}

void Steer(dtPathCorridor& corridor, const Motion& motion, float dt, dtNavMeshQuery& query,
           const dtQueryFilter& filter, glm::vec3& velocity, bool& hasPath) {
    const glm::vec3 position(corridor.getPos()[0], corridor.getPos()[1], corridor.getPos()[2]);
    glm::vec3 desired(0.0f);
    // Without a path nothing caps the travel, and the agent coasts while its velocity falls to
    // zero.
    float limit = 1e30f;
    if (hasPath) {
        float corners[3 * kMaxCorners];
        unsigned char flags[kMaxCorners];
        dtPolyRef refs[kMaxCorners];
        const int count = corridor.findCorners(corners, flags, refs, kMaxCorners, &query, &filter);
        float remaining = 0.0f;
        glm::vec3 previous = position;
        for (int i = 0; i < count; ++i) {
            const glm::vec3 corner(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
            remaining += glm::distance(previous, corner);
            previous = corner;
        }
        const float toStop = remaining - motion.StoppingDistance;
        if (toStop > 0.0f && count > 0) {
            const glm::vec3 heading = glm::vec3(corners[0], corners[1], corners[2]) - position;
            const float length = glm::length(heading);
            if (length > 0.0f) {
                // The highest speed from which the agent can still stop in the distance left: with
                // acceleration 8 and 0.25 to go, sqrt(2 * 8 * 0.25) = 2, below the default speed
                // of 3.5.
                desired = heading *
                          (std::min(motion.Speed, std::sqrt(2.0f * motion.Acceleration * toStop)) / length);
            }
            limit = toStop;
        } else {
            // Holds the agent in place for this frame, though its velocity still only falls at the
            // acceleration limit.
            limit = 0.0f;
            hasPath = false;
        }
    }
    const glm::vec3 change = desired - velocity;
    const float changeLength = glm::length(change);
    const float maxChange = motion.Acceleration * dt;
    // With acceleration 8 and a dt of 0.02 the velocity changes by at most 0.16 per frame, so
    // reaching 3.5 from rest takes 22 frames.
    velocity += changeLength > maxChange ? change * (maxChange / changeLength) : change;
    glm::vec3 displacement = velocity * dt;
    const float travel = glm::length(displacement);
    // Keeps a long frame from carrying the agent past its stopping point.
    if (travel > limit) {
        displacement *= limit / travel;
    }
    if (travel > 0.0f) {
        const glm::vec3 next = position + displacement;
        const float p[3] = {next.x, next.y, next.z};
        // The corridor keeps the move on the mesh, so the agent may end up short of the requested
        // point; the velocity is not adjusted to match.
        corridor.movePosition(p, &query, &filter);
    }
}

}  // namespace BenchSupport::PlainDetourSteering
