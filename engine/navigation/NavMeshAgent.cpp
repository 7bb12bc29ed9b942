/*
 * Keeps a PathFollower and the object's transform in step: the follower holds the mesh, path and
 * velocity, and each step's position is written back to the transform. SetDestination and Move
 * first drop a mesh the world no longer contains, then use TryPlace to bind the follower to one
 * near the object. `_placedAt` remembers the position last written here, which is how Move tells
 * an outside change from its own.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Schema.h"
#include "engine/navigation/NavMeshWorld.h"

namespace Engine {

namespace {

// The isfinite test is needed beside the comparison: NaN < 0 is false, and so is infinity < 0.
float Checked(float value, const char* field) {
    if (!std::isfinite(value) || value < 0.0f) {
        throw std::invalid_argument(std::string("NavMeshAgent.") + field +
                                    " must be a finite value >= 0, got " + std::to_string(value));
    }
    return value;
}

// Farther than this from where the agent last put it, the object counts as moved from outside.
constexpr float MovedTolerance = 1e-3f;

}  // namespace

void NavMeshAgent::SetSpeed(float speed) {
    _speed = Checked(speed, "Speed");
}
void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
    _angularSpeed = Checked(degreesPerSecond, "AngularSpeed");
}
void NavMeshAgent::SetAcceleration(float acceleration) {
    _acceleration = Checked(acceleration, "Acceleration");
}
void NavMeshAgent::SetStoppingDistance(float distance) {
    _stoppingDistance = Checked(distance, "StoppingDistance");
}

void NavMeshAgent::Describe(Schema<NavMeshAgent>& schema) {
    schema.Field("Speed", &NavMeshAgent::_speed)
        .Field("AngularSpeed", &NavMeshAgent::_angularSpeed)
        .Field("Acceleration", &NavMeshAgent::_acceleration)
        .Field("StoppingDistance", &NavMeshAgent::_stoppingDistance);
}

// Describe binds the fields directly, so values read from data bypass the setters. The same range
// is enforced here, with 0 as the replacement instead of an exception.
void NavMeshAgent::OnCreated() {
    const struct {
        const char* Name;
        float* Value;
    } fields[] = {{"Speed", &_speed},
                  {"AngularSpeed", &_angularSpeed},
                  {"Acceleration", &_acceleration},
                  {"StoppingDistance", &_stoppingDistance}};
    for (const auto& field : fields) {
        if (!(std::isfinite(*field.Value) && *field.Value >= 0.0f)) {
            GetRuntime().GetLog().Error("NavMeshAgent on '" + GetSceneObject().Name() + "': " + field.Name +
                                        " must be a finite value >= 0, got " + std::to_string(*field.Value) +
                                        "; using 0");
            *field.Value = 0.0f;
        }
    }
}

void NavMeshAgent::OnEnabled() {
    NavMeshWorld::Of(GetRuntime()).AddAgent(*this);
    TryPlace();
}

void NavMeshAgent::OnDisabled() {
    // The world may be absent, and then there is no list to leave; the follower is detached either
    // way, so enabling again has to place it anew.
    if (NavMeshWorld* world = GetRuntime().Services().Find<NavMeshWorld>()) {
        world->RemoveAgent(*this);
    }
    _follower.Detach();
}

bool NavMeshAgent::TryPlace() {
    NavMeshWorld& world = NavMeshWorld::Of(GetRuntime());
    const glm::vec3 position = GetTransform().Position();
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.0f);
    const std::shared_ptr<const NavMeshData>* mesh =
        world.FindNearest(position, NavMeshWorld::SearchExtents, ref, nearest);
    if (mesh == nullptr) {
        // Logged once per spell off the mesh, since Move retries each frame; a successful
        // placement rearms the message. A world with no meshes at all is not reported.
        if (!world.Meshes().empty() && !_reportedOffMesh) {
            _reportedOffMesh = true;
            GetRuntime().GetLog().Error("NavMeshAgent on '" + GetSceneObject().Name() +
                                        "': no navigation mesh near (" + std::to_string(position.x) + ", " +
                                        std::to_string(position.y) + ", " + std::to_string(position.z) + ")");
        }
        return false;
    }
    _reportedOffMesh = false;
    _follower.Place(*mesh, ref, nearest);
    GetTransform().SetPosition(nearest);
    // Matches the snapped position, so the next Move does not take this snap for a move from
    // outside.
    _placedAt = nearest;
    return true;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    ++_destinationRequests;
    DropUnloadedMesh(NavMeshWorld::Of(GetRuntime()));
    if (!_follower.IsPlaced() && !TryPlace()) {
        return false;
    }
    if (!_follower.SetDestination(target, NavMeshWorld::SearchExtents)) {
        return false;
    }
    // Stored only once planning succeeded, so after a refused target a replan in Move still heads
    // for the earlier one.
    _destination = target;
    return true;
}

bool NavMeshAgent::IsOnNavMesh() const {
    const NavMeshWorld* world = GetRuntime().Services().Find<NavMeshWorld>();
    return _follower.IsPlaced() && world != nullptr && world->Contains(_follower.MeshKey());
}

void NavMeshAgent::DropUnloadedMesh(const NavMeshWorld& world) {
    if (_follower.IsPlaced() && !world.Contains(_follower.MeshKey())) {
        _follower.Detach();
    }
}

void NavMeshAgent::Move(const NavMeshWorld& world, float dt) {
    DropUnloadedMesh(world);
    if (!_follower.IsPlaced()) {
        if (!TryPlace()) {
            return;
        }
    } else if (glm::distance(GetTransform().Position(), _placedAt) > MovedTolerance) {
        // Read before TryPlace rebinds the follower, so the agent keeps its velocity and replans
        // only if it had a path.
        const bool hadPath = _follower.HasPath();
        const glm::vec3 velocity = _follower.Velocity();
        if (!TryPlace()) {
            return;
        }
        _follower.SetVelocity(velocity);
        if (hadPath) {
            _follower.SetDestination(_destination, NavMeshWorld::SearchExtents);
        }
    }
    _follower.Step(dt, PathFollower::Motion{_speed, _acceleration, _stoppingDistance});
    _placedAt = _follower.Position();
    GetTransform().SetPosition(_placedAt);
    Rotate(dt);
}

void NavMeshAgent::Rotate(float dt) {
    const glm::vec3 velocity = _follower.Velocity();
    // Height is dropped so that walking up a slope does not tilt the object. The squared length
    // limit of 1e-6 means that below 0.001 units per second the facing is kept, as the direction
    // would be mostly noise.
    const glm::vec3 heading(velocity.x, 0.0f, velocity.z);
    if (_angularSpeed <= 0.0f || glm::dot(heading, heading) < 1e-6f) {
        return;
    }
    Transform& transform = GetTransform();
    const glm::quat current = transform.Rotation();
    glm::quat wanted = LookRotation(heading, kVectorUp);
    float cosHalf = glm::dot(current, wanted);
    // A quaternion and its negation are the same rotation. A negative dot product means the long
    // way round, so flipping the sign makes slerp take the shorter turn.
    if (cosHalf < 0.0f) {
        wanted = -wanted;
        cosHalf = -cosHalf;
    }
    // The dot product of unit quaternions is the cosine of half the angle between them, hence the
    // doubling. Rounding can push it just above 1, where acos would give NaN.
    const float angle = glm::degrees(2.0f * std::acos(std::min(cosHalf, 1.0f)));
    const float maxTurn = _angularSpeed * dt;
    // At 120 degrees per second and a dt of 1/60 the limit is 2 degrees, so a 90 degree turn
    // advances by 2/90 of the way. An angle of 0 takes the first branch and never reaches the
    // division.
    transform.SetRotation(angle <= maxTurn ? wanted : glm::slerp(current, wanted, maxTurn / angle));
}

}  // namespace Engine
