#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class Behaviour;
class SceneObject;
class Transform;
class Runtime;

// Something attached to a scene object. Components are owned by their object. They are not copied: a clone
// of their object (Instantiate, object templates, pools) gets a freshly constructed component with the
// designer fields of the source (see ComponentCloning).
class Component : public Object {
public:
    ~Component() override = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& GetSceneObject() const { return *_owner; }
    Transform& GetTransform() const;
    Runtime& GetRuntime() const;
    bool IsAttached() const { return _owner != nullptr; }
    // This component as a Behaviour, or null: the same answer as a dynamic_cast, without its cost on the
    // paths that look at every component of every frame.
    Behaviour* AsBehaviour() const { return _behaviour; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

protected:
    Component() = default;

    // The component now belongs to its object (added to it, or cloned with it); before any lifecycle call.
    virtual void OnAttached() {}

private:
    friend class Behaviour;
    friend class SceneObject;
    friend struct HierarchyCloner;
    // Makes a default-constructed component of the same type (for clones).
    using CreateFn = std::unique_ptr<Component> (*)();

    SceneObject* _owner = nullptr;
    CreateFn _create = nullptr;
    Behaviour* _behaviour = nullptr;  // set by Behaviour's constructor
};

}  // namespace Engine
