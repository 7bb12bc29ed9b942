#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "engine/di/ComponentInstaller.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/detection/EnemyDetector.h"
#include "game/combat/player/PlayerCameraFocusPoint.h"
#include "game/combat/player/PlayerView.h"

namespace Kelvadon::Game::Player {

// Composes the player's robot in the Game scene's container. The order of the bindings is the order in
// which the container initialises and ticks them: the state machine first (it acts on the joystick
// direction read in the previous frame), then rotation, input, target selection and reload. PlayerFacade
// and the joystick "Move" are bound by the scene.
class PlayerInstaller : public Engine::ComponentInstaller {
public:
    PlayerInstaller() = default;
    PlayerInstaller(const PlayerInstaller&) = default;

    void InstallBindings() override;

    static void Describe(Engine::Schema<PlayerInstaller>& schema) {
        schema.Field("_view", &PlayerInstaller::_view)
            .Field("_damageHandler", &PlayerInstaller::_damageHandler)
            .Field("_enemyDetector", &PlayerInstaller::_enemyDetector)
            .Field("_cameraFocusPoint", &PlayerInstaller::_cameraFocusPoint);
    }

private:
    Engine::Ref<PlayerView> _view;
    Engine::Ref<DamageSystem::DamageHandler> _damageHandler;
    Engine::Ref<EnemyDetector> _enemyDetector;
    Engine::Ref<Utils::PlayerCameraFocusPoint> _cameraFocusPoint;
};

}  // namespace Kelvadon::Game::Player
