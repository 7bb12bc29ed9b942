#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// Conventions: +Y up, +Z forward, +X right. Euler angles are degrees, applied in the order Z, X, Y
// (roll, then pitch, then yaw): q = yaw(Y) * pitch(X) * roll(Z).

glm::quat EulerToQuat(const glm::vec3& degrees);
// Euler angles of a rotation in the same convention, each in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& rotation);
// A rotation whose forward (+Z) is `forward` and whose up lies as close to `up` as possible.
// A zero forward gives the identity; a forward parallel to `up` picks another up.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

// The engine's approximate float comparison: the difference is below the larger of one millionth of the
// larger magnitude and eight times the smallest positive float.
bool Approximately(float a, float b);

constexpr glm::vec3 kVectorUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kVectorForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kVectorRight{1.0f, 0.0f, 0.0f};

// A ray with a normalised direction.
struct Ray {
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};
    glm::vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

}  // namespace Engine
