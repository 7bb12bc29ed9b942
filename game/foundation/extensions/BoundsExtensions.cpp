/*
 * Picks a random ground point under or over a box, ignoring the box's height: from (-2, 5, 1) to
 * (4, 9, 3), x falls in [-2, 4], z in [1, 3].
 */
#include "game/foundation/extensions/BoundsExtensions.h"

#include "engine/core/Runtime.h"

namespace Kelvadon::Utils::Extensions {

glm::vec3 BoundsExtensions::GetRandomXZ(const Engine::Bounds& bounds) {
    Engine::Random& random = Engine::Runtime::RequireCurrent().GetRandom();
    const glm::vec3 min = bounds.Min();
    const glm::vec3 max = bounds.Max();
    const float x = random.Range(min.x, max.x);
    const float z = random.Range(min.z, max.z);
    return {x, 0.0f, z};
}

}  // namespace Kelvadon::Utils::Extensions
