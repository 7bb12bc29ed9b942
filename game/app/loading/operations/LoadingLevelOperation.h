#pragma once

#include "game/app/loading/IAsyncOperation.h"
#include "game/play/level/ILevelManager.h"

namespace Kelvadon::Core::LoadingService::Operations {

// Loads the Game scene unless it is loaded (it becomes the active scene), then awaits its level from the
// level manager.
class LoadingLevelOperation : public IAsyncOperation {
public:
    explicit LoadingLevelOperation(LevelSystem::ILevelManager& levelManager) : _levelManager(levelManager) {}

    Engine::Task<> Execute() override;

private:
    LevelSystem::ILevelManager& _levelManager;
};

}  // namespace Kelvadon::Core::LoadingService::Operations
