#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/physics/ColliderGeometry.h"

namespace Engine {

template <class T>
class Schema;
class ColliderRecord;
class PhysicsWorld;
class Rigidbody;

// The base of the shapes that take part in the runtime's physics world (BoxCollider, SphereCollider,
// CapsuleCollider, CharacterController). A collider follows its object's transform, scale included, and takes
// its layer from its object; it takes part while it is active and enabled.
//
// Without a Rigidbody on its object a collider is static: it stays where its transform puts it (the physics
// step picks up moves). A solid collider on the object of a Rigidbody is part of that body. A trigger
// collider never pushes anything: it reports entries (see PhysicsWorld) and, on a body's object, moves with
// the body.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);

    // The shape's centre in the object's local space.
    glm::vec3 Center() const { return _center; }
    void SetCenter(const glm::vec3& center);

    // The layer of the collider's object.
    int Layer() const;

    // The world-space box around the shape as its transform stands now (also while the collider is disabled).
    Bounds GetBounds() const;

    // The Rigidbody on the collider's own object, or null.
    Rigidbody* AttachedRigidbody() const;

    // The shape in local space.
    virtual ColliderGeometry Geometry() const = 0;

    // Whether the collider takes part in its runtime's physics world now.
    bool IsInWorld() const;

    static void Describe(Schema<Collider>& schema);

protected:
    Collider();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // Shapes call this after a change of their dimensions.
    void GeometryChanged();

    ColliderRecord* Record() const { return _record.get(); }
    PhysicsWorld* World() const { return _world; }

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    void Join();
    void Leave();
    // Hands the shape to the record; on bad values logs an error naming the object and returns false.
    bool ApplyGeometry();
    void AttachBody(Rigidbody* body);

    bool _isTrigger = false;
    glm::vec3 _center{0.0f};

    PhysicsWorld* _world = nullptr;
    std::unique_ptr<ColliderRecord> _record;
    std::size_t _worldIndex = 0;
    // The world stamp of the transform when SyncTransforms last placed the record (0: place it next time).
    std::uint64_t _syncedStamp = 0;
    bool _listed = false;
};

}  // namespace Engine
