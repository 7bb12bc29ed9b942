/*
 * Moves the focus point toward its target each frame in a capped step, remembering where it got
 * to.
 */
#include "game/combat/player/PlayerCameraFocusPoint.h"

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Kelvadon::Utils {

namespace {
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    // Landing exactly on a target within reach prevents overshooting; otherwise a speed of 5 over
    // 0.02 s moves the point 0.1 units.
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistance;
}
}  // namespace

void PlayerCameraFocusPoint::OnUpdate() {
    if (!_target) {
        return;
    }
    const float step = _moveSpeed * GetRuntime().GetTime().DeltaTime();
    const glm::vec3 position = MoveTowards(_lastPosition, _target->Position(), step);
    GetTransform().SetPosition(position);
    _lastPosition = position;
}

}  // namespace Kelvadon::Utils
