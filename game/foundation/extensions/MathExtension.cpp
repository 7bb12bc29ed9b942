/*
 * Turns a heading in degrees into a unit vector on the ground; 30 degrees gives about (0.5, 0,
 * 0.87).
 */
#include "game/foundation/extensions/MathExtension.h"

#include <cmath>

namespace Kelvadon::Utils::Extensions {

glm::vec3 MathExtension::AngleToDir(float angleInDegrees) {
    const float radians = angleInDegrees * kDegreesToRadians;
    return {std::sin(radians), 0.0f, std::cos(radians)};
}

}  // namespace Kelvadon::Utils::Extensions
