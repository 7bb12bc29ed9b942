#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/data/Schema.h"

namespace Kelvadon::Utils::Transforms {

// An endless rotation of the object while it is enabled: each loop turns the local rotation through the
// Euler angles _direction (360 is a whole turn) in 1 / _speed seconds, linearly. Disabled, it stops where it
// is; enabled again, it turns on from there.
class Rotatable : public Engine::Behaviour {
public:
    Rotatable() = default;

    static void Describe(Engine::Schema<Rotatable>& schema) {
        schema.Field("_speed", &Rotatable::_speed, Engine::Speed(Engine::AboveUpTo(0.0f, 1.0f)))
            .Field("_direction", &Rotatable::_direction);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    float _speed = 0.2f;  // loops per second
    glm::vec3 _direction{0.0f, 360.0f, 0.0f};
};

}  // namespace Kelvadon::Utils::Transforms
