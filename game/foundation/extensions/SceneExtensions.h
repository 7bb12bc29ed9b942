#pragma once

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Kelvadon::Utils::Extensions {

class SceneExtensions {
public:
    SceneExtensions() = delete;

    // The first component of type T carried by a root object of the scene itself (children are not
    // searched), in the engine's order of the roots; with exceptInactive, roots that are not active in the
    // hierarchy are skipped. Null when no root carries one.
    template <class T>
    static T* GetRoot(const Engine::Scene& scene, bool exceptInactive) {
        for (Engine::SceneObject* root : scene.RootObjects()) {
            if (exceptInactive && !root->ActiveInHierarchy()) {
                continue;
            }
            if (T* component = root->GetComponent<T>()) {
                return component;
            }
        }
        return nullptr;
    }
};

}  // namespace Kelvadon::Utils::Extensions
