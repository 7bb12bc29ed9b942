#pragma once

#include <DetourPathCorridor.h>

#include <memory>

#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshData.h"

namespace Engine {

// Moves one point along a path on a navigation mesh: a Detour path corridor that keeps the path valid as the
// point moves, with steering of our own. The point heads for the next corner of the path at up to `Speed`,
// changes its velocity by at most `Acceleration` per second, and brakes so that it comes to rest where the
// remaining path length equals `StoppingDistance`. Nothing allocates after Place().
class PathFollower {
public:
    struct Motion {
        float Speed = 3.5f;
        float Acceleration = 8.0f;
        float StoppingDistance = 0.0f;
    };

    PathFollower() = default;
    PathFollower(const PathFollower&) = delete;
    PathFollower& operator=(const PathFollower&) = delete;

    // Stands the point on `ref` of `mesh` at `position` (a point of that polygon), without a path.
    void Place(std::shared_ptr<const NavMeshData> mesh, dtPolyRef ref, const glm::vec3& position);
    // Leaves the mesh (for instance when it is unloaded).
    void Detach();
    // True while the point stands on a mesh that is still loaded.
    bool IsPlaced() const;
    // The mesh it was placed on, for identity checks only; nullptr when not placed.
    const NavMeshData* MeshKey() const { return _meshKey; }

    // Plans a path to the point of the mesh nearest to `target` (within `searchExtents`); when `target`
    // cannot be reached the path ends at the reachable point nearest to it. Returns false, leaving the
    // current path, when the follower is not placed or no part of the mesh lies near `target`.
    bool SetDestination(const glm::vec3& target, const glm::vec3& searchExtents);
    void ClearPath();
    bool HasPath() const { return _hasPath; }

    glm::vec3 Position() const;
    glm::vec3 Velocity() const { return _velocity; }
    void SetVelocity(const glm::vec3& velocity) { _velocity = velocity; }
    // Length of the path from the current position to its end; 0 without a path.
    float RemainingDistance() const;

    // Advances by `dt` seconds.
    void Step(float dt, const Motion& motion);

private:
    float MeasureRemaining(const NavMeshData& mesh) const;

    std::weak_ptr<const NavMeshData> _mesh;
    const NavMeshData* _meshKey = nullptr;
    std::unique_ptr<dtPathCorridor> _corridor;
    glm::vec3 _velocity{0.0f};
    bool _hasPath = false;
    mutable bool _remainingKnown = false;
    mutable float _remaining = 0.0f;
};

}  // namespace Engine
