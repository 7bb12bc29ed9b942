#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/FrameCalls.h"
#include "engine/core/InjectionCheck.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;
class Runtime;
class Behaviour;

// An object of a scene: a name, an active flag, a layer, a tag, a transform, components and children in
// sibling order. Its scene owns it (its parent, when it has one); a detached object (an object template's
// prototype) belongs to whoever created it and never receives lifecycle calls.
class SceneObject final : public Object {
public:
    static constexpr const char* kUntagged = "Untagged";

    SceneObject(Runtime& runtime, std::string name);
    ~SceneObject() override;

    static std::unique_ptr<SceneObject> CreateDetached(Runtime& runtime, std::string name);

    Runtime& GetRuntime() const { return *_runtime; }
    Scene* GetScene() const { return _scene; }
    Transform& GetTransform() const { return *_transform; }

    bool ActiveSelf() const { return _activeSelf; }
    void SetActive(bool active);
    // Active itself, every ancestor active, and part of a scene whose objects have been activated.
    bool ActiveInHierarchy() const;

    int Layer() const { return _layer; }
    void SetLayer(int layer);
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    SceneObject* Parent() const { return _parent; }
    SceneObject& Root();
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& Child(std::size_t index) const { return *_children.at(index); }
    std::vector<SceneObject*> Children() const;
    // Finds a descendant by a path of child names separated by '/'; null when there is none.
    SceneObject* Find(std::string_view path) const;

    // Moves the object under `parent` (null: to the root of its scene, or of the parent's scene), last among
    // its new siblings. With worldPositionStays the world placement is kept, otherwise the local one.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const SceneObject& ancestor) const;

    SceneObject& CreateChild(std::string name);

    template <class T, class... Args>
    requires std::derived_from<T, Component> T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first in hierarchy order, the object itself first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The object itself first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Visits the object and its descendants depth first in hierarchy order.
    void Walk(const std::function<void(SceneObject&)>& visit, bool includeInactive = true);

    bool IsDestroyRequested() const { return _destroyRequested; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;
    friend struct HierarchyCloner;
    friend class BehaviourList;

    void AttachComponent(std::unique_ptr<Component> component);
    std::unique_ptr<SceneObject> DetachFromOwner();
    void AttachUnder(SceneObject* parent, Scene* scene, std::unique_ptr<SceneObject> self);
    void SetSceneRecursive(Scene* scene);
    void RefreshSubtreeLifecycle();
    void CollectBehaviours(std::vector<Behaviour*>& out, bool includeInactive);
    void TeardownSubtree();

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Runtime* _runtime;
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    int _layer = 0;
    std::string _tag = kUntagged;
    bool _destroyRequested = false;
};

using InstantiateHook = std::function<void(SceneObject& clone)>;

// Clones a live hierarchy: objects, their components (see ComponentCloning) and children. Handles inside the
// clone that pointed into the source hierarchy point to the matching clone objects. The clone is named
// "<source name>(Clone)" and placed under `parent` (null: the root of the active scene), or at the root of
// `scene`; `beforeLifecycle` runs after the clone is built and placed, before any of its lifecycle calls.
SceneObject& Instantiate(const SceneObject& source, SceneObject* parent,
                         const InstantiateHook& beforeLifecycle = {});
SceneObject& Instantiate(const SceneObject& source, Scene& scene,
                         const InstantiateHook& beforeLifecycle = {});
// Clones a detached copy of the hierarchy (for object templates); it receives no lifecycle calls.
std::unique_ptr<SceneObject> CloneDetached(const SceneObject& source, std::string name);

// Clones the component's object and gives the matching component of the clone.
template <class T>
requires std::derived_from<T, Component> T& Instantiate(const T& component, SceneObject* parent,
                                                        const InstantiateHook& beforeLifecycle = {});

// Destruction takes effect at the end of the frame (or of the frame in which the delay runs out).
void Destroy(SceneObject& object, float delaySeconds = 0.0f);
void Destroy(Component& component, float delaySeconds = 0.0f);

// ---- implementation ----

namespace Detail {
[[noreturn]] void ThrowNotDefaultConstructible(const std::type_info& type);

template <class T>
std::unique_ptr<Component> CreateComponent() {
    if constexpr (std::is_default_constructible_v<T>) {
        auto component = std::make_unique<T>();
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            FrameCallsOf<T>::Assign(*component);
        }
        return component;
    } else {
        ThrowNotDefaultConstructible(typeid(T));
    }
}
}  // namespace Detail

template <class T, class... Args>
requires std::derived_from<T, Component> T& SceneObject::AddComponent(Args&&... args) {
    static_assert(!std::is_same_v<T, Transform>, "every scene object already has its transform");
    static_assert(Detail::InjectionReachable<T>(),
                  "a component that declares an injection method (Construct/Constructor) or injected fields "
                  "(InjectFields/InjectOptionalFields) must derive from Engine::Injectable<itself>, or the "
                  "container never injects it");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->_create = &Detail::CreateComponent<T>;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        Detail::FrameCallsOf<T>::Assign(*component);
    }
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : _components) {
        if (auto* typed = ComponentCast<T>(component.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : _components) {
        if (auto* typed = ComponentCast<T>(component.get())) {
            result.push_back(typed);
        }
    }
    return result;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !ActiveInHierarchy()) {
        return;
    }
    for (const auto& component : _components) {
        if (auto* typed = ComponentCast<T>(component.get())) {
            out.push_back(typed);
            if (firstOnly) {
                return;
            }
        }
    }
    for (const auto& child : _children) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) {
            return;
        }
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* current = this; current != nullptr; current = current->_parent) {
        if (T* found = current->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _owner->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _owner->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _owner->GetComponentInParent<T>();
}

namespace Detail {
// Index of the component within its object, and the component at an index; used to map clones.
std::size_t ComponentIndex(const Component& component);
}  // namespace Detail

template <class T>
requires std::derived_from<T, Component> T& Instantiate(const T& component, SceneObject* parent,
                                                        const InstantiateHook& beforeLifecycle) {
    const SceneObject& source = component.GetSceneObject();
    SceneObject& clone = Instantiate(source, parent, beforeLifecycle);
    Component& match = *clone.Components().at(Detail::ComponentIndex(component));
    return dynamic_cast<T&>(match);
}

}  // namespace Engine
