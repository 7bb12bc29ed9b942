#pragma once

#include <string>

#include "game/app/Scenes.h"
#include "game/app/loading/IAsyncOperation.h"

namespace Kelvadon::Core::LoadingService::Operations {

// Unloads the scene of a build index (or name) and waits for the unload.
class UnloadSceneOperation : public IAsyncOperation {
public:
    explicit UnloadSceneOperation(Scenes sceneType) : _buildIndex(static_cast<int>(sceneType)) {}
    explicit UnloadSceneOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}
    explicit UnloadSceneOperation(int buildIndex) : _buildIndex(buildIndex) {}

    Engine::Task<> Execute() override;

private:
    std::string _sceneName;
    int _buildIndex = -1;
};

}  // namespace Kelvadon::Core::LoadingService::Operations
