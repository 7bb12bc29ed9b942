#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/Particle.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/DesignerEvent.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"

namespace Kelvadon::Misc::UIParticles {

// Pulls the particles of a particle system towards a target, once each particle has lived the delay part of
// its life; a particle that comes within the destination radius dies and raises m_OnAttracted once. Runs
// after the particles have moved in each frame (its late update).
class UIParticleAttractor : public Engine::Behaviour {
public:
    enum class Movement {
        Linear = 0,  // straight at the target, at most m_MaxSpeed / pull duration per frame
        Smooth = 1,  // towards the point of the way the pull's time has reached
        Sphere = 2,  // along the arc around the world origin, towards the point the pull's time has reached
    };

    UIParticleAttractor() = default;

    // Where a particle at `current` goes in one frame towards `target`, `time` seconds into a pull of
    // `duration` seconds.
    glm::vec3 GetAttractedPosition(const glm::vec3& current, const glm::vec3& target, float duration,
                                   float time) const;

    float delay() const { return m_DelayRate; }
    void setDelay(float rate) { m_DelayRate = rate; }
    float maxSpeed() const { return m_MaxSpeed; }
    void setMaxSpeed(float speed) { m_MaxSpeed = speed; }
    Movement movement() const { return m_Movement; }
    void setMovement(Movement mode) { m_Movement = mode; }

    static void Describe(Engine::Schema<UIParticleAttractor>& schema) {
        schema.Required("m_ParticleSystem", &UIParticleAttractor::m_ParticleSystem)
            .Required("_target", &UIParticleAttractor::_target)
            .Field("_speed", &UIParticleAttractor::_speed)
            .Field("m_DestinationRadius", &UIParticleAttractor::m_DestinationRadius)
            .Field("m_DelayRate", &UIParticleAttractor::m_DelayRate)
            .Field("m_MaxSpeed", &UIParticleAttractor::m_MaxSpeed)
            .Field("m_Movement", &UIParticleAttractor::m_Movement)
            .Field("m_OnAttracted", &UIParticleAttractor::m_OnAttracted);
    }

protected:
    void OnLateUpdate() override;

private:
    Engine::Ref<Engine::ParticleSystem> m_ParticleSystem;
    Engine::Ref<Engine::Transform> _target;
    float _speed = 5.0f;
    float m_DestinationRadius = 1.0f;
    float m_DelayRate = 0.0f;
    float m_MaxSpeed = 1.0f;
    Movement m_Movement = Movement::Linear;
    Engine::DesignerEvent m_OnAttracted;

    std::vector<Engine::Particle> m_Particles;
    int numParticlesAlive = 0;
};

inline void Describe(Engine::EnumSchema<UIParticleAttractor::Movement>& schema) {
    schema.Value("Linear", UIParticleAttractor::Movement::Linear)
        .Value("Smooth", UIParticleAttractor::Movement::Smooth)
        .Value("Sphere", UIParticleAttractor::Movement::Sphere);
}

}  // namespace Kelvadon::Misc::UIParticles
