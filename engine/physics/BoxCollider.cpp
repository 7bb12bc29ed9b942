/*
 * Supplies a box's centre and edge lengths as collider geometry, and reports each size change
 * through GeometryChanged, so that an enabled collider takes it up at once.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/data/Schema.h"

namespace Engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    _size = size;
    GeometryChanged();
}

ColliderGeometry BoxCollider::Geometry() const {
    ColliderGeometry geometry;
    geometry.Shape = ColliderShape::Box;
    geometry.Center = Center();
    geometry.Size = _size;
    return geometry;
}

void BoxCollider::Describe(Schema<BoxCollider>& schema) {
    schema.Inherit<Collider>().Field("Size", &BoxCollider::_size);
}

}  // namespace Engine
