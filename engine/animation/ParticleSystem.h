#pragma once

#include <cstdint>
#include <span>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Particle.h"
#include "engine/animation/ParticleModules.h"
#include "engine/animation/ParticleSimulation.h"
#include "engine/animation/Renderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"

namespace Engine {

enum class ParticleSimulationSpace {
    Local,   // particles move with the system's transform
    World,   // particles stay where they were emitted in the world
    Custom,  // particles move with `CustomSimulationSpace` (with none: as Local)
};

inline void Describe(EnumSchema<ParticleSimulationSpace>& schema) {
    schema.Value("Local", ParticleSimulationSpace::Local)
        .Value("World", ParticleSimulationSpace::World)
        .Value("Custom", ParticleSimulationSpace::Custom);
}

// The settings every particle system has.
struct ParticleMainModule {
    // Seconds of one emission cycle; a looping system starts a new cycle at its end, one that does not
    // loop stops emitting and stops playing once its last particle has died.
    float Duration = 5.0f;
    bool Loop = true;
    // Play each time the system becomes active.
    bool PlayOnAwake = true;
    float StartLifetime = 5.0f;
    float StartSpeed = 5.0f;
    float StartSize = 1.0f;
    Color StartColor = Color::White();
    int MaxParticles = 1000;
    ParticleSimulationSpace SimulationSpace = ParticleSimulationSpace::Local;
    Ref<Transform> CustomSimulationSpace;
    // The system's own random sequence restarts from this seed at every play.
    std::uint32_t RandomSeed = 0;

    static void Describe(Schema<ParticleMainModule>& schema) {
        schema.Field("Duration", &ParticleMainModule::Duration)
            .Field("Loop", &ParticleMainModule::Loop)
            .Field("PlayOnAwake", &ParticleMainModule::PlayOnAwake)
            .Field("StartLifetime", &ParticleMainModule::StartLifetime)
            .Field("StartSpeed", &ParticleMainModule::StartSpeed)
            .Field("StartSize", &ParticleMainModule::StartSize)
            .Field("StartColor", &ParticleMainModule::StartColor)
            .Field("MaxParticles", &ParticleMainModule::MaxParticles)
            .Field("SimulationSpace", &ParticleMainModule::SimulationSpace)
            .Field("CustomSimulationSpace", &ParticleMainModule::CustomSimulationSpace)
            .Field("RandomSeed", &ParticleMainModule::RandomSeed);
    }
};

// Emits, moves and ages particles on its object, in the animation system's particle stage of each frame.
// Deactivating the object stops the system and clears its particles. Designer fields: "Main", "Emission",
// "Shape", "TextureSheetAnimation".
class ParticleSystem final : public Behaviour, private IAnimationStep {
public:
    ParticleSystem() = default;

    ParticleMainModule& Main() { return _main; }
    const ParticleMainModule& Main() const { return _main; }
    EmissionModule& Emission() { return _emission; }
    const EmissionModule& Emission() const { return _emission; }
    ShapeModule& Shape() { return _shape; }
    const ShapeModule& Shape() const { return _shape; }
    TextureSheetAnimationModule& TextureSheetAnimation() { return _textureSheet; }
    const TextureSheetAnimationModule& TextureSheetAnimation() const { return _textureSheet; }

    // Starts playing from the beginning of a cycle unless it already plays; with children, also every
    // particle system below this object.
    void Play(bool withChildren = true);
    // Stops emitting; particles already out live on. With children as Play.
    void Stop(bool withChildren = true);
    void Clear() { _simulation.Clear(); }
    bool IsPlaying() const { return _playing; }
    // Seconds into the current play.
    double Time() const { return _simulation.ElapsedTime(); }

    int ParticleCount() const { return _simulation.ParticleCount(); }
    // Copies the live particles into `out` (as many as fit) and returns how many were copied.
    int GetParticles(std::span<Particle> out) const { return _simulation.GetParticles(out); }
    // Replaces the live particles with the first `count` of `particles`; those without remaining lifetime
    // die at once.
    void SetParticles(std::span<const Particle> particles, int count) {
        _simulation.SetParticles(particles, count, _main.MaxParticles);
    }
    void SetParticles(std::span<const Particle> particles) {
        SetParticles(particles, static_cast<int>(particles.size()));
    }

    static void Describe(Schema<ParticleSystem>& schema) {
        schema.Field("Main", &ParticleSystem::_main)
            .Field("Emission", &ParticleSystem::_emission)
            .Field("Shape", &ParticleSystem::_shape)
            .Field("TextureSheetAnimation", &ParticleSystem::_textureSheet);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void AnimationStep(float deltaTime) override;
    void PlayOwn();
    glm::mat4 EmitterToSimulation() const;

    ParticleMainModule _main;
    EmissionModule _emission;
    ShapeModule _shape;
    TextureSheetAnimationModule _textureSheet;
    ParticleSimulation _simulation;
    bool _playing = false;
};

// The renderer of a particle system's object.
class ParticleSystemRenderer final : public Renderer {
public:
    static void Describe(Schema<ParticleSystemRenderer>& schema) { schema.Inherit<Renderer>(); }
};

}  // namespace Engine
