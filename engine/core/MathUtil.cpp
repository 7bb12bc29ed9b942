/*
 * Converts between Euler angles, quaternions and look directions, and compares floats with a
 * tolerance. The two Euler functions are tied together: the matrix terms read by QuatToEuler hold
 * only for the multiplication order in EulerToQuat, so a change to one needs the same change in
 * the other.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <limits>

namespace Engine {

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat roll = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first on a vector, so roll comes before pitch and pitch before
    // yaw.
    return yaw * pitch * roll;
}

namespace {
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // Adding 360 to a tiny negative such as -1e-9 rounds to exactly 360, which this turns into 0
    // to keep the range half-open.
    if (wrapped >= 360.0f) {
        wrapped -= 360.0f;
    }
    return wrapped;
}
}  // namespace

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    // For R = Ry * Rx * Rz: R[1][2] = -sin(x), R[0][2] = sin(y)cos(x), R[2][2] = cos(y)cos(x),
    // R[1][0] = cos(x)sin(z), R[1][1] = cos(x)cos(z) (math row, column); glm stores m[column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float r12 = m[2][1];
    // Rounding can push the term just past 1, where asin would give NaN.
    const float sinX = std::clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // The limit lies near 89.7 degrees of pitch; beyond it cos(x) is almost 0 and both atan2 calls
    // would work on noise.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: roll and yaw turn about the same axis; put it all in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) {
        return glm::quat(1, 0, 0, 0);
    }
    const glm::vec3 z = forward / length;
    glm::vec3 x = glm::cross(up, z);
    // The cross product vanishes when up is zero or parallel to forward, leaving no right axis to
    // normalise.
    if (glm::length(x) < 1e-6f) {
        // The substitute is chosen by the slope of z so that it cannot be parallel to it: a
        // forward of +Y takes -Z and yields +X as right.
        const glm::vec3 alternative = std::abs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1);
        x = glm::cross(alternative, z);
    }
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

bool Approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
    // The denormal floor matters at zero: the comparison is strict, so without it 0 would not
    // match 0.
    return std::abs(b - a) < tolerance;
}

}  // namespace Engine
