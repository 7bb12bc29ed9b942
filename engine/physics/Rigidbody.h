#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/ForceMode.h"

namespace Engine {

template <class T>
class Schema;
class BodyRecord;
class PhysicsWorld;

// Makes its object a rigid body of the runtime's physics world while active and enabled. A dynamic body
// (not kinematic) is moved by the simulation: by its velocity, by gravity when UseGravity is on, and pushed
// by the solid colliders it meets; the fixed step writes its pose to the transform. A kinematic body stays
// where its transform puts it and its velocity moves nothing. The solid colliders of the same object form the
// body's shape; its trigger colliders move with it and never push anything, so a body whose colliders are all
// triggers (a bullet) flies through everything and reports each entry.
class Rigidbody : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);

    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);

    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);

    float Mass() const { return _mass; }
    // Throws std::invalid_argument unless the mass is finite and above 0.
    void SetMass(float mass);

    bool IsInWorld() const;

    // Pushes the body at a world point with the given mode; a kinematic body, or one that is not in the world
    // (inactive or disabled), is not moved.
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                            ForceMode mode = ForceMode::Force);

    static void Describe(Schema<Rigidbody>& schema);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class Collider;
    friend class PhysicsWorld;

    BodyRecord* Record() const { return _record.get(); }

    float _mass = 1.0f;
    bool _useGravity = true;
    bool _isKinematic = false;
    glm::vec3 _velocity{0.0f};

    PhysicsWorld* _world = nullptr;
    std::unique_ptr<BodyRecord> _record;
    ObjectPose _lastPose;  // the transform's pose when the body was last placed or written back
    std::size_t _worldIndex = 0;
    // The world stamp of the transform when SyncTransforms last compared it with _lastPose (0: compare next
    // time).
    std::uint64_t _syncedStamp = 0;
    bool _listed = false;
};

}  // namespace Engine
