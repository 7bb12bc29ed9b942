#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/DesignerEvent.h"
#include "engine/data/EnumSchema.h"
#include "engine/data/Schema.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"

namespace Kelvadon::Utils::Physic {

// How AddForce acts on a body: a force or an acceleration over the next physics step, an impulse or a
// change of velocity at once. Acceleration and VelocityChange ignore the body's mass.
// The physics engine's force modes.
using ForceMode = Engine::ForceMode;

// One bone of the pose recorded when the ragdoll is created.
struct BonesInfo {
    Engine::Ref<Engine::Transform> Bone;
    glm::vec3 StartLocalPosition{0.0f};
    glm::quat StartLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Switches a rigged object between animated (kinematic bodies, colliders off) and physical (simulated bodies,
// colliders on). The bodies and colliders are listed by the Setup command; the pose of the whole hierarchy
// is recorded when the component is created, and Reload returns to it.
class Ragdoll : public Engine::Behaviour {
public:
    struct Events {
        Engine::DesignerEvent OnEnableRagdoll;
        Engine::DesignerEvent OnDisableRagdoll;

        static void Describe(Engine::Schema<Events>& schema) {
            schema.Field("OnEnableRagdoll", &Events::OnEnableRagdoll)
                .Field("OnDisableRagdoll", &Events::OnDisableRagdoll);
        }
    };

    Ragdoll() = default;

    Engine::Rigidbody* CenterBody() const { return _centerBody.Get(); }

    // On: every listed body simulated and every listed collider enabled, then OnEnableRagdoll; off: bodies
    // kinematic, colliders disabled, then OnDisableRagdoll. With _isOverrideMass each body gets the mass
    // _mass / (number of bodies) on every switch.
    void SetIsRagdollActive(bool active);

    // Switches off, then puts every recorded bone back to its recorded local position and rotation.
    void Reload();

    // Adds `force` at the world point `position` to every listed body that is in the physics world.
    void AddForce(const glm::vec3& position, const glm::vec3& force, ForceMode mode);

    // Designer commands.
    // Lists every rigidbody and every collider of the object and its active descendants.
    void Setup();
    void ActivateRagdoll() { SetIsRagdollActive(true); }
    void DisableRagdoll() { SetIsRagdollActive(false); }

    const std::vector<BonesInfo>& BonesInfos() const { return _bonesInfo; }

    static void Describe(Engine::Schema<Ragdoll>& schema);

protected:
    void OnCreated() override;

private:
    void RecordPose(Engine::Transform& bone);

    bool _enableOnAwake = false;
    bool _isOverrideMass = false;
    float _mass = 0.0f;
    Engine::Ref<Engine::Rigidbody> _centerBody;
    std::vector<Engine::Ref<Engine::Rigidbody>> _rbs;
    std::vector<Engine::Ref<Engine::Collider>> _colliders;
    Events _events;
    std::vector<BonesInfo> _bonesInfo;  // not designer data
};

}  // namespace Kelvadon::Utils::Physic
