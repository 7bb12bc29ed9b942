#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <span>
#include <vector>

#include "engine/animation/Particle.h"
#include "engine/animation/ParticleModules.h"

namespace Engine {

// The moving parts of a particle system, apart from the scene: the live particles in simulation space,
// the clock of the emission cycle and the system's own random sequence (so effects never draw from the
// game's shared generator). Particles keep the order in which they were emitted.
class ParticleSimulation {
public:
    // Starts a new emission cycle at time 0 and restarts the random sequence from `seed`. Live particles
    // stay.
    void Restart(std::uint32_t seed);

    // Moves the cycle clock on by `deltaTime` and returns how many particles the emission module asks for
    // in that span: the steady rate (fractions carried over) and the bursts whose time falls in it. A
    // looping cycle restarts every `duration` seconds (a duration of 0 or less does not loop); otherwise
    // emission ends once the clock has passed `duration`.
    int TakeEmissionCount(float deltaTime, const EmissionModule& emission, float duration, bool looping);
    bool EmissionFinished() const { return _finished; }
    double ElapsedTime() const { return _elapsed; }

    // Every live particle loses `deltaTime` of its remaining lifetime and moves by its velocity; those
    // with no lifetime left die.
    void Age(float deltaTime);

    // Adds up to `count` particles (never more than `maxParticles` live), each a copy of `prototype` placed
    // on the shape and moving along its direction at `speed`. `emitterToSimulation` takes points of the
    // system's own space into simulation space. Returns how many were added.
    int Emit(int count, const Particle& prototype, float speed, const ShapeModule& shape,
             const glm::mat4& emitterToSimulation, int maxParticles);

    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // Copies the live particles into `out`, as many as fit, and returns how many were copied.
    int GetParticles(std::span<Particle> out) const;
    // Replaces the live particles with the first `count` of `particles` (at most its length and
    // `maxParticles`); a particle without remaining lifetime dies at once.
    void SetParticles(std::span<const Particle> particles, int count, int maxParticles);
    void Clear() { _particles.clear(); }

private:
    float Random01();

    std::vector<Particle> _particles;
    double _elapsed = 0.0;
    double _rateCarry = 0.0;
    bool _finished = false;
    std::uint32_t _random = 1;
};

}  // namespace Engine
