/*
 * Finds or loads one scene by build index or by name and makes it the active scene. Execute picks
 * the route, the helper it awaits leaves its result in _loadedScene, and an empty result throws
 * before the active scene is touched.
 */
#include "game/app/loading/operations/LoadingSceneOperation.h"

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "game/foundation/SceneUtils.h"

namespace Kelvadon::Core::LoadingService::Operations {

Engine::Task<> LoadingSceneOperation::Execute() {
    // The name constructor leaves the index at -1, which selects the name route; 0 is an ordinary
    // build index.
    if (_buildIndex != -1) {
        co_await LoadByIndex();
    } else {
        co_await LoadByName();
    }
    if (_loadedScene == nullptr) {
        throw std::runtime_error("the scene " +
                                 (_buildIndex != -1 ? "with build index " + std::to_string(_buildIndex)
                                                    : "\"" + _sceneName + "\"") +
                                 " is not loaded");
    }
    Engine::Runtime::RequireCurrent().Scenes().SetActiveScene(*_loadedScene);
}

Engine::Task<> LoadingSceneOperation::LoadByIndex() {
    Engine::SceneManager& scenes = Engine::Runtime::RequireCurrent().Scenes();
    if (!Utils::SceneUtils::IsSceneLoaded(_buildIndex)) {
        co_await scenes.LoadSceneAsync(_buildIndex);
    }
    // The lookup runs whether or not a load was needed, so a scene that was already there is
    // picked up too.
    _loadedScene = scenes.GetSceneByBuildIndex(_buildIndex);
}

Engine::Task<> LoadingSceneOperation::LoadByName() {
    Engine::SceneManager& scenes = Engine::Runtime::RequireCurrent().Scenes();
    if (!Utils::SceneUtils::IsSceneLoaded(_sceneName)) {
        co_await scenes.LoadSceneAsync(_sceneName);
    }
    _loadedScene = scenes.GetSceneByName(_sceneName);
}

}  // namespace Kelvadon::Core::LoadingService::Operations
