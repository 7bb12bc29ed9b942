#include "game/combat/player/PlayerInputHandler.h"

#include "game/foundation/extensions/VectorExtensions.h"

namespace Kelvadon::Game::Player {

void PlayerInputHandler::Tick() {
    if (_blockInput) {
        return;
    }
    // A joystick destroyed with its canvas reads as centred.
    const glm::vec2 stick = _joystick ? _joystick->Direction() : glm::vec2(0.0f);
    _direction = Utils::Extensions::VectorExtensions::ToXZPlane(stick);
}

}  // namespace Kelvadon::Game::Player
