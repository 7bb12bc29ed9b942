/*
 * Keeps one collider's Bullet shape and collision object in step with its geometry, pose, layer,
 * trigger flag, body and enabled state. Setters skip equal values, store the new one and mostly
 * hand over to Refresh, which takes the record out of play, rebuilds the shape if needed and puts
 * the record back, or lets its body decide how to carry it. Before a rebuild frees the old shape,
 * the own object is pointed at an empty one. An own object that leaves play stays parked in Bullet
 * until the record or its world is destroyed.
 */
#include "engine/physics/ColliderRecord.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/physics/BodyRecord.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionWorld.h"

namespace Engine {

namespace {

// Floor for half extents and radii, so that a dimension of zero still gives a shape with some
// size.
constexpr float SmallestDimension = 1.0e-4f;
constexpr float BoxMargin = 0.04f;

}  // namespace

ColliderRecord::ColliderRecord(CollisionWorld& world, Collider* owner, const void* group)
    : _world(&world), _owner(owner), _group(group) {
    // RebuildShape reads _scaled, so it is worked out first. The record starts disabled and enters
    // play through SetEnabled.
    _scaled = ScaleGeometry(_geometry, _pose.Scale);
    RebuildShape();
    world.Register(*this);
}

ColliderRecord::~ColliderRecord() {
    _enabled = false;
    if (_body != nullptr) {
        BodyRecord* body = _body;
        body->BeginChange();
        if (_world != nullptr) {
            RemoveStandalone();
        }
        // Cleared inside the bracket, so that the record already reads as out of the world when
        // the body settles its change.
        _placement = Placement::None;
        _inWorld = false;
        body->Detach(*this);
        _body = nullptr;
        body->EndChange();
    } else if (_world != nullptr) {
        RemoveStandalone();
    }
    // A null world means that it went first and already dropped the object. Otherwise Bullet may
    // still hold a raw pointer to it, even a parked one, which must go before the members are
    // freed.
    if (_world != nullptr) {
        if (_object) {
            _world->Drop(*_object);
        }
        _world->Unregister(*this);
    }
}

void ColliderRecord::SetGeometry(const ColliderGeometry& geometry) {
    // Checked before anything is stored, so a throw leaves the record as it was.
    ValidateGeometry(geometry);
    if (geometry == _geometry) {
        return;
    }
    _geometry = geometry;
    _scaled = ScaleGeometry(_geometry, _pose.Scale);
    Refresh(true);
}

void ColliderRecord::SetPose(const ObjectPose& pose) {
    if (pose == _pose) {
        return;
    }
    const bool scaleChanged = pose.Scale != _pose.Scale;
    _pose = pose;
    if (scaleChanged) {
        const ScaledGeometry scaled = ScaleGeometry(_geometry, _pose.Scale);
        // Another scale can still give equal scaled geometry; then the shape is kept and only the
        // transform moves.
        if (!(scaled == _scaled)) {
            _scaled = scaled;
            Refresh(true);
            return;
        }
    }
    if (_placement == Placement::Standalone) {
        UpdateStandaloneTransform();
    }
}

void ColliderRecord::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerCollisionMatrix::LayerCount) {
        throw std::out_of_range("collider layer " + std::to_string(layer) + " is outside 0..31");
    }
    if (layer == _layer) {
        return;
    }
    _layer = layer;
    // An own object is re-inserted so that the broadphase filters its pairs again; a carried record meets
    // others under its body's layer, which the body's owner keeps the same.
    if (_placement == Placement::Standalone) {
        Refresh(false, true);
    }
}

void ColliderRecord::SetTrigger(bool trigger) {
    if (trigger == _trigger) {
        return;
    }
    _trigger = trigger;
    // Collision flags, query layers and pairs all depend on the flag, so the record is inserted
    // again.
    Refresh(false, true);
}

void ColliderRecord::SetBody(BodyRecord* body) {
    if (body == _body) {
        return;
    }
    if (_body != nullptr) {
        BodyRecord* previous = _body;
        previous->BeginChange();
        if (_placement == Placement::Child) {
            _placement = Placement::None;
        }
        previous->Detach(*this);
        _body = nullptr;
        previous->EndChange();
    }
    _body = body;
    if (_body != nullptr) {
        _body->Attach(*this);
    }
    Refresh(false);
}

void ColliderRecord::SetEnabled(bool enabled) {
    if (enabled == _enabled) {
        return;
    }
    _enabled = enabled;
    Refresh(false);
}

glm::vec3 ColliderRecord::WorldCenter() const {
    return Engine::WorldCenter(_scaled, _pose);
}

