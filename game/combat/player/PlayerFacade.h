#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace Kelvadon::Game::Player {

// The root component of the player's robot: what the level and the level flow use of it.
class PlayerFacade : public Engine::Behaviour {
public:
    PlayerFacade() = default;
    PlayerFacade(const PlayerFacade& other) = default;

    // The robot's world position.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
};

}  // namespace Kelvadon::Game::Player
