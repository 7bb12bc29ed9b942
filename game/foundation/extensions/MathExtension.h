#pragma once

#include <glm/vec3.hpp>

namespace Kelvadon::Utils::Extensions {

class MathExtension {
public:
    MathExtension() = delete;

    static constexpr float kDegreesToRadians = 0.017453292f;

    // seconds * 1000 in single precision, truncated toward zero. Meant for values whose product fits an int.
    static int ToMilliseconds(float seconds) { return static_cast<int>(seconds * 1000.0f); }

    // The ground direction of a heading: (sin a, 0, cos a); 0 degrees is +Z, 90 degrees is +X.
    static glm::vec3 AngleToDir(float angleInDegrees);
};

}  // namespace Kelvadon::Utils::Extensions
