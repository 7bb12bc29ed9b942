/*
 * Describes a sphere to the collider base class as unscaled centre and radius, and reports radius
 * changes so that the shape in use can follow.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/data/Schema.h"

namespace Engine {

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    // Without this call the base class would not learn of the new radius.
    GeometryChanged();
}

ColliderGeometry SphereCollider::Geometry() const {
    ColliderGeometry geometry;
    geometry.Shape = ColliderShape::Sphere;
    geometry.Center = Center();
    geometry.Radius = _radius;
    return geometry;
}

void SphereCollider::Describe(Schema<SphereCollider>& schema) {
    schema.Inherit<Collider>().Field("Radius", &SphereCollider::_radius);
}

}  // namespace Engine
