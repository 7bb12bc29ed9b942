#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/physics/ColliderGeometry.h"

class btCollisionObject;
class btCollisionShape;

namespace Engine {

class BodyRecord;
class Collider;
class CollisionWorld;

// One collider's presence in a CollisionWorld: its geometry, placement, layer and trigger flag, and the
// Bullet shape and object that carry them. A record that is not on a body, or that is a trigger, has a
// collision object of its own; a solid record on a body is a child shape of the body's compound and moves
// with the body. The record leaves the world when it is destroyed; it outlives its world safely (it then
// takes no part).
class ColliderRecord {
public:
    // owner: the component this record stands for (may be null for records used without components);
    // group: the identity of the object that carries it; records and bodies of one group never meet each
    // other.
    ColliderRecord(CollisionWorld& world, Collider* owner, const void* group);
    ~ColliderRecord();
    ColliderRecord(const ColliderRecord&) = delete;
    ColliderRecord& operator=(const ColliderRecord&) = delete;

    Collider* Owner() const { return _owner; }
    const void* Group() const { return _group; }
    CollisionWorld* World() const { return _world; }

    // Throws std::invalid_argument (see ValidateGeometry).
    void SetGeometry(const ColliderGeometry& geometry);
    const ColliderGeometry& Geometry() const { return _geometry; }
    const ScaledGeometry& Scaled() const { return _scaled; }

    // The world pose of the carrying object.
    void SetPose(const ObjectPose& pose);
    const ObjectPose& Pose() const { return _pose; }

    // Layer 0..31; throws std::out_of_range otherwise.
    void SetLayer(int layer);
    int Layer() const { return _layer; }

    void SetTrigger(bool trigger);
    bool IsTrigger() const { return _trigger; }

    // The body on the carrying object, or null. Set before enabling for the cheapest set-up.
    void SetBody(BodyRecord* body);
    BodyRecord* Body() const { return _body; }

    void SetEnabled(bool enabled);
    bool Enabled() const { return _enabled; }

    // Taking part in the world: enabled, and the world still alive.
    bool InWorld() const { return _inWorld; }

    // A new value every time the record enters the world; trigger bookkeeping keys pairs on it, so a collider
    // that leaves and enters again counts as a new entry.
    std::uint64_t Serial() const { return _serial; }

    glm::vec3 WorldCenter() const;
    Aabb WorldBounds() const;

    const btCollisionShape* BulletShape() const { return _shape.get(); }

private:
    friend class BodyRecord;
    friend class CollisionWorld;

    enum class Placement : std::uint8_t { None, Standalone, Child };

    // Brings Bullet in line with the record's state; shapeChanged rebuilds the shape, reinsert re-adds an own
    // object (so that the broadphase filters its pairs again).
    void Refresh(bool shapeChanged, bool reinsert = false);
    void AddStandalone();
    void RemoveStandalone();
    void RebuildShape();
    void UpdateStandaloneTransform();
    void DetachFromWorld();

    CollisionWorld* _world;
    Collider* _owner;
    const void* _group;
    ColliderGeometry _geometry;
    ScaledGeometry _scaled;
    ObjectPose _pose;
    int _layer = 0;
    bool _trigger = false;
    bool _enabled = false;
    bool _inWorld = false;
    Placement _placement = Placement::None;
    BodyRecord* _body = nullptr;
    std::uint64_t _serial = 0;
    std::size_t _worldIndex = 0;
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;
};

}  // namespace Engine
