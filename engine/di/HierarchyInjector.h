#pragma once

#include <concepts>
#include <vector>

#include "engine/core/SceneObject.h"

namespace Engine {

class Context;
class DiContainer;
class InstallerBase;
class Scene;

// Injects hierarchies of scene objects from a container and composes the object contexts inside them
// (see Context for the order). A component is injected through IInjectable (Injectable<Self>); a component
// that declares injection without it cannot be added to an object (engine/core/InjectionCheck.h).
class HierarchyInjector {
public:
    // Instantiates `source` through the container: the clone's components are injected and its object
    // contexts composed after it is built and placed, before any of its lifecycle calls (`afterInjection`
    // runs then too); once its creation calls have run, its new contexts are initialised.
    static SceneObject& Instantiate(DiContainer& container, const SceneObject& source, SceneObject* parent,
                                    const InstantiateHook& afterInjection = {});
    static SceneObject& Instantiate(DiContainer& container, const SceneObject& source, Scene& scene,
                                    const InstantiateHook& afterInjection = {});
    // The same, giving the clone's component that matches `component` of the source.
    template <class T>
    requires std::derived_from<T, Component>
    static T& Instantiate(DiContainer& container, const T& component, SceneObject* parent);

    // Injects an existing hierarchy (not its object contexts' subtrees, which are composed below the
    // container) and gives the contexts composed, parents first, for Initialize.
    static std::vector<Context*> Inject(DiContainer& container, SceneObject& root);
    static void Initialize(const std::vector<Context*>& contexts);

    // Composes a context over `roots`: runs the installers, starts the container with the roots'
    // components queued for injection, then composes the object contexts found, each below it. With
    // `rootsCarryTheContext`, the object context on the roots is the one being composed. Appends every
    // context composed (this one first) to `composed`.
    static void Compose(Context& context, const std::vector<SceneObject*>& roots, bool rootsCarryTheContext,
                        const std::vector<InstallerBase*>& installers, std::vector<Context*>& composed);

    // Refuses hierarchies that hold a component declaring injection that no container injected (its scene
    // has no scene context, say): one ConfigurationError with a line per such component, in hierarchy
    // order, each naming the component's object. Run once a scene is composed, before its lifecycle calls.
    static void RequireInjected(const std::vector<SceneObject*>& roots);
};

template <class T>
requires std::derived_from<T, Component> T& HierarchyInjector::Instantiate(DiContainer& container,
                                                                           const T& component,
                                                                           SceneObject* parent) {
    SceneObject& clone = Instantiate(container, component.GetSceneObject(), parent);
    Component& match = *clone.Components().at(Detail::ComponentIndex(component));
    return dynamic_cast<T&>(match);
}

}  // namespace Engine
