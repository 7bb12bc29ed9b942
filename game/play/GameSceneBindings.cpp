#include "game/play/GameSceneBindings.h"

#include <stdexcept>

namespace Kelvadon::Game {

void GameSceneBindings::InstallBindings() {
    if (!_player || !_playerHealth) {
        throw std::invalid_argument("GameSceneBindings on \"" + GetSceneObject().Name() +
                                    "\": " + (!_player ? "_player" : "_playerHealth") + " is not set");
    }
    Container().BindInstance(*_player).IfNotBound();
    Container().BindInstance(*_playerHealth).IfNotBound();
}

}  // namespace Kelvadon::Game
