#pragma once

#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/core/Scene.h"

namespace Kelvadon::Core {
// The build indices the code names (Startup, Loader, Popups, Game); its values are defined with the
// application's composition.
enum class Scenes : int;
}  // namespace Kelvadon::Core

namespace Kelvadon::Utils {

// Questions about the loaded scenes of the current runtime, and additive loading by build index. Scenes are
// scanned in the engine's order (index 0 up to the number of loaded scenes); the first match wins.
class SceneUtils {
public:
    SceneUtils() = delete;

    // The build index of the loaded scene of that name, or -1 when none is loaded.
    static int GetSceneIndex(std::string_view sceneName);

    // Exact, case-sensitive name.
    static bool IsSceneLoaded(std::string_view sceneName);
    static bool IsSceneLoaded(Core::Scenes scene);
    static bool IsSceneLoaded(int buildIndex);

    // The first loaded scene whose name, trimmed of surrounding white space, starts with sceneName; scene is
    // null when there is none. An empty sceneName matches the first loaded scene.
    static bool HasSceneBeginningWith(std::string_view sceneName, Engine::Scene*& scene);

    // Loads the scene additively (a loaded scene is loaded a second time) and gives the engine's scene for
    // that build index once the load has ended.
    static Engine::Task<Engine::Scene*> LoadingSceneAsync(int buildIndex);

    // Completes at the first test, once per frame from the next update phase on, that finds the active scene
    // with that build index.
    static Engine::Task<> WaitSceneActivated(int sceneBuildIndex);
};

}  // namespace Kelvadon::Utils
