/*
 * Unloads one scene, picked by build index or by name, and finishes when the scene manager's
 * unload does.
 */
#include "game/app/loading/operations/UnloadSceneOperation.h"

#include "engine/core/Runtime.h"

namespace Kelvadon::Core::LoadingService::Operations {

Engine::Task<> UnloadSceneOperation::Execute() {
    Engine::SceneManager& scenes = Engine::Runtime::RequireCurrent().Scenes();
    // -1 is what the name constructor leaves in the index.
    if (_buildIndex != -1) {
        co_await scenes.UnloadSceneAsync(_buildIndex);
    } else {
        co_await scenes.UnloadSceneAsync(_sceneName);
    }
}

}  // namespace Kelvadon::Core::LoadingService::Operations
