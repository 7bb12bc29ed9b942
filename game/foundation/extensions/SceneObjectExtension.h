#pragma once

#include <string>

#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"

namespace Kelvadon::Utils::Extensions {

// Conveniences on scene objects. Every operation requires a live object.
class SceneObjectExtension {
public:
    SceneObjectExtension() = delete;

    // The names from the root of the object's hierarchy down to the object, each followed by "->".
    static std::string GetParentNameHierarchy(const Engine::SceneObject& object);

    // Sets the layer of the object and of every descendant, depth first.
    static void MoveToLayer(Engine::SceneObject& object, int layer);

    static bool IsInLayerMask(const Engine::SceneObject& object, Engine::LayerMask mask) {
        return mask.Contains(object.Layer());
    }

    // Sets the tag of the object and, when needChildren is set, of every descendant, depth first.
    static void MoveToTag(Engine::SceneObject& object, const std::string& tag, bool needChildren);

    template <class T>
    static bool HasComponent(const Engine::SceneObject& object) {
        return object.GetComponent<T>() != nullptr;
    }

    // The object's component of type T, or a new one added to it.
    template <class T>
    static T& GetOrAddComponent(Engine::SceneObject& object) {
        if (T* found = object.GetComponent<T>()) {
            return *found;
        }
        return object.AddComponent<T>();
    }

    // The first component of type T on the object or its active descendants (depth first), or a new one
    // added to the object itself.
    template <class T>
    static T& GetInChildrenOrAddComponent(Engine::SceneObject& object) {
        if (T* found = object.GetComponentInChildren<T>()) {
            return *found;
        }
        return object.AddComponent<T>();
    }
};

}  // namespace Kelvadon::Utils::Extensions
