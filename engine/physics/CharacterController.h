#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace Engine {

// A capsule along the object's up axis that its owner moves by hand. SimpleMove moves horizontally at a
// velocity, falls under gravity (the controller keeps its own vertical speed), slides along walls and stands
// on walkable ground. While moving it passes through triggers, its own object's and descendants' colliders
// and layers that do not meet its object's; other solids stop it. As a collider it takes part like any other:
// triggers report it, queries find it. A disabled controller neither moves nor collides.
class CharacterController : public Collider {
public:
    CharacterController() = default;

    // Moves by velocity (units per second; its vertical part is ignored) over the frame's delta time, plus
    // gravity. Returns whether the controller stands on the ground afterwards. Does nothing while disabled.
    bool SimpleMove(const glm::vec3& velocity);

    // The velocity of the last move (what it actually moved, per second).
    glm::vec3 Velocity() const { return _velocity; }
    bool IsGrounded() const { return _grounded; }

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    // Surfaces steeper than this (degrees) are walls.
    float SlopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }
    // The gap the controller keeps to what it touches.
    float SkinWidth() const { return _skinWidth; }
    void SetSkinWidth(float width) { _skinWidth = width; }

    ColliderGeometry Geometry() const override;

    static void Describe(Schema<CharacterController>& schema);

protected:
    void OnDisabled() override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    float _slopeLimit = 45.0f;
    float _skinWidth = 0.02f;

    glm::vec3 _velocity{0.0f};
    float _verticalSpeed = 0.0f;
    bool _grounded = false;
};

}  // namespace Engine
