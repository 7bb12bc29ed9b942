#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/UIBehaviour.h"

namespace Engine {

// The on-screen joystick. Its direction comes from the runtime's joystick input source
// (EventSystem::SetJoystickInput) and is never longer than 1; it reads (0, 0) while the joystick is inactive
// or disabled, or when no source is installed.
class Joystick : public UIBehaviour {
public:
    Joystick() = default;

    glm::vec2 Direction() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }

    // A deflection shortened to length 1 when longer; anything not finite counts as centred.
    static glm::vec2 ClampDirection(glm::vec2 raw);
};

}  // namespace Engine
