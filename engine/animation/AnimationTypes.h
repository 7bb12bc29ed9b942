#pragma once

#include "engine/data/TypeRegistry.h"

namespace Engine {

// Registers the animation module's types under the names content uses: the components "Animator",
// "Animation", "ParticleSystem", "ParticleSystemRenderer", "MeshRenderer", "TrailRenderer" and the assets
// "AnimatorController", "AnimationClip", "Material".
void RegisterAnimationTypes(TypeRegistry& types);

}  // namespace Engine
