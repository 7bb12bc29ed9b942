#include "game/play/PlayTypes.h"

#include "game/play/GameInstaller.h"
#include "game/play/GameSceneBindings.h"
#include "game/play/level/LevelFacade.h"
#include "game/play/level/LevelInstaller.h"

namespace Kelvadon::Game {

void RegisterPlayTypes(Engine::TypeRegistry& types) {
    types.AddComponent<Level::LevelFacade>("LevelFacade");
    types.AddComponent<Level::LevelInstaller>("LevelInstaller");
    types.AddComponent<GameInstaller>("GameInstaller");
    types.AddComponent<GameSceneBindings>("GameSceneBindings");
}

}  // namespace Kelvadon::Game
