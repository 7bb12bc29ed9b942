#pragma once

#include <glm/vec2.hpp>

namespace Engine {

// Where on-screen joysticks get their deflection from: the input source of the run (a scripted timeline in
// headless runs). Install it with EventSystem::SetJoystickInput.
class IJoystickInput {
public:
    virtual ~IJoystickInput() = default;
    // The stick's deflection; x to the right, y up. Joysticks shorten anything longer than 1.
    virtual glm::vec2 JoystickDirection() const = 0;
};

}  // namespace Engine
