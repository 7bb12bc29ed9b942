#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A sphere with its centre and radius in the object's local space; the radius follows the largest axis scale.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;

    float Radius() const { return _radius; }
    void SetRadius(float radius);

    ColliderGeometry Geometry() const override;

    static void Describe(Schema<SphereCollider>& schema);

private:
    float _radius = 0.5f;
};

}  // namespace Engine
