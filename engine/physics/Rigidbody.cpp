/*
 * Keeps a body's settings in its own fields and mirrors them into a BodyRecord, which the first
 * successful enable creates. Setters write the field and then the record if there is one, so a
 * value set before that enable is not lost: OnEnabled pushes every stored setting again. Velocity
 * is read from the record while the body is in the world and from _velocity otherwise, and
 * OnDisabled copies it back between the two.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Schema.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {

// NaN and infinity fail the first test, 0 and negative masses the second.
bool ValidMass(float mass) {
    return std::isfinite(mass) && mass > 0.0f;
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (_listed && _world != nullptr) {
        _world->RemoveBody(*this);
    }
}

void Rigidbody::Describe(Schema<Rigidbody>& schema) {
    schema.Field("Mass", &Rigidbody::_mass)
        .Field("UseGravity", &Rigidbody::_useGravity)
        .Field("IsKinematic", &Rigidbody::_isKinematic);
}

glm::vec3 Rigidbody::Velocity() const {
    return IsInWorld() ? _record->Velocity() : _velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    _velocity = velocity;
    if (IsInWorld()) {
        _record->SetVelocity(velocity);
    }
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
    if (IsInWorld()) {
        _record->AddForceAtPosition(force, position, mode);
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    _isKinematic = kinematic;
    if (_record) {
        _record->SetKinematic(kinematic);
    }
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    if (_record) {
        _record->SetUseGravity(useGravity);
    }
}

void Rigidbody::SetMass(float mass) {
    if (!ValidMass(mass)) {
        throw std::invalid_argument("Rigidbody Mass must be a finite value above 0, got " +
                                    std::to_string(mass));
    }
    _mass = mass;
    if (_record) {
        _record->SetMass(mass);
    }
}

bool Rigidbody::IsInWorld() const {
    return _record && _record->InWorld();
}

void Rigidbody::OnEnabled() {
    // The schema binds Mass straight to the field, past the check in SetMass, so a mass of 0 from
    // data is first caught here. A later SetMass(2) then only stores the value; the body enters
    // the world at its next enable.
    if (!ValidMass(_mass)) {
        GetRuntime().GetLog().Error("rigidbody on \"" + GetSceneObject().Name() +
                                    "\" takes no part in physics: Mass must be a finite value above 0, got " +
                                    std::to_string(_mass));
        return;
    }
    if (_world == nullptr) {
        _world = &PhysicsWorld::Of(GetRuntime());
    }
    if (!_record) {
        _record = std::make_unique<BodyRecord>(_world->Collisions(), this, &GetSceneObject());
    }
    _record->SetMass(_mass);
    _record->SetKinematic(_isKinematic);
    _record->SetUseGravity(_useGravity);
    _record->SetLayer(GetSceneObject().Layer());
    _lastPose = PhysicsWorld::PoseOf(GetTransform());
    _syncedStamp = 0;
    _record->SetPose(_lastPose);
    _record->SetEnabled(true);
    _record->SetVelocity(_velocity);
    for (const auto& component : GetSceneObject().Components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get())) {
            collider->AttachBody(this);
        }
    }
    // A body that is still listed must not be added a second time.
    if (!_listed) {
        _world->AddBody(*this);
    }
}

void Rigidbody::OnDisabled() {
    if (IsInWorld()) {
        // Read before the record is disabled, since Velocity() answers from _velocity once the
        // body is out of the world. A body disabled while falling at -5 resumes at -5.
        _velocity = _record->Velocity();
        _record->SetEnabled(false);
    }
    if (_listed && _world != nullptr) {
        _world->RemoveBody(*this);
    }
}

}  // namespace Engine
