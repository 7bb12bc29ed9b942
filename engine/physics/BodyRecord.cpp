/*
 * Keeps a Bullet rigid body in step with the settings and collider records of one object. A new
 * mass, kinematic state or enabled state runs BeginChange and then EndChange: the body leaves the
 * world, its shape is emptied, then shape, mass and flags are built afresh and Insert puts it back
 * if enabled. A new layer needs only Remove and Insert. Between those two the body is parked and
 * its placement lives in _held and _heldInterpolation, so code that reads or writes the pose asks
 * Parked() first.
 */
#include "engine/physics/BodyRecord.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/CollisionWorld.h"

namespace Engine {

BodyRecord::BodyRecord(CollisionWorld& world, Rigidbody* owner, const void* group)
    : _world(&world), _owner(owner), _group(group) {
    _compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, CollisionWorld::EmptyShape(),
                                                  btVector3(0, 0, 0));
    _body = std::make_unique<btRigidBody>(info);
    _body->setUserPointer(this);
    _body->setUserIndex(CollisionWorld::BodyObjectKind);
    _body->forceActivationState(DISABLE_DEACTIVATION);
    world.Register(*this);
}

BodyRecord::~BodyRecord() {
    // Leaves the records marked Child, which is how the loop below tells those that lost their
    // place from those already standing alone.
    BeginChange();
    if (_world != nullptr) {
        if (Parked()) {
            _body->setWorldTransform(_held);
        }
        _world->Drop(*_body);
        _world->Unregister(*this);
    }
    _enabled = false;
    // The records stay; they take part on their own from now on.
    const std::vector<ColliderRecord*> attached = std::move(_attached);
    _attached.clear();
    for (ColliderRecord* record : attached) {
        record->_body = nullptr;
        if (record->_placement == ColliderRecord::Placement::Child) {
            record->_placement = ColliderRecord::Placement::None;
        }
        if (record->_inWorld && record->_world != nullptr &&
            record->_placement == ColliderRecord::Placement::None) {
            record->AddStandalone();
        }
    }
}

void BodyRecord::SetEnabled(bool enabled) {
    if (enabled == _enabled) {
        return;
    }
    _enabled = enabled;
    Rebuild();
}

void BodyRecord::SetPose(const ObjectPose& pose) {
    _pose = pose;
    const btTransform transform = BulletMath::ObjectTransform(pose);
    if (Parked()) {
        // While parked, the body's own transform is not its pose; Insert copies these two over it.
        _held = transform;
        _heldInterpolation = transform;
        return;
    }
    _body->setWorldTransform(transform);
    _body->setInterpolationWorldTransform(transform);
    if (_inWorld) {
        _world->Bullet().updateSingleAabb(_body.get());
    }
}

ObjectPose BodyRecord::Pose() const {
    const btTransform& transform = Parked() ? _held : _body->getWorldTransform();
    ObjectPose pose;
    pose.Position = BulletMath::ToGlm(transform.getOrigin());
    pose.Rotation = BulletMath::ToGlm(transform.getRotation());
    pose.Scale = _pose.Scale;
    return pose;
}

void BodyRecord::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerCollisionMatrix::LayerCount) {
        throw std::out_of_range("rigidbody layer " + std::to_string(layer) + " is outside 0..31");
    }
    if (layer == _layer) {
        return;
    }
    _layer = layer;
    if (_inWorld) {
        Remove();
        Insert();
    }
}

void BodyRecord::SetMass(float mass) {
    // Zero is refused because Bullet takes mass 0 to mean an immovable body. A kinematic body has
    // mass 0 in Bullet, so a value set meanwhile takes effect once it turns dynamic.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        throw std::invalid_argument("rigidbody Mass must be a finite value above 0, got " +
                                    std::to_string(mass));
    }
    if (mass == _mass) {
        return;
    }
    _mass = mass;
    Rebuild();
}

void BodyRecord::SetKinematic(bool kinematic) {
    if (kinematic == _kinematic) {
        return;
    }
    if (kinematic) {
        // Linear velocity survives the switch both ways: a body moving at (3, 0, 0) reports that
        // while kinematic and resumes it when dynamic, unless SetVelocity changed it. Spin is not
        // kept.
        _kinematicVelocity = BulletMath::ToGlm(_body->getLinearVelocity());
        _body->setLinearVelocity(btVector3(0, 0, 0));
        _body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        _body->setLinearVelocity(BulletMath::ToBullet(_kinematicVelocity));
    }
    _kinematic = kinematic;
    Rebuild();
}

void BodyRecord::SetUseGravity(bool useGravity) {
    if (useGravity == _useGravity) {
        return;
    }
    _useGravity = useGravity;
    ApplyGravity();
}

void BodyRecord::SetVelocity(glm::vec3 velocity) {
    if (_kinematic) {
        _kinematicVelocity = velocity;
        return;
    }
    _body->setLinearVelocity(BulletMath::ToBullet(velocity));
    _body->activate(true);
}

glm::vec3 BodyRecord::Velocity() const {
    return _kinematic ? _kinematicVelocity : BulletMath::ToGlm(_body->getLinearVelocity());
}

bool BodyRecord::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    if (!_inWorld || _kinematic || _body->getInvMass() == 0.0f) {
        return false;
    }
    const btVector3 value = BulletMath::ToBullet(force);
    const btVector3 offset = BulletMath::ToBullet(position) - _body->getCenterOfMassPosition();
    const btScalar mass = 1.0f / _body->getInvMass();
    switch (mode) {
        case ForceMode::Force:
            _body->applyForce(value, offset);
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels Bullet's division by it: for mass 2, an acceleration
            // of 3 becomes a force of 6, which gives 3 again. VelocityChange does the same with an
            // impulse.
            _body->applyForce(value * mass, offset);
            break;
        case ForceMode::Impulse:
            _body->applyImpulse(value, offset);
            break;
        case ForceMode::VelocityChange:
            _body->applyImpulse(value * mass, offset);
            break;
    }
    _body->activate(true);
    return true;
}

