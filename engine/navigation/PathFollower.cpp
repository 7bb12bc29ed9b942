/*
 * Walks a point along a Detour path corridor with its own acceleration and braking. Place puts the
 * corridor on a polygon, SetDestination fills it with a path, and each Step reads the next
 * corners, picks a velocity and moves the corridor, which holds the current position. The mesh is
 * referenced weakly, so it is locked before a search, and Step detaches when it is gone. Path
 * planning and length measurement borrow the mesh's shared work arrays, so their results have to
 * be used before the next search.
 */
#include "engine/navigation/PathFollower.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <glm/geometric.hpp>

namespace Engine {

namespace {

constexpr int MaxCorners = 8;
// With a stopping distance of 0.5 and 0.52 of path left, a step may cover 0.021 instead of 0.02.
constexpr float ArrivalMargin = 1e-3f;

glm::vec3 ToVec(const float* v) {
    return glm::vec3(v[0], v[1], v[2]);
}

}  // namespace

void PathFollower::Place(std::shared_ptr<const NavMeshData> mesh, dtPolyRef ref, const glm::vec3& position) {
    if (_corridor == nullptr) {
        _corridor = std::make_unique<dtPathCorridor>();
        if (!_corridor->init(NavMeshData::MaxPathPolygons)) {
            // A corridor that failed to initialise is dropped, so _corridor is non-null only when
            // usable and a later Place tries again.
            _corridor.reset();
            throw std::bad_alloc();
        }
    }
    _meshKey = mesh.get();
    _mesh = std::move(mesh);
    const float p[3] = {position.x, position.y, position.z};
    _corridor->reset(ref, p);
    _hasPath = false;
    _remainingKnown = false;
}

// The corridor stays allocated: Position still reports the last point, and the next Place reuses
// the buffers.
void PathFollower::Detach() {
    _mesh.reset();
    _meshKey = nullptr;
    _hasPath = false;
    _remainingKnown = false;
    _velocity = glm::vec3(0.0f);
}

bool PathFollower::IsPlaced() const {
    return _corridor != nullptr && !_mesh.expired();
}

glm::vec3 PathFollower::Position() const {
    return _corridor != nullptr ? ToVec(_corridor->getPos()) : glm::vec3(0.0f);
}

bool PathFollower::SetDestination(const glm::vec3& target, const glm::vec3& searchExtents) {
    const std::shared_ptr<const NavMeshData> mesh = _mesh.lock();
    if (mesh == nullptr || _corridor == nullptr) {
        return false;
    }
    dtPolyRef endRef = 0;
    glm::vec3 endPoint(0.0f);
    float offset = 0.0f;
    if (!mesh->FindNearest(target, searchExtents, endRef, endPoint, offset)) {
        return false;
    }
    dtNavMeshQuery& query = mesh->Query();
    NavMeshData::Scratch& work = mesh->Work();
    const float end[3] = {endPoint.x, endPoint.y, endPoint.z};
    int count = 0;
    const dtStatus status =
        query.findPath(_corridor->getFirstPoly(), endRef, _corridor->getPos(), end, &mesh->Filter(),
                       work.Path.data(), &count, NavMeshData::MaxPathPolygons);
    // A partial path counts as success here. Up to this point the old path is untouched.
    if (dtStatusFailed(status) || count == 0) {
        return false;
    }
    float pathEnd[3];
    dtVcopy(pathEnd, end);
    if (work.Path[static_cast<std::size_t>(count - 1)] != endRef) {
        // Partial path: it ends at the point of its last polygon nearest to the target.
        query.closestPointOnPoly(work.Path[static_cast<std::size_t>(count - 1)], end, pathEnd, nullptr);
    }
    _corridor->setCorridor(pathEnd, work.Path.data(), count);
    _hasPath = true;
    _remainingKnown = false;
    return true;
}

// The velocity is kept, so a moving point slows down over the next steps instead of stopping dead.
void PathFollower::ClearPath() {
    if (_corridor != nullptr && _hasPath) {
        const float* pos = _corridor->getPos();
        float p[3];
        // getPos points into the corridor that reset writes to, so a copy is passed.
        dtVcopy(p, pos);
        _corridor->reset(_corridor->getFirstPoly(), p);
    }
    _hasPath = false;
    _remainingKnown = false;
}

float PathFollower::RemainingDistance() const {
    if (!_hasPath) {
        return 0.0f;
    }
    // Measured on demand and cached; whatever moves the point or changes the path must clear
    // _remainingKnown.
    if (!_remainingKnown) {
        const std::shared_ptr<const NavMeshData> mesh = _mesh.lock();
        _remaining = mesh != nullptr ? MeasureRemaining(*mesh) : 0.0f;
        _remainingKnown = true;
    }
    return _remaining;
}

float PathFollower::MeasureRemaining(const NavMeshData& mesh) const {
    // Corners as the steering sees them: Detour drops a corner closer than a centimetre, so an agent that
    // close to the end of its path has nothing left to walk.
    NavMeshData::Scratch& work = mesh.Work();
    const int count =
        _corridor->findCorners(work.Points.data(), work.Flags.data(), work.Refs.data(),
                               NavMeshData::MaxStraightPathPoints, &mesh.Query(), &mesh.Filter());
    float length = 0.0f;
    const float* previous = _corridor->getPos();
    for (int i = 0; i < count; ++i) {
        const float* point = &work.Points[static_cast<std::size_t>(3 * i)];
        length += dtVdist(previous, point);
        previous = point;
    }
    if (count > 0 && (work.Flags[static_cast<std::size_t>(count - 1)] & DT_STRAIGHTPATH_END) == 0) {
        length += dtVdist(previous, _corridor->getTarget());
    }
    return length;
}

void PathFollower::Step(float dt, const Motion& motion) {
    // Negated so that a NaN dt is refused along with zero and negative ones.
    if (!(dt > 0.0f) || _corridor == nullptr) {
        return;
    }
    const std::shared_ptr<const NavMeshData> mesh = _mesh.lock();
    if (mesh == nullptr) {
        Detach();
        return;
    }
    dtNavMeshQuery& query = mesh->Query();
    const glm::vec3 position = ToVec(_corridor->getPos());
    const float acceleration = std::max(motion.Acceleration, 0.0f);
    const float speed = std::max(motion.Speed, 0.0f);

    glm::vec3 desired(0.0f);
    // How far the point may still travel this step along its path before it passes its stopping point.
    float limit = std::numeric_limits<float>::infinity();
    if (_hasPath) {
        float corners[3 * MaxCorners];
        unsigned char flags[MaxCorners];
        dtPolyRef refs[MaxCorners];
        const int count = _corridor->findCorners(corners, flags, refs, MaxCorners, &query, &mesh->Filter());
        float remaining = 0.0f;
        if (count > 0) {
            glm::vec3 previous = position;
            for (int i = 0; i < count; ++i) {
                const glm::vec3 corner = ToVec(&corners[3 * i]);
                remaining += glm::distance(previous, corner);
                previous = corner;
            }
            const bool throughEnd = (flags[count - 1] & DT_STRAIGHTPATH_END) != 0;
            // Distance needed to stop from full speed, v squared over 2a: 3.5 and 8 give about
            // 0.77. A longer visible stretch needs no full measurement, since Speed is then the
            // lower cap below anyway.
            const float braking = acceleration > 0.0f ? speed * speed / (2.0f * acceleration) : 0.0f;
            if (!throughEnd && remaining <= motion.StoppingDistance + braking) {
                // The visible corners end before the braking zone might begin: measure the whole path.
                remaining = MeasureRemaining(*mesh);
            }
        }
        const float toStop = remaining - motion.StoppingDistance;
        if (toStop > 0.0f && count > 0) {
            const glm::vec3 heading = ToVec(&corners[0]) - position;
            const float headingLength = glm::length(heading);
            if (headingLength > 0.0f) {
                // Highest speed that can still brake within toStop: with acceleration 8 and 0.25
                // left it is 2, below a Speed of 3.5.
                const float target = std::min(speed, std::sqrt(2.0f * acceleration * toStop));
                desired = heading * (target / headingLength);
            }
            // Aim a hair past the stopping point, never past the end, so that rounding in the move cannot
            // leave the point just short of it.
            limit = std::min(toStop + ArrivalMargin, remaining);
        } else {
            // Inside the stopping distance desired stays zero and the leftover velocity fades out,
            // but it may not carry the point past the end of the path.
            limit = remaining;
        }
    }

    const glm::vec3 change = desired - _velocity;
    const float changeLength = glm::length(change);
    const float maxChange = acceleration * dt;
    // Limits the size of the change but keeps its direction: at acceleration 8 and dt 0.1 the
    // velocity shifts by at most 0.8. Testing the length first also avoids dividing by zero.
    _velocity += changeLength > maxChange ? change * (maxChange / changeLength) : change;

    glm::vec3 displacement = _velocity * dt;
    const float travel = glm::length(displacement);
    bool arrived = false;
    if (travel > limit) {
        displacement *= limit / travel;
        arrived = true;
    }
    if (travel > 0.0f) {
        const glm::vec3 next = position + displacement;
        const float p[3] = {next.x, next.y, next.z};
        // The corridor keeps the point on the mesh, so the position reached can differ from p.
        _corridor->movePosition(p, &query, &mesh->Filter());
        _remainingKnown = false;
    }
    if (arrived) {
        // Clipping the move leaves the velocity as it was, which would push the point on in the
        // next step.
        _velocity = glm::vec3(0.0f);
    }
}

}  // namespace Engine
