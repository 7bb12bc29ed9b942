/*
 * Owns the loaded scenes and carries out the queued requests to load and unload them. Requests are
 * checked at once and return an operation; ProcessLoads and ProcessUnloads later drain the queues,
 * using Build and UnloadNow for the work, and then complete or fail each operation. The active and
 * persistent scenes are held as handles into the owned list, so they read as empty once their
 * scene is gone. Each change to a scene's objects here is followed by a resync of the runtime's
 * behaviour list, which the frame walks depend on.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Runtime.h"

namespace Engine {

SceneManager::SceneManager(Runtime& runtime) : _runtime(runtime) {}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildList(std::vector<SceneBuildEntry> entries) {
    _buildList = std::move(entries);
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < _buildList.size(); ++i) {
        if (_buildList[i].Name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) {
        throw std::out_of_range("no scene with build index " + std::to_string(buildIndex) +
                                " in the build list");
    }
    auto operation = std::make_shared<SceneOperation>();
    // Only the index is kept; the entry is looked up when the scene is built, so it comes from the
    // build list in place at that time.
    _pendingLoads.push_back(PendingLoad{buildIndex, mode, operation});
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        throw std::out_of_range("no scene named '" + std::string(name) + "' in the build list");
    }
    return LoadSceneAsync(index, mode);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    Scene* scene = GetSceneByBuildIndex(buildIndex);
    if (scene == nullptr) {
        throw std::invalid_argument("scene with build index " + std::to_string(buildIndex) +
                                    " is not loaded");
    }
    return UnloadSceneAsync(*scene);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (scene == nullptr) {
        throw std::invalid_argument("scene '" + std::string(name) + "' is not loaded");
    }
    return UnloadSceneAsync(*scene);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    auto operation = std::make_shared<SceneOperation>();
    // Held as a handle because the scene may be gone before the queue is drained, for instance
    // when it was requested twice.
    _pendingUnloads.push_back(PendingUnload{Ref<Scene>(scene), operation});
    return operation;
}

Scene& SceneManager::CreateScene(std::string name) {
    auto scene = std::make_unique<Scene>(_runtime, std::move(name), -1);
    Scene& ref = *scene;
    // There is no populate step to wait for, so the scene counts as loaded and activated at once,
    // and objects added to it can receive lifecycle calls.
    ref._loaded = true;
    ref._activated = true;
    _loaded.push_back(std::move(scene));
    if (!_active) {
        _active = ref;
    }
    return ref;
}

void SceneManager::MakePersistent(SceneObject& object) {
    if (object.Parent() != nullptr || object.GetScene() == nullptr || !object.GetScene()->IsLoaded()) {
        throw std::invalid_argument("only a root object of a loaded scene can be made persistent; \"" +
                                    object.Name() + "\" is not one");
    }
    if (object.GetScene() == _persistent.Get()) {
        return;
    }
    if (!_persistent) {
        // CreateScene makes its scene active when there is none. Restoring the saved handle, even
        // an empty one, keeps the persistent scene from becoming active merely by being made.
        Ref<Scene> active = _active;
        _persistent = &CreateScene("Persistent");
        _active = active;
    }
    // Between the two calls this local is the sole owner of the object; the subtree is moved, not
    // rebuilt, so handles to it stay valid.
    std::unique_ptr<SceneObject> self = object.DetachFromOwner();
    object.AttachUnder(nullptr, _persistent.Get(), std::move(self));
    _runtime.Behaviours().Resync(object);
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.IsLoaded()) {
        return false;
    }
    _active = scene;
    return true;
}

Scene* SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_loaded.size())) {
        throw std::out_of_range("scene index " + std::to_string(index) + " is out of range");
    }
    return _loaded[static_cast<std::size_t>(index)].get();
}

// The same entry can be loaded more than once; the earliest loaded match is returned.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& scene : _loaded) {
        if (scene->BuildIndex() == buildIndex) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : _loaded) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene& SceneManager::Build(int buildIndex) {
    const SceneBuildEntry& entry = _buildList.at(static_cast<std::size_t>(buildIndex));
    auto scene = std::make_unique<Scene>(_runtime, entry.Name, buildIndex);
    Scene& ref = *scene;
    // Listed before it is populated, so Populate can already find the scene through the manager.
    // It stays unactivated until its objects are all made, which holds back their lifecycle calls.
    _loaded.push_back(std::move(scene));
    ref._loaded = true;
    try {
        if (entry.Populate) {
            entry.Populate(ref);
        }
    } catch (...) {
        // Erasing the entry also destroys the half-built scene with the objects made so far; the
        // exception then goes on to ProcessLoads.
        std::erase_if(_loaded, [&ref](const auto& s) { return s.get() == &ref; });
        throw;
    }
    SceneBuilt.Raise(ref);
    ref._activated = true;
    if (!_active) {
        _active = ref;
    }
    // The behaviour list is brought up to date before the first lifecycle calls. The loop below
    // walks a copy of the root list, so those calls may add roots.
    _runtime.Behaviours().ResyncScene(ref);
    for (SceneObject* root : ref.RootObjects()) {
        root->RefreshSubtreeLifecycle();
    }
    SceneLoaded.Raise(ref);
    return ref;
}

void SceneManager::ProcessLoads() {
    // Takes the whole queue, so a load requested while these are being built waits for the next
    // frame.
    auto loads = std::move(_pendingLoads);
    _pendingLoads.clear();
    for (auto& load : loads) {
        try {
            if (load.Mode == LoadSceneMode::Single) {
                while (!_loaded.empty()) {
                    UnloadNow(*_loaded.back());
                }
            }
            Scene& scene = Build(load.BuildIndex);
            if (load.Mode == LoadSceneMode::Single) {
                // Build only fills an empty active slot, and code called during the load may have
                // filled it already, so Single mode sets it outright.
                _active = scene;
            }
            // Stored before completion, so whoever reacts to the completed operation can already
            // read the scene.
            load.Operation->SetScene(&scene);
            load.Operation->Complete();
        } catch (...) {
            // A failure is logged and handed to its own operation; the remaining loads still run.
            _runtime.GetLog().Error("Loading scene " + std::to_string(load.BuildIndex) + " failed");
            load.Operation->Fail(std::current_exception());
        }
    }
}

void SceneManager::UnloadNow(Scene& scene) {
    SceneUnloading.Raise(scene);
    // Destroy the roots with their disabled and destroyed calls, last root first.
    std::vector<Ref<SceneObject>> roots(scene._roots.size());
    for (std::size_t i = 0; i < scene._roots.size(); ++i) {
        // Collected as handles because the teardown calls below may change the scene's root list.
        roots[i] = scene._roots[i].get();
    }
    for (auto& root : roots) {
        if (SceneObject* object = root.Get()) {
            object->TeardownSubtree();
        }
    }
    scene._loaded = false;
    scene._activated = false;
    // Done while the scene and its objects still exist, since the behaviour list holds plain
    // pointers to them.
    _runtime.Behaviours().ResyncScene(scene);
    auto it =
        std::find_if(_loaded.begin(), _loaded.end(), [&scene](const auto& s) { return s.get() == &scene; });
    // Ownership moves to a local, so the list can drop the entry and a new active scene can be
    // chosen before the objects are freed.
    std::unique_ptr<Scene> owned = std::move(*it);
    _loaded.erase(it);
    // With Persistent, A and B loaded in that order and A active, unloading A makes B active;
    // unloading B after that leaves Persistent.
    if (_active.Get() == &scene) {
        // The next active scene is the first one loaded; the persistent scene only when nothing else is.
        _active = Ref<Scene>();
        for (const auto& loaded : _loaded) {
            if (loaded.get() != _persistent.Get()) {
                _active = loaded.get();
                break;
            }
        }
        if (!_active && !_loaded.empty()) {
            _active = _loaded.front().get();
        }
    }
    // Freed last, when neither the list nor the active handle refers to the scene any more.
    owned.reset();
}

void SceneManager::ProcessUnloads() {
    auto unloads = std::move(_pendingUnloads);
    _pendingUnloads.clear();
    for (auto& unload : unloads) {
        if (Scene* scene = unload.Target.Get(); scene != nullptr && scene->IsLoaded()) {
            UnloadNow(*scene);
        }
        // Completed even when the scene was already gone, so a second request for the same scene
        // does not wait forever.
        unload.Operation->Complete();
    }
}

void SceneManager::UnloadAllNow() {
    _pendingLoads.clear();
    // Takes the newest scene each time and tests the list afresh, so a scene created by a teardown
    // call is unloaded too.
    while (!_loaded.empty()) {
        UnloadNow(*_loaded.back());
    }
    // Their scenes went in the loop above, so only the operations are left to complete.
    for (auto& unload : _pendingUnloads) {
        unload.Operation->Complete();
    }
    _pendingUnloads.clear();
}

}  // namespace Engine
