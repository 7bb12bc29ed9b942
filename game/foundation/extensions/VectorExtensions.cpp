/*
 * Jitters a vector by a random offset; a range component of 0 leaves that axis unchanged.
 */
#include "game/foundation/extensions/VectorExtensions.h"

#include "engine/core/Runtime.h"

namespace Kelvadon::Utils::Extensions {

glm::vec3 VectorExtensions::AddRandomInRange(glm::vec3 vector, glm::vec3 range) {
    Engine::Random& random = Engine::Runtime::RequireCurrent().GetRandom();
    // Separate statements fix the draw order, which constructor arguments would leave unspecified.
    const float x = random.Range(-range.x, range.x);
    const float y = random.Range(-range.y, range.y);
    const float z = random.Range(-range.z, range.z);
    return vector + glm::vec3(x, y, z);
}

}  // namespace Kelvadon::Utils::Extensions
