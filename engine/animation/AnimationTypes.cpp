/*
 * Binds the animation classes to the string names the registry knows them by. The strings are
 * separate from the class names, so renaming a class does not require a change here to its string.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Material.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/Renderer.h"
#include "engine/animation/TrailRenderer.h"

namespace Engine {

void RegisterAnimationTypes(TypeRegistry& types) {
    types.AddComponent<Animator>("Animator");
    types.AddComponent<Animation>("Animation");
    types.AddComponent<ParticleSystem>("ParticleSystem");
    types.AddComponent<ParticleSystemRenderer>("ParticleSystemRenderer");
    types.AddComponent<MeshRenderer>("MeshRenderer");
    types.AddComponent<TrailRenderer>("TrailRenderer");
    // An animator points to its controller and a state points to its clip, so these are registered
    // as assets, not components.
    types.AddAsset<AnimatorController>("AnimatorController");
    types.AddAsset<AnimationClip>("AnimationClip");
    types.AddAsset<Material>("Material");
}

}  // namespace Engine
