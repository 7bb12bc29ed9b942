/*
 * Takes down the recorded level and then the scene around it; with no level recorded, the Game
 * scene stays loaded.
 */
#include "game/app/loading/operations/UnloadingLevelOperation.h"

#include "engine/core/SceneObject.h"
#include "game/app/loading/operations/UnloadSceneOperation.h"
#include "game/play/level/LevelFacade.h"

namespace Kelvadon::Core::LoadingService::Operations {

Engine::Task<> UnloadingLevelOperation::Execute() {
    Game::Level::LevelFacade* level = _levelManager.LoadedLevel();
    if (level == nullptr) {
        co_return;
    }
    // The template reference is read through the level, so this comes before the level is
    // destroyed.
    _resourceProvider.Release(level->LevelData().Template);
    Engine::Destroy(level->GetSceneObject());
    // Cleared ahead of the wait, so another run started meanwhile returns at the null check.
    _levelManager.SetLoadedLevel(nullptr);
    UnloadSceneOperation unload(Scenes::Game);
    co_await unload.Execute();
}

}  // namespace Kelvadon::Core::LoadingService::Operations
