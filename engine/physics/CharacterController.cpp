/*
 * Moves a capsule by hand once per call, with its own vertical speed standing in for simulated
 * gravity. SimpleMove brings the record up to date with the object, lets MoveCharacter work out
 * where the capsule can go, then writes the result to both the transform and the record. The
 * grounded flag and vertical speed carry over from one call to the next.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Schema.h"
#include "engine/physics/CharacterMotion.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void CharacterController::Describe(Schema<CharacterController>& schema) {
    schema.Inherit<Collider>()
        .Field("Radius", &CharacterController::_radius)
        .Field("Height", &CharacterController::_height)
        .Field("SlopeLimit", &CharacterController::_slopeLimit)
        .Field("SkinWidth", &CharacterController::_skinWidth);
}

void CharacterController::SetRadius(float radius) {
    _radius = radius;
    GeometryChanged();
}

void CharacterController::SetHeight(float height) {
    _height = height;
    GeometryChanged();
}

ColliderGeometry CharacterController::Geometry() const {
    ColliderGeometry geometry;
    geometry.Shape = ColliderShape::Capsule;
    geometry.Center = Center();
    geometry.Radius = _radius;
    geometry.Height = _height;
    geometry.Direction = 1;
    return geometry;
}

void CharacterController::OnDisabled() {
    Collider::OnDisabled();
    // Motion state is cleared so that a controller enabled again starts at rest and in the air.
    _velocity = glm::vec3(0.0f);
    _verticalSpeed = 0.0f;
    _grounded = false;
}

bool CharacterController::SimpleMove(const glm::vec3& velocity) {
    ColliderRecord* record = Record();
    if (!IsActiveAndEnabled() || record == nullptr || !record->InWorld()) {
        return false;
    }
    const float dt = GetRuntime().GetTime().DeltaTime();
    // Written this way round to turn away NaN as well as zero; the velocity below divides by dt.
    if (!(dt > 0.0f)) {
        return _grounded;
    }
    Transform& transform = GetTransform();
    ObjectPose pose = PhysicsWorld::PoseOf(transform);
    record->SetLayer(Layer());
    record->SetPose(pose);

    PhysicsWorld& world = *World();
    // Fall speed does not build up while standing, yet one frame of gravity is still added, so
    // each move presses down: at -10 and 0.02 s that is a speed of -0.2 and a step of -0.004.
    if (_grounded) {
        _verticalSpeed = 0.0f;
    }
    _verticalSpeed += world.Gravity().y * dt;

    CharacterMotionSettings settings;
    settings.SlopeLimitDegrees = _slopeLimit;
    settings.SkinWidth = _skinWidth;
    const SceneObject& self = GetSceneObject();
    const glm::vec3 start = record->WorldCenter();
    const CharacterMotionResult result =
        MoveCharacter(world.Collisions(), *record, start, glm::vec3(velocity.x, 0.0f, velocity.z) * dt,
                      _verticalSpeed * dt, settings, [&self](const ColliderRecord& other) {
                          const Collider* owner = other.Owner();
                          return owner != nullptr && owner->GetSceneObject().IsChildOf(self);
                      });

    // The capsule's centre may be offset from the object's origin, so the difference is applied
    // and not the centre itself.
    const glm::vec3 moved = result.Center - start;
    transform.SetPosition(pose.Position + moved);
    pose.Position += moved;
    record->SetPose(pose);
    _grounded = result.Grounded;
    if (_grounded) {
        _verticalSpeed = 0.0f;
    }
    _velocity = moved / dt;
    return _grounded;
}

}  // namespace Engine
