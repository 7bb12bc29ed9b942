/*
 * Supplies a capsule's measurements as collider geometry; each setter stores its value unchecked
 * and calls GeometryChanged, which refreshes the physics record of an enabled collider.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/data/EnumSchema.h"
#include "engine/data/Schema.h"

namespace Engine {

void Describe(EnumSchema<CapsuleDirection>& schema) {
    schema.Value("X", CapsuleDirection::X).Value("Y", CapsuleDirection::Y).Value("Z", CapsuleDirection::Z);
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    GeometryChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    GeometryChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    _direction = direction;
    GeometryChanged();
}

ColliderGeometry CapsuleCollider::Geometry() const {
    ColliderGeometry geometry;
    geometry.Shape = ColliderShape::Capsule;
    geometry.Center = Center();
    geometry.Radius = _radius;
    geometry.Height = _height;
    // The enum values serve as axis indices, X 0, Y 1 and Z 2, so renumbering them would turn the
    // capsule onto another axis.
    geometry.Direction = static_cast<int>(_direction);
    return geometry;
}

void CapsuleCollider::Describe(Schema<CapsuleCollider>& schema) {
    schema.Inherit<Collider>()
        .Field("Radius", &CapsuleCollider::_radius)
        .Field("Height", &CapsuleCollider::_height)
        .Field("Direction", &CapsuleCollider::_direction);
}

}  // namespace Engine
