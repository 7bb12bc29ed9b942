#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace Engine {

class Runtime;

enum class LoadSceneMode { Single, Additive };

// One scene of the build list: its name and how its objects are made.
struct SceneBuildEntry {
    std::string Name;
    std::function<void(Scene&)> Populate;
};

class SceneOperation final : public AsyncOperation {
public:
    // The scene the operation loaded (empty for unloads, or once the scene is gone).
    Scene* GetScene() const { return _scene.Get(); }
    void SetScene(Scene* scene) { _scene = scene; }

private:
    Ref<Scene> _scene;
};

// The loaded scenes in load order and the active scene. Loads and unloads are asynchronous: a load requested
// in one frame is built at the start of the next frame (BeginFrame), an unload takes effect at the end of the
// frame in which it was requested, after pending destructions.
class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void SetBuildList(std::vector<SceneBuildEntry> entries);
    const std::vector<SceneBuildEntry>& BuildList() const { return _buildList; }
    // Build index of a scene name in the build list, or -1.
    int BuildIndexOf(std::string_view name) const;

    std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(int buildIndex);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene& scene);

    // An empty scene made at once, outside the build list (build index -1); for tools and tests.
    Scene& CreateScene(std::string name);

    // Moves a root object with its subtree into the run's persistent scene ("Persistent", made on first use),
    // which loads and unloads of other scenes never touch: the object lives until the runtime ends. Throws
    // std::invalid_argument for an object that is not a root object of a loaded scene.
    void MakePersistent(SceneObject& object);
    // The persistent scene, or null before anything was made persistent.
    Scene* PersistentScene() const { return _persistent.Get(); }

    Scene* GetActiveScene() const { return _active.Get(); }
    bool SetActiveScene(Scene& scene);
    int SceneCount() const { return static_cast<int>(_loaded.size()); }
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetSceneByName(std::string_view name) const;

    // Raised after a scene's objects are made and before any of their lifecycle calls.
    Event<Scene&> SceneBuilt;
    // Raised after a loaded scene's objects received their creation calls.
    Event<Scene&> SceneLoaded;
    // Raised before an unloaded scene's objects are destroyed.
    Event<Scene&> SceneUnloading;

    // Called by the runtime.
    void ProcessLoads();
    void ProcessUnloads();
    void UnloadAllNow();

private:
    struct PendingLoad {
        int BuildIndex;
        LoadSceneMode Mode;
        std::shared_ptr<SceneOperation> Operation;
    };
    struct PendingUnload {
        Ref<Scene> Target;
        std::shared_ptr<SceneOperation> Operation;
    };

    void UnloadNow(Scene& scene);
    Scene& Build(int buildIndex);

    Runtime& _runtime;
    std::vector<SceneBuildEntry> _buildList;
    std::vector<std::unique_ptr<Scene>> _loaded;
    std::vector<PendingLoad> _pendingLoads;
    std::vector<PendingUnload> _pendingUnloads;
    Ref<Scene> _active;
    Ref<Scene> _persistent;
};

}  // namespace Engine
