#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/ITickable.h"
#include "engine/di/Id.h"
#include "engine/ui/Joystick.h"

namespace Kelvadon::Game::Player {

// Reads the on-screen joystick (bound under "Move") into a direction on the ground plane, once per frame.
// While the input is blocked the last direction stays, so SetDirection can steer the robot instead.
class PlayerInputHandler : public Engine::ITickable {
public:
    using Inject = Engine::Deps<Engine::Id<"Move", Engine::Joystick&>>;
    explicit PlayerInputHandler(Engine::Joystick& joystick) : _joystick(&joystick) {}

    void Tick() override;

    // World XZ direction, length up to 1.
    glm::vec3 Direction() const { return _direction; }
    void SetDirection(glm::vec3 direction) { _direction = direction; }
    bool BlockInput() const { return _blockInput; }
    void SetBlockInput(bool block) { _blockInput = block; }

private:
    Engine::Ref<Engine::Joystick> _joystick;
    glm::vec3 _direction{0.0f};
    bool _blockInput = false;
};

}  // namespace Kelvadon::Game::Player
