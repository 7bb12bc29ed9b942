/*
 * Runs a particle effect from the animation system's frame step. Enabling registers the system for
 * that step, which ages the live particles, asks the simulation how many to emit and passes it a
 * prototype filled from the main settings. The playing flag gates emission only, so after a stop
 * the remaining particles still age and die. Disabling clears the flag and the particles and
 * unregisters the system.
 */
#include "engine/animation/ParticleSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace Engine {

namespace {

// Every particle system on the object and below it, inactive ones included, in hierarchy order, without
// gathering them into a list first (effects are played and stopped in the middle of frames).
template <class Visit>
void ForEachSystem(SceneObject& object, const Visit& visit) {
    for (const auto& component : object.Components()) {
        if (auto* system = ComponentCast<ParticleSystem>(component.get())) {
            visit(*system);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        ForEachSystem(object.Child(i), visit);
    }
}

}  // namespace

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        PlayOwn();
        return;
    }
    // The walk begins at this object, so it reaches this system too, and any other particle system
    // on the same object.
    ForEachSystem(GetSceneObject(), [](ParticleSystem& system) { system.PlayOwn(); });
}

void ParticleSystem::PlayOwn() {
    if (_playing) {
        return;
    }
    _playing = true;
    _simulation.Restart(_main.RandomSeed);
}

void ParticleSystem::Stop(bool withChildren) {
    if (!withChildren) {
        _playing = false;
        return;
    }
    ForEachSystem(GetSceneObject(), [](ParticleSystem& system) { system._playing = false; });
}

void ParticleSystem::OnEnabled() {
    AnimationSystem::Of(GetRuntime()).Add(*this, AnimationSystem::Stage::Particles);
    // This relies on OnDisabled having reset the playing flag, because PlayOwn ignores a system
    // that already plays.
    if (_main.PlayOnAwake) {
        PlayOwn();
    }
}

void ParticleSystem::OnDisabled() {
    _playing = false;
    _simulation.Clear();
    if (auto* system = GetRuntime().Services().Find<AnimationSystem>()) {
        system->Remove(*this);
    }
}

// Matrix from the emitter's own space to the space the particles are kept in; Local needs none,
// hence the identity. Custom goes through the world, right to left: without rotation or scale, an
// emitter at x = 5 and a custom space at x = 2 put the emitter's origin at x = 3.
glm::mat4 ParticleSystem::EmitterToSimulation() const {
    switch (_main.SimulationSpace) {
        case ParticleSimulationSpace::Local:
            break;
        case ParticleSimulationSpace::World:
            return GetTransform().LocalToWorldMatrix();
        case ParticleSimulationSpace::Custom:
            if (const Transform* custom = _main.CustomSimulationSpace.Get()) {
                return custom->WorldToLocalMatrix() * GetTransform().LocalToWorldMatrix();
            }
            break;
    }
    return glm::mat4(1.0f);
}

void ParticleSystem::AnimationStep(float deltaTime) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    // Runs before the playing check so that stopped systems use up their particles, and before
    // emission so that this call does not age the new ones.
    _simulation.Age(deltaTime);
    if (!_playing) {
        return;
    }
    const int wanted = _simulation.TakeEmissionCount(deltaTime, _emission, _main.Duration, _main.Loop);
    if (wanted > 0 && _main.StartLifetime > 0.0f) {
        Particle prototype;
        prototype.StartLifetime = _main.StartLifetime;
        prototype.RemainingLifetime = _main.StartLifetime;
        prototype.Color = Color32::FromColor(_main.StartColor);
        prototype.Size = glm::vec3(_main.StartSize);
        _simulation.Emit(wanted, prototype, _main.StartSpeed, _shape, EmitterToSimulation(),
                         _main.MaxParticles);
    }
    // Both conditions matter: without looping, a duration of 5 and a lifetime of 5 can keep the
    // system playing for nearly 10 seconds.
    if (_simulation.EmissionFinished() && _simulation.ParticleCount() == 0) {
        _playing = false;
    }
}

}  // namespace Engine
