#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace Kelvadon::Utils::Extensions {

class ColliderExtensions {
public:
    ColliderExtensions() = delete;

    // The centre of the collider's world-space axis-aligned bounding box.
    static glm::vec3 GetCenter(const Engine::Collider& collider) { return collider.GetBounds().Center; }
};

}  // namespace Kelvadon::Utils::Extensions
