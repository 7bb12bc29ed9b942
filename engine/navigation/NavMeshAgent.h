#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/navigation/PathFollower.h"

namespace Engine {

class NavMeshWorld;
template <class T>
class Schema;

// Walks its object along paths on the navigation mesh. While enabled, the runtime's NavMeshWorld moves it
// once per frame (Tick phase, after OnUpdate): it stands the object on the nearest mesh within
// NavMeshWorld::SearchExtents, heads for its destination at up to Speed, changing its velocity by at most
// Acceleration per second, brakes to rest where the remaining path length equals StoppingDistance, and turns
// the object toward its horizontal velocity at up to AngularSpeed degrees per second. Moving the object's
// transform from outside puts the agent where the object now is, and it replans to its destination from
// there. Disabling the agent drops its path; so does disabling or destroying the surface it walks on, after
// which it stands on the next loaded mesh near it, if any.
class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent() = default;

    // Setters throw std::invalid_argument for negative or non-finite values.
    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    float AngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond);
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float acceleration);
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance);

    // The point last given to SetDestination.
    glm::vec3 Destination() const { return _destination; }
    // Plans a path at once, so RemainingDistance() is up to date on return. Returns false, keeping the
    // current path, when the agent is not on a mesh or no mesh lies near `target`.
    bool SetDestination(const glm::vec3& target);
    // How many times SetDestination was called, planned or not (for benchmarks that replay the work).
    std::uint64_t DestinationRequests() const { return _destinationRequests; }
    // Length of the path still ahead; 0 without a path.
    float RemainingDistance() const { return _follower.RemainingDistance(); }
    glm::vec3 Velocity() const { return _follower.Velocity(); }
    // The agent goes on from this velocity; zero stops it at once.
    void SetVelocity(const glm::vec3& velocity) { _follower.SetVelocity(velocity); }
    // Whether it stands on a mesh that is loaded (its surface enabled).
    bool IsOnNavMesh() const;

    // Designer fields: "Speed", "AngularSpeed", "Acceleration", "StoppingDistance". A negative value read
    // from data is logged as an error naming the object and the field when the object is created, and
    // replaced by 0.
    static void Describe(Schema<NavMeshAgent>& schema);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class NavMeshWorld;
    // One frame of movement (called by the world).
    void Move(const NavMeshWorld& world, float dt);
    bool TryPlace();
    // Leaves a mesh whose surface has been disabled or destroyed.
    void DropUnloadedMesh(const NavMeshWorld& world);
    void Rotate(float dt);

    float _speed = 3.5f;
    float _angularSpeed = 120.0f;
    float _acceleration = 8.0f;
    float _stoppingDistance = 0.0f;
    glm::vec3 _destination{0.0f};
    glm::vec3 _placedAt{0.0f};
    bool _reportedOffMesh = false;
    std::uint64_t _destinationRequests = 0;
    PathFollower _follower;
};

}  // namespace Engine
