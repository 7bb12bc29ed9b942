/*
 * Mirrors a collider component into a ColliderRecord, which stands for it in the collision world.
 * Join creates the record on first use, copies the component's present state into it and lists the
 * collider with the PhysicsWorld; it runs on enabling and again after a geometry change. Leave
 * disables the record and unlists the collider but keeps the record for the next Join, until
 * OnDestroyed frees it.
 */
#include "engine/physics/Collider.h"

#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Schema.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

Collider::Collider() = default;

Collider::~Collider() {
    if (_listed && _world != nullptr) {
        _world->RemoveCollider(*this);
    }
}

void Collider::Describe(Schema<Collider>& schema) {
    schema.Field("IsTrigger", &Collider::_isTrigger).Field("Center", &Collider::_center);
}

void Collider::SetIsTrigger(bool trigger) {
    _isTrigger = trigger;
    if (_record) {
        _record->SetTrigger(trigger);
    }
}

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    GeometryChanged();
}

int Collider::Layer() const {
    return GetSceneObject().Layer();
}

Bounds Collider::GetBounds() const {
    const ObjectPose pose = PhysicsWorld::PoseOf(GetTransform());
    const Aabb box = WorldBounds(ScaleGeometry(Geometry(), pose.Scale), pose);
    return Bounds::FromMinMax(box.Min, box.Max);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return GetSceneObject().GetComponent<Rigidbody>();
}

bool Collider::IsInWorld() const {
    return _record && _record->InWorld();
}

void Collider::OnEnabled() {
    Join();
}

void Collider::OnDisabled() {
    Leave();
}

void Collider::OnDestroyed() {
    Leave();
    _record.reset();
}

void Collider::GeometryChanged() {
    // An inactive collider can skip this, since Join reads the geometry afresh when it is enabled.
    if (_record && IsActiveAndEnabled()) {
        Join();
    }
}

void Collider::Join() {
    if (_world == nullptr) {
        _world = &PhysicsWorld::Of(GetRuntime());
    }
    if (!_record) {
        _record = std::make_unique<ColliderRecord>(_world->Collisions(), this, &GetSceneObject());
    }
    _record->SetTrigger(_isTrigger);
    _record->SetLayer(Layer());
    _record->SetPose(PhysicsWorld::PoseOf(GetTransform()));
    _syncedStamp = 0;
    Rigidbody* body = AttachedRigidbody();
    _record->SetBody(body != nullptr ? body->Record() : nullptr);
    // Bad dimensions take the collider out but keep its record, so a later change to good values
    // brings it back through GeometryChanged.
    if (!ApplyGeometry()) {
        Leave();
        return;
    }
    // Comes last so that a new record is enabled with its trigger flag, layer, pose, body and
    // shape already set.
    _record->SetEnabled(true);
    if (!_listed) {
        _world->AddCollider(*this);
    }
}

void Collider::Leave() {
    if (_record) {
        _record->SetEnabled(false);
    }
    if (_listed && _world != nullptr) {
        _world->RemoveCollider(*this);
    }
}

bool Collider::ApplyGeometry() {
    try {
        _record->SetGeometry(Geometry());
        return true;
    } catch (const std::invalid_argument& error) {
        GetRuntime().GetLog().Error("collider on \"" + GetSceneObject().Name() +
                                    "\" takes no part in physics: " + error.what());
        return false;
    }
}

void Collider::AttachBody(Rigidbody* body) {
    // Without a record there is nothing to update, because Join looks the body up itself.
    if (_record) {
        _record->SetBody(body != nullptr ? body->Record() : nullptr);
    }
}

}  // namespace Engine