ColliderRecord* BodyRecord::ChildAt(int index) const {
    const btCollisionShape* shape = _body->getCollisionShape();
    // When a lone record's shape sits on the body directly there is no child list, so the index is
    // ignored.
    if (shape != _compound.get()) {
        return CollisionWorld::RecordOfShape(shape);
    }
    if (index < 0 || index >= _compound->getNumChildShapes()) {
        return nullptr;
    }
    return CollisionWorld::RecordOfShape(_compound->getChildShape(index));
}

void BodyRecord::Attach(ColliderRecord& record) {
    _attached.push_back(&record);
}

void BodyRecord::Detach(ColliderRecord& record) {
    const auto found = std::find(_attached.begin(), _attached.end(), &record);
    if (found != _attached.end()) {
        _attached.erase(found);
    }
}

void BodyRecord::BeginChange() {
    if (_inWorld) {
        Remove();
    }
    while (_compound->getNumChildShapes() > 0) {
        _compound->removeChildShapeByIndex(_compound->getNumChildShapes() - 1);
    }
    _body->setCollisionShape(CollisionWorld::EmptyShape());
    _carriedCount = 0;
    _solidCount = 0;
}

void BodyRecord::EndChange() {
    const bool carrying = _enabled && _world != nullptr;
    // Solids are looked for first, because one solid changes the role of the triggers. With a box
    // and two triggers, only the box is carried and the triggers stand alone; with just the two
    // triggers, both are carried and IsTriggerBody() is true. Under a disabled body, records that
    // take part all stand alone.
    bool anySolid = false;
    for (const ColliderRecord* record : _attached) {
        anySolid = anySolid || (record->_inWorld && !record->_trigger);
    }
    ColliderRecord* single = nullptr;
    for (ColliderRecord* record : _attached) {
        if (!record->_inWorld) {
            continue;
        }
        const bool carried = carrying && (!record->_trigger || !anySolid);
        if (carried) {
            record->RemoveStandalone();
            record->_placement = ColliderRecord::Placement::Child;
            const btTransform local(btQuaternion::getIdentity(),
                                    BulletMath::ToBullet(record->_scaled.Offset));
            _compound->addChildShape(local, record->_shape.get());
            single = record;
            ++_carriedCount;
            _solidCount += record->_trigger ? 0 : 1;
        } else if (record->_placement != ColliderRecord::Placement::Standalone) {
            record->_placement = ColliderRecord::Placement::None;
            record->AddStandalone();
        }
    }
    // A single centred shape needs no compound. The offset must be zero because a bare shape sits
    // at the body's origin, so an offset of (0, 1, 0) would be lost.
    if (_carriedCount == 1 && single->_scaled.Offset == glm::vec3(0.0f)) {
        _body->setCollisionShape(single->_shape.get());
    } else if (_carriedCount > 0) {
        // addChildShape only grows the compound's box, so it is recomputed to shed the extent of
        // children removed earlier.
        _compound->recalculateLocalAabb();
        _body->setCollisionShape(_compound.get());
    }

    btVector3 inertia(0, 0, 0);
    // The flags are read before setMassProps and written after it. For mass 0 Bullet adds its
    // static flag there, and writing the earlier value takes it off again, so the body stays
    // kinematic rather than static.
    int flags = _body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (IsTriggerBody()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (_kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        _body->setMassProps(0, inertia);
    } else {
        // Without solids the inertia stays zero, which Bullet treats as no response to torque.
        if (_solidCount > 0) {
            _body->getCollisionShape()->calculateLocalInertia(_mass, inertia);
        }
        _body->setMassProps(_mass, inertia);
    }
    _body->setCollisionFlags(flags);
    _body->updateInertiaTensor();
    if (carrying) {
        Insert();
    }
}

bool BodyRecord::Parked() const {
    // A body that was never admitted has no broadphase handle, so it is not parked and its own
    // transform holds the pose.
    return !_inWorld && _body->getBroadphaseHandle() != nullptr;
}

void BodyRecord::Insert() {
    // Must come before _inWorld is set, because Parked() is false from then on.
    if (Parked()) {
        _body->setWorldTransform(_held);
        _body->setInterpolationWorldTransform(_heldInterpolation);
    }
    _inWorld = true;
    _world->Admit(*_body);
    // Bullet stores gravity as a force computed from the mass, so setting it again after each
    // insertion also covers a changed mass.
    ApplyGravity();
}

void BodyRecord::Remove() {
    _held = _body->getWorldTransform();
    _heldInterpolation = _body->getInterpolationWorldTransform();
    _inWorld = false;
    _world->Park(*_body);
}

void BodyRecord::ApplyGravity() {
    int flags = _body->getFlags();
    if (!_kinematic && _useGravity) {
        _body->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        _body->setGravity(btVector3(0, CollisionWorld::GravityY, 0));
    } else {
        // Without this flag, adding the body to a Bullet world would give it the world's gravity
        // again.
        _body->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        _body->setGravity(btVector3(0, 0, 0));
    }
}

void BodyRecord::DetachFromWorld() {
    if (Parked()) {
        _body->setWorldTransform(_held);
        _body->setInterpolationWorldTransform(_heldInterpolation);
    }
    _inWorld = false;
    _world->Drop(*_body);
    // With no world, EndChange stops carrying records and the destructor skips Drop and
    // Unregister.
    _world = nullptr;
}

}  // namespace Engine
