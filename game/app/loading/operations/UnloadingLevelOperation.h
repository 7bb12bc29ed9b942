#pragma once

#include "game/app/loading/IAsyncOperation.h"
#include "game/play/level/ILevelManager.h"
#include "game/services/resources/IResourceProvider.h"

namespace Kelvadon::Core::LoadingService::Operations {

// Removes the loaded level (releases its template, destroys it) and unloads the Game scene; does nothing when
// no level is recorded.
class UnloadingLevelOperation : public IAsyncOperation {
public:
    UnloadingLevelOperation(LevelSystem::ILevelManager& levelManager,
                            Game::ResourceProviders::IResourceProvider& resourceProvider)
        : _levelManager(levelManager), _resourceProvider(resourceProvider) {}

    Engine::Task<> Execute() override;

private:
    LevelSystem::ILevelManager& _levelManager;
    Game::ResourceProviders::IResourceProvider& _resourceProvider;
};

}  // namespace Kelvadon::Core::LoadingService::Operations
