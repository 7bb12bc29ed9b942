#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Schema.h"

namespace Kelvadon::Utils {

// The point the virtual camera follows: each frame it moves from where it was toward its target by at most
// _moveSpeed units per second of game time, so the camera trails the robot at a fixed speed. It starts from
// the world origin.
class PlayerCameraFocusPoint : public Engine::Behaviour {
public:
    PlayerCameraFocusPoint() = default;
    PlayerCameraFocusPoint(const PlayerCameraFocusPoint&) = default;

    static void Describe(Engine::Schema<PlayerCameraFocusPoint>& schema) {
        schema.Field("_moveSpeed", &PlayerCameraFocusPoint::_moveSpeed)
            .Field("_target", &PlayerCameraFocusPoint::_target);
    }

protected:
    void OnUpdate() override;

private:
    float _moveSpeed = 0.0f;
    Engine::Ref<Engine::Transform> _target;
    glm::vec3 _lastPosition{0.0f};
};

}  // namespace Kelvadon::Utils
