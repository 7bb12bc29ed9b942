/*
 * Keeps a scene's root objects and looks objects up by path. New roots are handed over through
 * SceneObject::AttachUnder, which appends them to _roots, before their lifecycle is refreshed.
 * Destruction releases them from the back.
 */
#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"

namespace Engine {

Scene::Scene(Runtime& runtime, std::string name, int buildIndex)
    : Object(std::move(name)), _runtime(&runtime), _buildIndex(buildIndex) {}

Scene::~Scene() {
    while (!_roots.empty()) {
        _roots.pop_back();
    }
}

SceneObject& Scene::CreateObject(std::string name) {
    auto object = std::make_unique<SceneObject>(*_runtime, std::move(name));
    SceneObject& ref = *object;
    ref.AttachUnder(nullptr, this, std::move(object));
    ref.RefreshSubtreeLifecycle();
    return ref;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots) {
        roots.push_back(root.get());
    }
    return roots;
}

SceneObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() == first) {
            // For "Ship/Gun" only the first root named "Ship" is searched for "Gun"; a later root
            // of the same name is not tried.
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

}  // namespace Engine
