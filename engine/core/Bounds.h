/*
 * Describes a box by centre and half size, from which corners and full size are computed on
 * demand.
 */
#pragma once

#include <glm/vec3.hpp>

namespace Engine {

// An axis-aligned box given by its centre and half size.
struct Bounds {
    glm::vec3 Center{0.0f};
    glm::vec3 Extents{0.0f};

    Bounds() = default;
    // Takes the full size: a size of 4 is stored as an extent of 2.
    Bounds(const glm::vec3& center, const glm::vec3& size) : Center(center), Extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);

    glm::vec3 Min() const { return Center - Extents; }
    glm::vec3 Max() const { return Center + Extents; }
    glm::vec3 Size() const { return Extents * 2.0f; }

    // Growing a default box keeps the origin inside, since it starts as a point there.
    void Encapsulate(const glm::vec3& point);
    void Encapsulate(const Bounds& other);
    bool Contains(const glm::vec3& point) const;
    bool Intersects(const Bounds& other) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace Engine
