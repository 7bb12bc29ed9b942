#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/app/Scenes.h"
#include "game/app/loading/IAsyncOperation.h"

namespace Kelvadon::Core::LoadingService::Operations {

// Loads a scene additively unless a scene of that build index (or name) is loaded, then makes it the active
// scene.
class LoadingSceneOperation : public IAsyncOperation {
public:
    explicit LoadingSceneOperation(Scenes sceneType) : _buildIndex(static_cast<int>(sceneType)) {}
    explicit LoadingSceneOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}
    explicit LoadingSceneOperation(int buildIndex) : _buildIndex(buildIndex) {}

    Engine::Task<> Execute() override;

    Engine::Scene* LoadedScene() const { return _loadedScene.Get(); }

private:
    Engine::Task<> LoadByIndex();
    Engine::Task<> LoadByName();

    std::string _sceneName;
    int _buildIndex = -1;
    Engine::Ref<Engine::Scene> _loadedScene;
};

}  // namespace Kelvadon::Core::LoadingService::Operations
