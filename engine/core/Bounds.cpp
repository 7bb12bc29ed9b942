/*
 * Builds, grows and tests axis-aligned boxes through their corners, converting back to centre and
 * half size at the end.
 */
#include "engine/core/Bounds.h"

#include <glm/common.hpp>

namespace Engine {

// Corners (0,0,0) and (4,2,2) give centre and extents (2,1,1). The corners are not sorted, so min
// must not exceed max on any axis.
Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    Bounds bounds;
    bounds.Center = (min + max) * 0.5f;
    bounds.Extents = (max - min) * 0.5f;
    return bounds;
}

void Bounds::Encapsulate(const glm::vec3& point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Bounds::Contains(const glm::vec3& point) const {
    const glm::vec3 min = Min();
    const glm::vec3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

// Boxes that merely touch count as intersecting; a gap on one axis is enough to fail.
bool Bounds::Intersects(const Bounds& other) const {
    const glm::vec3 aMin = Min(), aMax = Max(), bMin = other.Min(), bMax = other.Max();
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
           aMax.z >= bMin.z;
}

}  // namespace Engine