Aabb ColliderRecord::WorldBounds() const {
    return Engine::WorldBounds(_scaled, _pose);
}

void ColliderRecord::Refresh(bool shapeChanged, bool reinsert) {
    if (_world == nullptr) {
        if (shapeChanged) {
            RebuildShape();
        }
        return;
    }
    const bool wanted = _enabled;
    const bool wasInWorld = _inWorld;
    if (_body != nullptr) {
        // The body decides what it carries; its shape must not hold this record's shape while it changes.
        _body->BeginChange();
        if (shapeChanged || reinsert || !wanted) {
            RemoveStandalone();
            if (_placement == Placement::Child) {
                _placement = Placement::None;
            }
        }
        if (shapeChanged) {
            RebuildShape();
        }
        _inWorld = wanted;
        // A new serial only on the way in: a rebuild or reinsert keeps the old one, so triggers
        // that go on touching do not count as new entries.
        if (_inWorld && !wasInWorld) {
            _serial = _world->NextSerial();
        }
        _body->EndChange();
        return;
    }
    if (shapeChanged || reinsert || !wanted) {
        RemoveStandalone();
    }
    if (shapeChanged) {
        RebuildShape();
    }
    _inWorld = wanted;
    if (_inWorld && !wasInWorld) {
        _serial = _world->NextSerial();
    }
    if (_inWorld && _placement != Placement::Standalone) {
        AddStandalone();
    }
}

void ColliderRecord::AddStandalone() {
    // Made on first use and kept afterwards; later calls bring the parked object back into play.
    if (!_object) {
        _object = std::make_unique<btCollisionObject>();
        _object->setUserPointer(this);
        _object->setUserIndex(CollisionWorld::RecordObjectKind);
    }
    _object->setCollisionShape(_shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (_trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    _object->setCollisionFlags(flags);
    _object->setWorldTransform(BulletMath::ShapeTransform(_scaled, _pose));
    // Bullet skips pairs of two inactive objects, so this one is kept active to go on meeting
    // bodies that sleep.
    _object->forceActivationState(DISABLE_DEACTIVATION);
    // Set before Admit, whose query layers and pair filter both depend on InPlay, which reads
    // this.
    _placement = Placement::Standalone;
    _world->Admit(*_object);
}

void ColliderRecord::RemoveStandalone() {
    if (_placement == Placement::Standalone) {
        _placement = Placement::None;
        _world->Park(*_object);
    }
}

void ColliderRecord::RebuildShape() {
    if (_object) {
        // A parked own object stays in Bullet, which reads its shape every step: never the one going away.
        _object->setCollisionShape(CollisionWorld::EmptyShape());
    }
    switch (_scaled.Shape) {
        case ColliderShape::Box: {
            const glm::vec3 half = glm::max(_scaled.HalfExtents, glm::vec3(SmallestDimension));
            auto box = std::make_unique<btBoxShape>(BulletMath::ToBullet(half));
            // Bullet takes the margin out of the half extents, so it must stay below the thinnest
            // one: a smallest half extent of 0.5 gives 0.04, one of 0.1 gives 0.025.
            box->setMargin(std::min(BoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
            _shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere:
            _shape = std::make_unique<btSphereShape>(std::max(_scaled.Radius, SmallestDimension));
            break;
        case ColliderShape::Capsule: {
            const float radius = std::max(_scaled.Radius, SmallestDimension);
            // Bullet's capsule height runs between the centres of the two caps and leaves the
            // radius out.
            const float segment = 2.0f * _scaled.HalfSegment;
            switch (_scaled.Direction) {
                case 0:
                    _shape = std::make_unique<btCapsuleShapeX>(radius, segment);
                    break;
                case 2:
                    _shape = std::make_unique<btCapsuleShapeZ>(radius, segment);
                    break;
                default:
                    _shape = std::make_unique<btCapsuleShape>(radius, segment);
                    break;
            }
            break;
        }
    }
    _shape->setUserPointer(this);
}

void ColliderRecord::UpdateStandaloneTransform() {
    _object->setWorldTransform(BulletMath::ShapeTransform(_scaled, _pose));
    _world->Bullet().updateSingleAabb(_object.get());
}

// Called by the dying world while Bullet still stands. The record stays in the world's list, which
// is being walked, and the null _world later keeps the destructor away from it.
void ColliderRecord::DetachFromWorld() {
    _placement = Placement::None;
    if (_object) {
        _world->Drop(*_object);
    }
    _inWorld = false;
    _world = nullptr;
}

}  // namespace Engine
