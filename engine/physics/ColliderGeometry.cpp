/*
 * Resolves a collider's local shape against its object's pose into the sizes, centre and box that
 * the physics code uses. Scale is folded in first, by ScaleGeometry; the world functions then read
 * only position and rotation from the pose, so a new scale needs a fresh ScaledGeometry. No state
 * is kept between calls.
 */
#include "engine/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void ValidateGeometry(const ColliderGeometry& geometry) {
    if (!Finite(geometry.Center)) {
        throw std::invalid_argument("collider Center must be finite");
    }
    if (!Finite(geometry.Size)) {
        throw std::invalid_argument("collider Size must be finite");
    }
    if (!std::isfinite(geometry.Radius)) {
        throw std::invalid_argument("collider Radius must be finite");
    }
    if (!std::isfinite(geometry.Height)) {
        throw std::invalid_argument("collider Height must be finite");
    }
    if (geometry.Direction < 0 || geometry.Direction > 2) {
        throw std::invalid_argument("capsule Direction must be 0 (X), 1 (Y) or 2 (Z), got " +
                                    std::to_string(geometry.Direction));
    }
}

ScaledGeometry ScaleGeometry(const ColliderGeometry& geometry, glm::vec3 scale) {
    const glm::vec3 magnitude = glm::abs(scale);
    ScaledGeometry scaled;
    scaled.Shape = geometry.Shape;
    // The centre keeps the sign of the scale while sizes use its magnitude: at x scale -2, a
    // Center.x of 1 becomes -2, and a Size.x of 1 becomes a half extent of 1.
    scaled.Offset = geometry.Center * scale;
    scaled.Direction = geometry.Direction;
    switch (geometry.Shape) {
        case ColliderShape::Box:
            scaled.HalfExtents = glm::abs(geometry.Size) * magnitude * 0.5f;
            scaled.Radius = 0.0f;
            break;
        case ColliderShape::Sphere:
            scaled.HalfExtents = glm::vec3(0.0f);
            scaled.Radius = std::abs(geometry.Radius) * std::max({magnitude.x, magnitude.y, magnitude.z});
            break;
        case ColliderShape::Capsule: {
            // The clamp keeps the indexing in range for geometry that never went through
            // ValidateGeometry.
            const int axis = std::clamp(geometry.Direction, 0, 2);
            const float across = std::max(magnitude[(axis + 1) % 3], magnitude[(axis + 2) % 3]);
            scaled.HalfExtents = glm::vec3(0.0f);
            scaled.Radius = std::abs(geometry.Radius) * across;
            const float length = std::abs(geometry.Height) * magnitude[axis];
            // Height 2 and radius 0.5 at scale 1 give 1 - 0.5 = 0.5. With x scale 3 the radius is
            // 1.5, the difference is negative, and the capsule becomes a sphere.
            scaled.HalfSegment = std::max(0.0f, length * 0.5f - scaled.Radius);
            break;
        }
    }
    return scaled;
}

glm::vec3 WorldCenter(const ScaledGeometry& geometry, const ObjectPose& pose) {
    return pose.Position + pose.Rotation * geometry.Offset;
}

Aabb WorldBounds(const ScaledGeometry& geometry, const ObjectPose& pose) {
    const glm::vec3 center = WorldCenter(geometry, pose);
    glm::vec3 extents(0.0f);
    switch (geometry.Shape) {
        case ColliderShape::Box: {
            const glm::mat3 rotation = glm::mat3_cast(pose.Rotation);
            // Each column is a box axis in world space, and absolute values add up the farthest
            // corner: a unit half-extent cube turned 45 degrees about Y reaches about (1.41, 1,
            // 1.41).
            for (int column = 0; column < 3; ++column) {
                extents += glm::abs(rotation[column]) * geometry.HalfExtents[column];
            }
            break;
        }
        case ColliderShape::Sphere:
            extents = glm::vec3(geometry.Radius);
            break;
        case ColliderShape::Capsule: {
            glm::vec3 axis(0.0f);
            axis[std::clamp(geometry.Direction, 0, 2)] = 1.0f;
            extents = glm::abs(pose.Rotation * axis) * geometry.HalfSegment + glm::vec3(geometry.Radius);
            break;
        }
    }
    return {center - extents, center + extents};
}

}  // namespace Engine
