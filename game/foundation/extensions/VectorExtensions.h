#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Kelvadon::Utils::Extensions {

// Vector conveniences shared across the game.
class VectorExtensions {
public:
    VectorExtensions() = delete;

    // (x, y) -> (x, y, 0).
    static glm::vec3 ToVector3(glm::vec2 vector) { return {vector.x, vector.y, 0.0f}; }
    static glm::vec3 ToVector3(glm::ivec2 vector) {
        return {static_cast<float>(vector.x), static_cast<float>(vector.y), 0.0f};
    }

    // True when the squared distance between a and b is strictly below tolerance squared.
    static bool Approximately(glm::vec2 a, glm::vec2 b, float tolerance) {
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        return dx * dx + dy * dy < tolerance * tolerance;
    }

    // A stick or screen direction laid on the ground plane: (x, y) -> (x, 0, y).
    static glm::vec3 ToXZPlane(glm::vec2 vector) { return {vector.x, 0.0f, vector.y}; }

    static glm::vec3 SetY(glm::vec3 vector, float y) { return {vector.x, y, vector.z}; }

    // vector plus an offset drawn uniformly from [-range, range] per component (both ends included), with
    // the current runtime's shared random generator, in the order x, y, z.
    static glm::vec3 AddRandomInRange(glm::vec3 vector, glm::vec3 range);
};

}  // namespace Kelvadon::Utils::Extensions
