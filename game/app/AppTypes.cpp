#include "game/app/AppTypes.h"

#include "game/app/levels/LevelData.h"
#include "game/app/levels/LevelsConfig.h"
#include "game/app/startup/GameTestActions.h"

namespace Kelvadon::Core {

void RegisterAppTypes(Engine::TypeRegistry& types) {
    types.AddAsset<LevelSystem::LevelData>("LevelData");
    types.AddAsset<LevelSystem::LevelsConfig>("LevelsConfig");
    types.AddComponent<_Development::GameTestActions>("GameTestActions")
        .Method("LoadNextLevel", &_Development::GameTestActions::LoadNextLevel)
        .Method("ReloadLevel", &_Development::GameTestActions::ReloadLevel);
}

}  // namespace Kelvadon::Core
