#include "game/combat/player/PlayerTypes.h"

#include "game/combat/player/CameraController.h"
#include "game/combat/player/PlayerCameraFocusPoint.h"
#include "game/combat/player/PlayerCommonSettings.h"
#include "game/combat/player/PlayerDirectionPointer.h"
#include "game/combat/player/PlayerFacade.h"

namespace Kelvadon::Game::Player {

void RegisterPlayerTypes(Engine::TypeRegistry& types) {
    types.AddComponent<PlayerDirectionPointer>("PlayerDirectionPointer");
    types.AddComponent<PlayerFacade>("PlayerFacade");
    types.AddComponent<Utils::PlayerCameraFocusPoint>("PlayerCameraFocusPoint");
    types.AddComponent<CameraController>("CameraController");
}

}  // namespace Kelvadon::Game::Player
