#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class SceneObject;
class Transform;
class Runtime;

// Something attached to a scene object. Components are owned by their object. To be cloned with their
// object (Instantiate, object templates) a component type must be copy-constructible; copying gives a
// component that is not yet attached to anything.
class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& GetSceneObject() const { return *_owner; }
    Transform& GetTransform() const;
    Runtime& GetRuntime() const;
    bool IsAttached() const { return _owner != nullptr; }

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
    Component(const Component& other) : Object(other) {}

private:
    friend class SceneObject;
    friend struct HierarchyCloner;
    using CloneFn = std::unique_ptr<Component> (*)(const Component&);

    SceneObject* _owner = nullptr;
    CloneFn _clone = nullptr;
};

}  // namespace Engine
