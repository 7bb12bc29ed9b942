/*
 * Adds the robot's component types and its tier record to the registry passed in. The names are
 * plain strings, so renaming a class leaves its registered name unchanged until the string is
 * edited too.
 */
#include "game/combat/player/PlayerTypes.h"

#include "game/combat/player/CameraController.h"
#include "game/combat/player/PlayerCameraFocusPoint.h"
#include "game/combat/player/PlayerDirectionPointer.h"
#include "game/combat/player/PlayerFacade.h"
#include "game/combat/player/PlayerInstaller.h"
#include "game/combat/player/PlayerView.h"
#include "game/combat/player/tiers/TierConfig.h"

namespace Kelvadon::Game::Player {

void RegisterPlayerTypes(Engine::TypeRegistry& types) {
    types.AddComponent<PlayerFacade>("PlayerFacade");
    types.AddComponent<PlayerView>("PlayerView");
    types.AddComponent<PlayerInstaller>("PlayerInstaller");
    types.AddComponent<PlayerDirectionPointer>("PlayerDirectionPointer");
    // This class lives in the Utils namespace but is registered without it, like the others.
    types.AddComponent<Utils::PlayerCameraFocusPoint>("PlayerCameraFocusPoint");
    types.AddComponent<CameraController>("CameraController");
    // A tier is a data record and not part of a scene object, so it is added as an asset.
    types.AddAsset<Tiers::TierConfig>("TierConfig");
}

}  // namespace Kelvadon::Game::Player
