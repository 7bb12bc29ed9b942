#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/data/EnumSchema.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {

// How a rotation tween given Euler angles turns.
enum class RotateMode {
    Shortest,   // the short way round to the rotation of the angles
    FullAngle,  // through every degree between the current angles and the given ones
};

inline void Describe(EnumSchema<RotateMode>& schema) {
    schema.Value("Shortest", RotateMode::Shortest).Value("FullAngle", RotateMode::FullAngle);
}

// Tweens of a transform, run by its runtime's tween manager. Each has the transform as its target (see
// KillTweens) and is linked to it, so it ends when the transform's object is destroyed.
TweenHandle TweenPosition(Transform& transform, const glm::vec3& position, float duration);
TweenHandle TweenLocalPosition(Transform& transform, const glm::vec3& localPosition, float duration);
TweenHandle TweenScale(Transform& transform, const glm::vec3& localScale, float duration);
TweenHandle TweenScale(Transform& transform, float localScale, float duration);
TweenHandle TweenRotation(Transform& transform, const glm::vec3& eulerDegrees, float duration,
                          RotateMode mode = RotateMode::Shortest);
TweenHandle TweenLocalRotation(Transform& transform, const glm::vec3& localEulerDegrees, float duration,
                               RotateMode mode = RotateMode::Shortest);
// The local scale pushed out by `punch` and swinging back to where it was.
TweenHandle PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f);
// The local position pushed out by `punch` and swinging back to where it was.
TweenHandle PunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);

// Kills every running tween of the transform (with `complete`, each sets its end value and completes);
// returns how many.
int KillTweens(Transform& transform, bool complete = false);

}  // namespace Engine
