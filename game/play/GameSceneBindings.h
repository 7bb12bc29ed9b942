#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "engine/di/ComponentInstaller.h"
#include "engine/ui/Joystick.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/player/CameraController.h"
#include "game/combat/player/PlayerFacade.h"

namespace Kelvadon::Game {

// Binds the Game scene's objects that the level and its hostiles are injected with: the player's robot and
// its health and the camera controller (each only when nothing visible binds one already), and the on-screen
// joystick that steers the robot, under the identifier "Move".
class GameSceneBindings : public Engine::ComponentInstaller {
public:
    GameSceneBindings() = default;

    void InstallBindings() override;

    static void Describe(Engine::Schema<GameSceneBindings>& schema) {
        schema.Required("_player", &GameSceneBindings::_player)
            .Required("_playerHealth", &GameSceneBindings::_playerHealth)
            .Required("_joystick", &GameSceneBindings::_joystick)
            .Required("_cameraController", &GameSceneBindings::_cameraController);
    }

private:
    Engine::Ref<Player::PlayerFacade> _player;
    Engine::Ref<DamageSystem::DamageHandler> _playerHealth;
    Engine::Ref<Engine::Joystick> _joystick;
    Engine::Ref<Player::CameraController> _cameraController;
};

}  // namespace Kelvadon::Game
