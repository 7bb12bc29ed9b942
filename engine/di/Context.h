#pragma once

#include <memory>
#include <vector>

#include "engine/di/DiContainer.h"

namespace Engine {

class Runtime;
class Scene;
class SceneObject;
class InstallerBase;
class ContextRegistry;

// One context: a container with its place in the tree of contexts (project, scene, object), the objects
// it injected and its lifecycle. A context is composed (installers, start), then initialised, then
// ticked in the frame phases until it ends; ending it ends its child contexts first (last made first),
// then disposes its container's objects and ends the subscriptions made through its signal bus.
//
// The order in which a context comes to life, against the engine's lifecycle calls of its objects:
//   1. its installers run in order, each injected just before its InstallBindings (asset installers first,
//      then the component installers, for scene and object contexts);
//   2. its container starts: eager bindings are created in binding order, then the components of its
//      objects are injected in hierarchy order (depth first, an object's components in component order;
//      the subtree of an object that carries an object context of its own is left to that context), then
//      the objects bound to lifecycle interfaces are created in binding order;
//   3. the object contexts found in step 2 are composed the same way, one after another in hierarchy order;
//   4. the engine's creation and enabling calls of the objects run;
//   5. the contexts are initialised, parents before children (Initialize of the bound objects);
//   6. the behaviours start before their first update, and the container's ticks run in the frame phases
//      FixedTick, Tick and LateTick, contexts in the order they were initialised.
class Context {
public:
    enum class Kind { Project, Scene, Object };

    Context(Runtime& runtime, Kind kind, std::shared_ptr<DiContainer> container, Context* parent,
            SceneObject* object, Scene* scene);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Kind GetKind() const { return _kind; }
    DiContainer& Container() const { return *_container; }
    const std::shared_ptr<DiContainer>& ContainerPointer() const { return _container; }
    Context* Parent() const { return _parent; }
    const std::vector<Context*>& Children() const { return _children; }
    // The object that carries the context (object and scene contexts), and its scene.
    SceneObject* Object() const { return _object; }
    Scene* GetScene() const { return _scene; }
    Runtime& GetRuntime() const { return *_runtime; }

    bool IsInitialized() const { return _initialized; }
    bool IsEnded() const { return _ended; }

    // Runs the installers into the container in order, injecting each one first.
    void Install(const std::vector<InstallerBase*>& installers);
    void Start();
    void Initialize();
    void End();

private:
    friend class ContextRegistry;

    void Detach();

    Runtime* _runtime;
    Kind _kind;
    std::shared_ptr<DiContainer> _container;
    Context* _parent;
    SceneObject* _object;
    Scene* _scene;
    ContextRegistry* _registry;
    std::vector<Context*> _children;
    bool _initialized = false;
    bool _ended = false;
};

}  // namespace Engine
