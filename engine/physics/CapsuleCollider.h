#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

template <class E>
class EnumSchema;

// The local axis a capsule lies along.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };
void Describe(EnumSchema<CapsuleDirection>& schema);

// A capsule with its centre, radius, total height (caps included) and axis in the object's local space. The
// height follows the scale along the axis, the radius the larger scale across it; a height below twice the
// radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return _direction; }
    void SetDirection(CapsuleDirection direction);

    ColliderGeometry Geometry() const override;

    static void Describe(Schema<CapsuleCollider>& schema);

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    CapsuleDirection _direction = CapsuleDirection::Y;
};

}  // namespace Engine
