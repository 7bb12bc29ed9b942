/*
 * Checks that all four scene references are set before binding any of them, so a failed check
 * leaves the container untouched by this installer.
 */
#include "game/play/GameSceneBindings.h"

#include <stdexcept>

namespace Kelvadon::Game {

void GameSceneBindings::InstallBindings() {
    if (!_player || !_playerHealth || !_joystick || !_cameraController) {
        // Names the first gap in this order: with _playerHealth and _joystick both unset, the
        // message says "_playerHealth". The last branch needs no test, since the outer condition
        // leaves only the camera controller.
        const char* missing = !_player         ? "_player"
                              : !_playerHealth ? "_playerHealth"
                              : !_joystick     ? "_joystick"
                                               : "_cameraController";
        throw std::invalid_argument("GameSceneBindings on \"" + GetSceneObject().Name() + "\": " + missing +
                                    " is not set");
    }
    Container().BindInstance(*_player).IfNotBound();
    Container().BindInstance(*_playerHealth).IfNotBound();
    Container().BindInstance(*_cameraController).IfNotBound();
    Container().Bind<Engine::Joystick>().WithId("Move").FromInstance(*_joystick);
}

}  // namespace Kelvadon::Game
