/*
 * Switches a rigged object between animation and physics and restores its starting pose. Setup
 * fills the body and collider lists, OnCreated records the pose and applies the initial state, and
 * later switches all go through SetIsRagdollActive. References that no longer resolve are skipped
 * throughout.
 */
#include "game/foundation/physics/Ragdoll.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Runtime.h"

namespace Kelvadon::Utils::Physic {

void Ragdoll::Describe(Engine::Schema<Ragdoll>& schema) {
    schema.Field("_enableOnAwake", &Ragdoll::_enableOnAwake)
        .Field("_isOverrideMass", &Ragdoll::_isOverrideMass)
        .Field("_mass", &Ragdoll::_mass)
        .Field("_centerBody", &Ragdoll::_centerBody)
        .Field("_rbs", &Ragdoll::_rbs)
        .Field("_colliders", &Ragdoll::_colliders)
        .Field("_events", &Ragdoll::_events);
}

void Ragdoll::OnCreated() {
    // Recorded before the switch, so that neither the simulation nor an event listener can have
    // moved a bone yet.
    RecordPose(GetTransform());
    SetIsRagdollActive(_enableOnAwake);
}

// Appends the bone, then recurses into its children, so parents precede children in the list. It
// never clears the list, so a second run from the root would duplicate the entries.
void Ragdoll::RecordPose(Engine::Transform& bone) {
    _bonesInfo.push_back(
        BonesInfo{Engine::Ref<Engine::Transform>(bone), bone.LocalPosition(), bone.LocalRotation()});
    Engine::SceneObject& object = bone.GetSceneObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        RecordPose(object.Child(i).GetTransform());
    }
}

void Ragdoll::SetIsRagdollActive(bool active) {
    // A _mass of 70 over 14 bodies gives each 5; an empty list gives 0 instead of dividing by
    // zero.
    const float share = _rbs.empty() ? 0.0f : _mass / static_cast<float>(_rbs.size());
    const bool overrideMass = _isOverrideMass && !_rbs.empty();
    // A zero, negative, NaN or infinite share is logged and not applied, but the switch itself
    // still goes ahead.
    if (overrideMass && !(share > 0.0f && std::isfinite(share))) {
        GetRuntime().GetLog().Error(fmt::format(
            "Ragdoll on '{}': _mass {} cannot be shared over {} bodies; the bodies keep their masses",
            GetSceneObject().Name(), _mass, _rbs.size()));
    }
    const bool applyMass = overrideMass && share > 0.0f && std::isfinite(share);
    for (const Engine::Ref<Engine::Rigidbody>& body : _rbs) {
        if (!body) {
            continue;
        }
        body->SetIsKinematic(!active);
        if (applyMass) {
            body->SetMass(share);
        }
    }
    for (const Engine::Ref<Engine::Collider>& collider : _colliders) {
        if (collider) {
            collider->SetEnabled(active);
        }
    }
    // Raised last, so listeners find the bodies and colliders already switched. There is no check
    // for a change of state: repeating a switch raises its event again.
    if (active) {
        _events.OnEnableRagdoll.Invoke();
    } else {
        _events.OnDisableRagdoll.Invoke();
    }
}

void Ragdoll::Reload() {
    // Makes the bodies kinematic first, so the simulation does not drive the bones away from the
    // restored pose. This raises OnDisableRagdoll before any bone is put back.
    SetIsRagdollActive(false);
    for (const BonesInfo& info : _bonesInfo) {
        if (Engine::Transform* bone = info.Bone.Get()) {
            bone->SetLocalPosition(info.StartLocalPosition);
            bone->SetLocalRotation(info.StartLocalRotation);
        }
    }
}

void Ragdoll::AddForce(const glm::vec3& position, const glm::vec3& force, ForceMode mode) {
    for (const Engine::Ref<Engine::Rigidbody>& rigidbody : _rbs) {
        if (rigidbody) {
            rigidbody->AddForceAtPosition(force, position, mode);
        }
    }
}

void Ragdoll::Setup() {
    Engine::SceneObject& object = GetSceneObject();
    // Both lists are emptied before refilling, so running the command again leaves no duplicates,
    // and entries added by hand are lost.
    _rbs.clear();
    for (Engine::Rigidbody* body : object.GetComponentsInChildren<Engine::Rigidbody>()) {
        _rbs.emplace_back(body);
    }
    _colliders.clear();
    for (Engine::Collider* collider : object.GetComponentsInChildren<Engine::Collider>()) {
        _colliders.emplace_back(collider);
    }
}

}  // namespace Kelvadon::Utils::Physic
