/*
 * Reads the installed input source afresh on each call and limits the result to the unit circle.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/ui/EventSystem.h"
#include "engine/ui/IJoystickInput.h"

namespace Engine {

glm::vec2 Joystick::Direction() const {
    if (!IsAttached() || !IsActiveAndEnabled()) {
        return glm::vec2(0.0f);
    }
    const IJoystickInput* input = EventSystem::Of(GetRuntime()).JoystickInput();
    return input != nullptr ? ClampDirection(input->JoystickDirection()) : glm::vec2(0.0f);
}

// Keeps the direction when shortening: (3, 4) has length 5 and becomes (0.6, 0.8), while (0.3,
// 0.4) passes unchanged.
glm::vec2 Joystick::ClampDirection(glm::vec2 raw) {
    if (!std::isfinite(raw.x) || !std::isfinite(raw.y)) {
        return glm::vec2(0.0f);
    }
    const float length = glm::length(raw);
    return length > 1.0f ? raw / length : raw;
}

}  // namespace Engine
