/*
 * Passes the follow target to the virtual camera, if one is set.
 */
#include "game/combat/player/CameraController.h"

namespace Kelvadon::Game::Player {

void CameraController::Follow(Engine::Transform* target) {
    if (_virtualCamera) {
        _virtualCamera->Follow(target);
    }
}

}  // namespace Kelvadon::Game::Player
