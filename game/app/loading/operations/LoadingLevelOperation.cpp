/*
 * Makes sure the Game scene is present, then passes it to the level manager and finishes when the
 * level load does.
 */
#include "game/app/loading/operations/LoadingLevelOperation.h"

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "game/app/loading/operations/LoadingSceneOperation.h"
#include "game/foundation/SceneUtils.h"

namespace Kelvadon::Core::LoadingService::Operations {

Engine::Task<> LoadingLevelOperation::Execute() {
    // A Game scene that is already loaded skips this block, so the active scene then stays as it
    // was.
    if (!Utils::SceneUtils::IsSceneLoaded(Scenes::Game)) {
        LoadingSceneOperation load(Scenes::Game);
        co_await load.Execute();
    }
    Engine::Scene* game =
        Engine::Runtime::RequireCurrent().Scenes().GetSceneByBuildIndex(static_cast<int>(Scenes::Game));
    if (game == nullptr) {
        throw std::runtime_error("the Game scene is not loaded");
    }
    co_await _levelManager.LoadLevelAsync(*game);
}

}  // namespace Kelvadon::Core::LoadingService::Operations
