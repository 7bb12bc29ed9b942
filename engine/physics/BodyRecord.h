#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <LinearMath/btTransform.h>

#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/ForceMode.h"

class btCompoundShape;
class btRigidBody;

namespace Engine {

class ColliderRecord;
class CollisionWorld;
class Rigidbody;

// One rigid body in a CollisionWorld: a Bullet rigid body whose compound shape holds the solid collider
// records of the carrying object. A dynamic body is moved by the simulation (velocity, gravity when switched
// on, contacts with solid colliders); a kinematic body is placed by SetPose only. Trigger records on the same
// object keep their own collision objects and follow the object's pose.
class BodyRecord {
public:
    BodyRecord(CollisionWorld& world, Rigidbody* owner, const void* group);
    ~BodyRecord();
    BodyRecord(const BodyRecord&) = delete;
    BodyRecord& operator=(const BodyRecord&) = delete;

    Rigidbody* Owner() const { return _owner; }
    const void* Group() const { return _group; }
    CollisionWorld* World() const { return _world; }

    void SetEnabled(bool enabled);
    bool Enabled() const { return _enabled; }
    bool InWorld() const { return _inWorld; }

    // Places the body (a teleport for a dynamic body; its velocity is kept).
    void SetPose(const ObjectPose& pose);
    // The pose after the last step: the simulated one for a dynamic body.
    ObjectPose Pose() const;

    void SetLayer(int layer);
    int Layer() const { return _layer; }

    // Throws std::invalid_argument unless mass is finite and above 0.
    void SetMass(float mass);
    float Mass() const { return _mass; }

    void SetKinematic(bool kinematic);
    bool IsKinematic() const { return _kinematic; }

    void SetUseGravity(bool useGravity);
    bool UseGravity() const { return _useGravity; }

    // A dynamic body's simulated velocity; a kinematic body keeps the value it was given and is not moved by
    // it.
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 Velocity() const;

    // Pushes a dynamic body in the world at a world point; a kinematic body or one outside the world is not
    // moved. Returns whether the body was pushed.
    bool AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode);

    // Records carried by the body, and how many of them are solid.
    int CarriedCount() const { return _carriedCount; }
    int SolidCount() const { return _solidCount; }
    // Carries only triggers: meets everything as a trigger and pushes nothing.
    bool IsTriggerBody() const { return _carriedCount > 0 && _solidCount == 0; }
    // The carried record at a child index of the Bullet shape (-1 or any index for a single record), or null.
    ColliderRecord* ChildAt(int index) const;
    // Every record on the body's object, whether it takes part or not.
    const std::vector<ColliderRecord*>& Attached() const { return _attached; }

private:
    friend class ColliderRecord;
    friend class CollisionWorld;

    void Attach(ColliderRecord& record);
    void Detach(ColliderRecord& record);
    // Changes to what the body carries happen between these two: the first takes the body out of Bullet and
    // empties its compound, the second decides who is carried, rebuilds the shape and puts the body back.
    void BeginChange();
    void EndChange();
    void Rebuild() {
        BeginChange();
        EndChange();
    }
    void Insert();
    void Remove();
    // In Bullet but parked: its placement waits in _held* until it is admitted again.
    bool Parked() const;
    void ApplyGravity();
    void DetachFromWorld();

    CollisionWorld* _world;
    Rigidbody* _owner;
    const void* _group;
    ObjectPose _pose;
    int _layer = 0;
    float _mass = 1.0f;
    bool _kinematic = false;
    bool _useGravity = true;
    bool _enabled = false;
    bool _inWorld = false;
    glm::vec3 _kinematicVelocity{0.0f};
    std::size_t _worldIndex = 0;
    int _carriedCount = 0;
    int _solidCount = 0;
    std::vector<ColliderRecord*> _attached;  // every record on this body's object
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btRigidBody> _body;
    btTransform _held = btTransform::getIdentity();
    btTransform _heldInterpolation = btTransform::getIdentity();
};

}  // namespace Engine
