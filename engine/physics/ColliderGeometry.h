#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

enum class ColliderShape : std::uint8_t { Box, Sphere, Capsule };

// The shape of one collider in its object's local space.
struct ColliderGeometry {
    ColliderShape Shape = ColliderShape::Box;
    glm::vec3 Center{0.0f};
    glm::vec3 Size{1.0f};  // box: edge lengths
    float Radius = 0.5f;   // sphere and capsule
    float Height = 2.0f;   // capsule: total length along its axis, both caps included
    int Direction = 1;     // capsule axis: 0 = X, 1 = Y, 2 = Z

    bool operator==(const ColliderGeometry&) const = default;
};

// World placement of the object that carries a collider: position, rotation and lossy scale.
struct ObjectPose {
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Scale{1.0f};

    bool operator==(const ObjectPose&) const = default;
};

// Geometry resolved against the object's scale, in world units. Box extents follow each axis' scale; a
// sphere's radius follows the largest axis scale; a capsule's radius follows the larger of the two scales
// across its axis and its length the scale along it. Negative scales mirror the centre only.
struct ScaledGeometry {
    ColliderShape Shape = ColliderShape::Box;
    glm::vec3 Offset{0.0f};       // centre * scale, in the object's rotated frame
    glm::vec3 HalfExtents{0.5f};  // box
    float Radius = 0.5f;          // sphere and capsule
    float HalfSegment = 0.0f;     // capsule: half the distance between the two cap centres
    int Direction = 1;

    bool operator==(const ScaledGeometry&) const = default;
};

struct Aabb {
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};
};

// Throws std::invalid_argument naming the field when the geometry has a non-finite value or a capsule
// direction outside 0..2.
void ValidateGeometry(const ColliderGeometry& geometry);

ScaledGeometry ScaleGeometry(const ColliderGeometry& geometry, glm::vec3 scale);

// The centre of the placed geometry in world space.
glm::vec3 WorldCenter(const ScaledGeometry& geometry, const ObjectPose& pose);

// The world-space axis-aligned box around the placed geometry.
Aabb WorldBounds(const ScaledGeometry& geometry, const ObjectPose& pose);

}  // namespace Engine
