/*
 * Binds existing scene objects as instances, relying on the schema's Required fields to have set
 * every reference dereferenced here.
 */
#include "game/play/GameSceneBindings.h"

namespace Kelvadon::Game {

void GameSceneBindings::InstallBindings() {
    Container().BindInstance(*_player).IfNotBound();
    Container().BindInstance(*_playerHealth).IfNotBound();
    Container().BindInstance(*_cameraController).IfNotBound();
    Container().Bind<Engine::Joystick>().WithId("Move").FromInstance(*_joystick);
}

}  // namespace Kelvadon::Game
