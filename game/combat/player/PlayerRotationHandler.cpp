/*
 * Applies the stored direction to the view as a rotation with Y up.
 */
#include "game/combat/player/PlayerRotationHandler.h"

#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "game/combat/player/PlayerView.h"

namespace Kelvadon::Game::Player {

void PlayerRotationHandler::Tick() {
    // Compares the squared length, so directions shorter than 0.00001 keep the current facing.
    if (glm::dot(_direction, _direction) < 1e-10f) {
        return;
    }
    _view.SetRotation(Engine::LookRotation(_direction, glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace Kelvadon::Game::Player
