/*
 * Steers live particles towards a target by rewriting them once per frame. OnLateUpdate copies the
 * particles into a reused buffer, ends those that have arrived, moves the others through
 * GetAttractedPosition plus a second pull scaled by _speed, and writes the buffer back.
 */
#include "game/interface/particles/UIParticleAttractor.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <span>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Kelvadon::Misc::UIParticles {

namespace {

// The spherical interpolation of two vectors from the origin: the direction turns along the arc between
// them, the length changes linearly.
glm::vec3 Slerp(const glm::vec3& from, const glm::vec3& to, float t) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A vector of almost no length has no direction to turn, so the points are blended in a
    // straight line.
    if (fromLength < 1e-6f || toLength < 1e-6f) {
        return from + (to - from) * t;
    }
    const float length = fromLength + (toLength - fromLength) * t;
    const glm::vec3 a = from / fromLength;
    const glm::vec3 b = to / toLength;
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    glm::vec3 axis = glm::cross(a, b);
    // The cross product vanishes for both equal and opposite directions; the angle tells them
    // apart.
    if (glm::length(axis) < 1e-6f) {
        if (angle < 1e-3f) {
            return glm::normalize(a + (b - a) * t) * length;
        }
        // Opposite directions: any arc will do; turn about an axis across the first direction.
        axis = glm::cross(a, std::abs(a.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    }
    // From (2,0,0) to (0,4,0) at t = 0.5 the direction turns 45 degrees and the length is 3,
    // giving about (2.12, 2.12, 0).
    return glm::angleAxis(angle * t, glm::normalize(axis)) * a * length;
}

}  // namespace

glm::vec3 UIParticleAttractor::GetAttractedPosition(const glm::vec3& current, const glm::vec3& target,
                                                    float duration, float time) const {
    float step = m_MaxSpeed;
    const float progress = std::clamp(time / duration, 0.0f, 1.0f);
    glm::vec3 destination = target;
    switch (m_Movement) {
        case Movement::Sphere:
            destination = Slerp(current, target, progress);
            break;
        case Movement::Smooth:
            destination = current + (target - current) * progress;
            break;
        case Movement::Linear:
            // A maximum speed of 1 over a 2 second pull gives a step of 0.5 per call.
            step = m_MaxSpeed / duration;
            break;
    }
    // Also keeps the division by distance below away from zero.
    if (destination == current) {
        return destination;
    }
    const float distance = glm::distance(current, destination);
    // Snapping to the destination prevents overshoot. A negative step skips this and moves the
    // particle away.
    if (step >= 0.0f && distance <= step) {
        return destination;
    }
    return current + (destination - current) / distance * step;
}

void UIParticleAttractor::OnLateUpdate() {
    m_Particles.resize(static_cast<std::size_t>(std::max(m_ParticleSystem->Main().MaxParticles, 0)));
    numParticlesAlive = m_ParticleSystem->GetParticles(std::span<Engine::Particle>(m_Particles));
    const float k = _speed * GetRuntime().GetTime().DeltaTime();
    const glm::vec3 target = _target->Position();
    for (int i = 0; i < numParticlesAlive; ++i) {
        Engine::Particle& particle = m_Particles[static_cast<std::size_t>(i)];
        Engine::Particle p = particle;
        // The lifetime test keeps a particle that is already dead from raising the event again.
        if (p.RemainingLifetime > 0.0f && glm::distance(p.Position, target) < m_DestinationRadius) {
            p.RemainingLifetime = 0.0f;
            particle = p;
            // An escaping exception would skip the remaining particles and the write-back after
            // the loop.
            try {
                m_OnAttracted.Invoke();
            } catch (const std::exception& error) {
                GetRuntime().GetLog().Error("UIParticleAttractor on \"" + GetSceneObject().Name() +
                                            "\": a listener of m_OnAttracted failed: " + error.what());
            }
            continue;
        }
        // A start lifetime of 4 with a delay rate of 0.25 waits 1 second; with 2 seconds
        // remaining, t is 1 of a 3 second pull.
        const float delay = p.StartLifetime * m_DelayRate;
        const float t = std::max(p.StartLifetime - p.RemainingLifetime - delay, 0.0f);
        if (t <= 0.0f) {
            continue;
        }
        // Progress applies to the current position, not the starting one, so in the Smooth and
        // Sphere modes the approach compounds from frame to frame.
        p.Position = GetAttractedPosition(p.Position, target, p.StartLifetime - delay, t);
        p.Velocity *= 0.5f;
        particle = p;
        // Must follow the copy from p, which would overwrite it. With _speed 5 and a 0.02 second
        // frame, this closes a further tenth of the remaining gap.
        particle.Position += k * (target - particle.Position);
    }
    m_ParticleSystem->SetParticles(std::span<const Engine::Particle>(m_Particles), numParticlesAlive);
}

}  // namespace Kelvadon::Misc::UIParticles
