/*
 * Answers questions about the scenes loaded in the current runtime and loads further ones by build
 * index. Each call fetches the scene manager through LoadedScenes, so nothing is cached between
 * calls. The two coroutines hold a reference to that manager while suspended, so it must outlive
 * them. WaitSceneActivated only watches the active scene and requests no activation.
 */
#include "game/foundation/SceneUtils.h"

#include "engine/async/Wait.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace Kelvadon::Utils {

namespace {

Engine::SceneManager& LoadedScenes() {
    return Engine::Runtime::RequireCurrent().Scenes();
}

// Compares with the six ASCII white-space characters directly, so the locale plays no part and a
// negative char needs no cast, as it would for std::isspace.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The result is a view into the caller's characters and lives no longer than they do. Text of
// blanks alone ends up empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

int SceneUtils::GetSceneIndex(std::string_view sceneName) {
    const Engine::Scene* scene = LoadedScenes().GetSceneByName(sceneName);
    return scene != nullptr ? scene->BuildIndex() : -1;
}

bool SceneUtils::IsSceneLoaded(std::string_view sceneName) {
    Engine::SceneManager& scenes = LoadedScenes();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        if (scenes.GetSceneAt(i)->Name() == sceneName) {
            return true;
        }
    }
    return false;
}

bool SceneUtils::IsSceneLoaded(Core::Scenes scene) {
    // The cast picks the build index overload; a scoped enum does not convert to int by itself.
    return IsSceneLoaded(static_cast<int>(scene));
}

bool SceneUtils::IsSceneLoaded(int buildIndex) {
    Engine::SceneManager& scenes = LoadedScenes();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        if (scenes.GetSceneAt(i)->BuildIndex() == buildIndex) {
            return true;
        }
    }
    return false;
}

bool SceneUtils::HasSceneBeginningWith(std::string_view sceneName, Engine::Scene*& scene) {
    Engine::SceneManager& scenes = LoadedScenes();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        // The out parameter doubles as the loop cursor, so each miss leaves a non-matching scene
        // in it; that is why it is reset after the loop.
        scene = scenes.GetSceneAt(i);
        if (Trim(scene->Name()).starts_with(sceneName)) {
            return true;
        }
    }
    scene = nullptr;
    return false;
}

Engine::Task<Engine::Scene*> SceneUtils::LoadingSceneAsync(int buildIndex) {
    Engine::SceneManager& scenes = LoadedScenes();
    // Named rather than a temporary of the co_await expression (g++ 12 destroys those twice).
    std::shared_ptr<Engine::SceneOperation> load =
        scenes.LoadSceneAsync(buildIndex, Engine::LoadSceneMode::Additive);
    co_await load;
    // Looked up only after the load has ended, and by build index rather than from the operation.
    co_return scenes.GetSceneByBuildIndex(buildIndex);
}

Engine::Task<> SceneUtils::WaitSceneActivated(int sceneBuildIndex) {
    Engine::SceneManager& scenes = LoadedScenes();
    // Reads the active scene afresh at each test; having no active scene counts as not yet
    // activated.
    auto activated = [&scenes, sceneBuildIndex] {
        const Engine::Scene* active = scenes.GetActiveScene();
        return active != nullptr && active->BuildIndex() == sceneBuildIndex;
    };
    co_await Engine::WaitUntil(activated);
}

}  // namespace Kelvadon::Utils
