/*
 * Keeps a list of particles and the clock that decides how many new ones are due.
 * TakeEmissionCount advances the clock and returns a number but adds nothing; the caller passes
 * that number to Emit, which places the particles. Age moves and removes them independently of the
 * clock. Random numbers are drawn only in Emit, so the same seed and the same sequence of Emit
 * calls repeat the same placements.
 */
#include "engine/animation/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/MathUtil.h"

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

void ParticleSimulation::Restart(std::uint32_t seed) {
    _elapsed = 0.0;
    _rateCarry = 0.0;
    _finished = false;
    // The generator below would return zero for ever from a zero state, so seed 0 is replaced by a
    // fixed non-zero value.
    _random = seed == 0 ? 0x9E3779B9u : seed;
}

float ParticleSimulation::Random01() {
    // xorshift32: the same sequence on every platform and standard library.
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24: the result is at
    // least 0 and below 1.
    return static_cast<float>(_random >> 8) * (1.0f / 16777216.0f);
}

int ParticleSimulation::TakeEmissionCount(float deltaTime, const EmissionModule& emission, float duration,
                                          bool looping) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (_finished || !(deltaTime > 0.0f)) {
        return 0;
    }
    const double from = _elapsed;
    const double to = from + deltaTime;
    _elapsed = to;
    const bool cycles = looping && duration > 0.0f;
    // Without looping, the steady rate stops at `duration`: a step from 4.5 to 5.5 with duration 5
    // and rate 10 yields 5 particles, not 10.
    const double end = cycles ? to : std::min(to, static_cast<double>(duration));
    // Strictly past the end: a step landing exactly on `duration` leaves emission open, so a burst
    // at that very time can still fire in the next step.
    if (!cycles && to > duration) {
        _finished = true;
    }
    // Tested after the clock has moved, so time passes while emission is disabled and bursts
    // falling in it are skipped.
    if (!emission.Enabled) {
        return 0;
    }
    long long count = 0;
    if (end > from && emission.RateOverTime > 0.0f) {
        // Fractions carry over to later steps: 0.625 particles yields none, and another 0.625
        // makes 1.25, which yields 1 and keeps 0.25.
        _rateCarry += (end - from) * emission.RateOverTime;
        const double whole = std::floor(_rateCarry);
        _rateCarry -= whole;
        count += static_cast<long long>(whole);
    }
    auto burstsFrom = [&](double cycleStart) {
        for (const ParticleBurst& burst : emission.Bursts) {
            const double at = cycleStart + burst.Time;
            // The span includes `from` but not `to`, so a burst exactly at the end of this step is
            // not counted in it.
            if (burst.Time >= 0.0f && burst.Time <= duration && from <= at && at < to) {
                count += std::max(0, burst.Count);
            }
        }
    };
    if (cycles) {
        // Starts at the cycle containing `from` and visits each one begun before `to`: with
        // duration 2, a step from 3 to 7 checks the cycles starting at 2, 4 and 6.
        for (double start = std::floor(from / duration) * duration; start < to; start += duration) {
            burstsFrom(start);
        }
    } else {
        burstsFrom(0.0);
    }
    return static_cast<int>(std::min<long long>(count, 1 << 30));
}

void ParticleSimulation::Age(float deltaTime) {
    for (Particle& p : _particles) {
        p.RemainingLifetime -= deltaTime;
        p.Position += p.Velocity * deltaTime;
    }
    // Survivors keep their order.
    std::erase_if(_particles, [](const Particle& p) { return !(p.RemainingLifetime > 0.0f); });
}

int ParticleSimulation::Emit(int count, const Particle& prototype, float speed, const ShapeModule& shape,
                             const glm::mat4& emitterToSimulation, int maxParticles) {
    // Stays at 0 when more particles are live than the limit allows, which also keeps the clamp
    // bounds valid. With 95 live and a limit of 100, a request for 10 adds 5.
    const int room = std::max(0, maxParticles - ParticleCount());
    const int added = std::clamp(count, 0, room);
    if (added > 0 && _particles.capacity() < static_cast<std::size_t>(maxParticles)) {
        _particles.reserve(static_cast<std::size_t>(maxParticles));
    }
    glm::mat4 placement = emitterToSimulation;
    if (shape.Enabled) {
        // Applied right to left: scale, rotate, move, then go from the system's space to
        // simulation space.
        placement = placement * glm::translate(glm::mat4(1.0f), shape.Position) *
                    glm::mat4_cast(EulerToQuat(shape.Rotation)) * glm::scale(glm::mat4(1.0f), shape.Scale);
    }
    // The 3x3 part leaves out translation, which must not affect directions.
    const glm::mat3 turn(placement);
    for (int i = 0; i < added; ++i) {
        glm::vec3 position(0.0f);
        glm::vec3 direction(0.0f, 0.0f, 1.0f);
        if (shape.Enabled) {
            switch (shape.ShapeType) {
                case ParticleShapeType::Sphere: {
                    const float z = 2.0f * Random01() - 1.0f;
                    const float phi = 2.0f * kPi * Random01();
                    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
                    direction = {ring * std::cos(phi), ring * std::sin(phi), z};
                    // The cube root spreads particles evenly through the volume: an eighth of them
                    // fall within half the radius.
                    position = direction * (shape.Radius * std::cbrt(Random01()));
                    break;
                }
                case ParticleShapeType::Cone: {
                    const float phi = 2.0f * kPi * Random01();
                    // The square root spreads particles evenly over the disc. The tilt grows with
                    // the same value: at half the radius, an angle of 25 gives 12.5 degrees.
                    const float reach = std::sqrt(Random01());
                    const float tilt = glm::radians(shape.Angle) * reach;
                    position = {shape.Radius * reach * std::cos(phi), shape.Radius * reach * std::sin(phi),
                                0.0f};
                    direction = {std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi),
                                 std::cos(tilt)};
                    break;
                }
                case ParticleShapeType::Box:
                    position = {Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f};
                    break;
                case ParticleShapeType::Circle: {
                    const float phi = 2.0f * kPi * Random01();
                    const float reach = std::sqrt(Random01());
                    direction = {std::cos(phi), std::sin(phi), 0.0f};
                    position = direction * (shape.Radius * reach);
                    break;
                }
            }
        }
        Particle p = prototype;
        p.Position = glm::vec3(placement * glm::vec4(position, 1.0f));
        glm::vec3 moved = turn * direction;
        const float length = glm::length(moved);
        // Scaling may have changed the length, so it is brought back to 1 before `speed` applies.
        // A direction scaled down to nothing gives a particle at rest instead of a division by
        // zero.
        moved = length > 1e-12f ? moved / length : glm::vec3(0.0f);
        p.Velocity = moved * speed;
        _particles.push_back(p);
    }
    return added;
}

int ParticleSimulation::GetParticles(std::span<Particle> out) const {
    const std::size_t n = std::min(out.size(), _particles.size());
    std::copy_n(_particles.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSimulation::SetParticles(std::span<const Particle> particles, int count, int maxParticles) {
    const std::size_t n = static_cast<std::size_t>(std::clamp<long long>(
        count, 0, std::min<long long>(static_cast<long long>(particles.size()), std::max(0, maxParticles))));
    _particles.clear();
    for (std::size_t i = 0; i < n; ++i) {
        // Particles skipped here still count towards `count`, so fewer may be kept than were asked
        // for.
        if (particles[i].RemainingLifetime > 0.0f) {
            _particles.push_back(particles[i]);
        }
    }
}

}  // namespace Engine
