#pragma once

#include <glm/vec3.hpp>

#include "engine/di/Deps.h"
#include "engine/di/ITickable.h"

namespace Kelvadon::Game::Player {

class PlayerView;

// Turns the robot to face Direction, at once, each frame (a zero direction keeps the facing). The move and
// attack states write the direction.
class PlayerRotationHandler : public Engine::ITickable {
public:
    using Inject = Engine::Deps<PlayerView&>;
    explicit PlayerRotationHandler(PlayerView& view) : _view(view) {}

    void Tick() override;

    glm::vec3 Direction() const { return _direction; }
    void SetDirection(glm::vec3 direction) { _direction = direction; }

private:
    PlayerView& _view;
    glm::vec3 _direction{0.0f};
};

}  // namespace Kelvadon::Game::Player
