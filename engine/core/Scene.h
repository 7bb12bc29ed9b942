#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Engine {

class Runtime;

// A loaded scene: its root objects in order. Scenes are owned by the scene manager.
class Scene final : public Object {
public:
    Scene(Runtime& runtime, std::string name, int buildIndex);
    ~Scene() override;

    Runtime& GetRuntime() const { return *_runtime; }
    // The index in the build list, or -1 for a scene made at run time.
    int BuildIndex() const { return _buildIndex; }
    bool IsLoaded() const { return _loaded; }

    SceneObject& CreateObject(std::string name);
    std::vector<SceneObject*> RootObjects() const;
    std::size_t RootCount() const { return _roots.size(); }
    SceneObject& Root(std::size_t index) const { return *_roots.at(index); }
    // Finds an object by a path of names from a root, separated by '/'.
    SceneObject* Find(std::string_view path) const;

    // Whether the scene's objects receive lifecycle calls yet (false while a load is building it).
    bool IsActivated() const { return _activated; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Runtime;
    friend class BehaviourList;

    Runtime* _runtime;
    int _buildIndex;
    bool _loaded = false;
    bool _activated = false;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace Engine
