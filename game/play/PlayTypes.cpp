#include "game/play/PlayTypes.h"

#include "game/play/level/LevelFacade.h"
#include "game/play/level/LevelInstaller.h"

namespace Kelvadon::Game {

void RegisterPlayTypes(Engine::TypeRegistry& types) {
    types.AddComponent<Level::LevelFacade>("LevelFacade");
    types.AddComponent<Level::LevelInstaller>("LevelInstaller");
}

}  // namespace Kelvadon::Game
