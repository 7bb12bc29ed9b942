/*
 * Links the names used in content and project descriptions to the C++ types behind them, with one
 * function for plain installers and one for assets and components. Neither function keeps state;
 * both write into the registry passed in.
 */
#include "game/app/AppTypes.h"

#include "game/app/GameSettings.h"
#include "game/app/ProjectInstaller.h"
#include "game/app/ProjectSettings.h"
#include "game/app/levels/LevelsConfig.h"
#include "game/app/startup/GameTestActions.h"
#include "game/app/startup/ProjectEnterPoint.h"
#include "game/play/level/LevelData.h"

namespace Kelvadon::Core {

void RegisterAppInstallers(Engine::InstallerRegistry& installers) {
    installers.Register<ProjectInstaller>("ProjectInstaller");
}

void RegisterAppTypes(Engine::TypeRegistry& types) {
    types.AddAsset<LevelSystem::LevelData>("LevelData");
    types.AddAsset<LevelSystem::LevelsConfig>("LevelsConfig");
    types.AddAsset<ProjectSettings>("ProjectSettings");
    types.AddAsset<GameSettings>("GameSettings");
    types.AddComponent<ProjectEnterPoint>("ProjectEnterPoint");
    // The two methods are registered by name as well, so renaming either one means changing its
    // string and its member pointer together.
    types.AddComponent<_Development::GameTestActions>("GameTestActions")
        .Method("LoadNextLevel", &_Development::GameTestActions::LoadNextLevel)
        .Method("ReloadLevel", &_Development::GameTestActions::ReloadLevel);
}

}  // namespace Kelvadon::Core
