#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

namespace Engine {

class Context;
class DiContainer;
class ProjectContext;
class Scene;

// The contexts of one runtime (a runtime service): it runs the containers' ticks in the frame phases
// FixedTick, Tick and LateTick (contexts in the order they were initialised, each in its binding and
// execution order), finds the context of a container, and composes, initialises and ends the scene
// context of each scene that has one, when the scene manager builds, loads and unloads the scene.
class ContextRegistry {
public:
    explicit ContextRegistry(Runtime& runtime);
    ~ContextRegistry();
    ContextRegistry(const ContextRegistry&) = delete;
    ContextRegistry& operator=(const ContextRegistry&) = delete;

    // The registry of the runtime, made on first use.
    static ContextRegistry& Of(Runtime& runtime);

    // The context whose container this is, or the nearest context of a container above it.
    Context* ContextOf(const DiContainer& container) const;
    ProjectContext* Project() const { return _project; }
    // The contexts being ticked, in tick order.
    std::vector<Context*> TickingContexts() const;

private:
    friend class Context;
    friend class ProjectContext;

    void Add(Context& context);
    void Remove(Context& context);
    void StartTicking(Context& context);
    void StopTicking(Context& context);
    void SetProject(ProjectContext* project) { _project = project; }

    void OnSceneBuilt(Scene& scene);
    void OnSceneLoaded(Scene& scene);
    void OnSceneUnloading(Scene& scene);
    void RunTicks(void (DiContainer::*tick)());

    Runtime& _runtime;
    std::unordered_map<const DiContainer*, Context*> _byContainer;
    std::vector<Context*> _ticking;
    int _tickDepth = 0;
    ProjectContext* _project = nullptr;
    std::unordered_map<const Scene*, std::vector<Context*>> _awaitingInitialize;
    HookToken _fixedTickHook;
    HookToken _tickHook;
    HookToken _lateTickHook;
    Subscription _builtToken;
    Subscription _loadedToken;
    Subscription _unloadingToken;
};

}  // namespace Engine
