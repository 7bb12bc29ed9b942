#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Bounds.h"

namespace Kelvadon::Utils::Extensions {

class BoundsExtensions {
public:
    BoundsExtensions() = delete;

    // A point at height 0 with x uniform in [min.x, max.x], then z uniform in [min.z, max.z] (both ends
    // included), drawn from the current runtime's shared random generator.
    static glm::vec3 GetRandomXZ(const Engine::Bounds& bounds);
};

}  // namespace Kelvadon::Utils::Extensions
