#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {

template <class T>
class Schema;

// Box geometry that a NavMeshSurface above it bakes into its navigation mesh: a box of `Size` around
// `Center`, both in the object's local space, following the object's transform (scale included). Recast
// decides which of its faces are walkable (the top of a floor, not the sides of a wall); every face blocks.
class NavMeshSource : public Component {
public:
    NavMeshSource() = default;

    glm::vec3 Center() const { return _center; }
    void SetCenter(const glm::vec3& center) { _center = center; }
    glm::vec3 Size() const { return _size; }
    // Throws std::invalid_argument for a negative component.
    void SetSize(const glm::vec3& size);

    // Appends the box's twelve triangles in world space, wound counter-clockwise seen from outside.
    void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& triangles) const;

    // Designer fields: "Center", "Size". A surface skips a box whose size read from data is negative and
    // logs an error naming its object.
    static void Describe(Schema<NavMeshSource>& schema);

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

}  // namespace Engine
