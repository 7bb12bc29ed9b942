#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A box with its centre and edge lengths in the object's local space (static level geometry is made of
// these).
class BoxCollider : public Collider {
public:
    BoxCollider() = default;

    glm::vec3 Size() const { return _size; }
    void SetSize(const glm::vec3& size);

    ColliderGeometry Geometry() const override;

    static void Describe(Schema<BoxCollider>& schema);

private:
    glm::vec3 _size{1.0f};
};

}  // namespace Engine
