/*
 * Drives the contexts of one runtime: frame hooks run the containers' ticks, and scene events
 * compose, initialise and end the scene contexts. Building a scene composes its contexts and parks
 * them in _awaitingInitialize, loading takes that list and initialises it, and unloading drops
 * what still waits and ends the scene context. _byContainer leads from a container to its context,
 * while _ticking holds the tick order and may contain nulls. Registered contexts point back to the
 * registry, and its destructor clears those pointers.
 */
#include "engine/di/ContextRegistry.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/di/Context.h"
#include "engine/di/HierarchyInjector.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"

namespace Engine {

ContextRegistry::ContextRegistry(Runtime& runtime) : _runtime(runtime) {
    _fixedTickHook = runtime.AddHook(FramePhase::FixedTick, [this] { RunTicks(&DiContainer::FixedTick); });
    _tickHook = runtime.AddHook(FramePhase::Tick, [this] { RunTicks(&DiContainer::Tick); });
    _lateTickHook = runtime.AddHook(FramePhase::LateTick, [this] { RunTicks(&DiContainer::LateTick); });
    SceneManager& scenes = runtime.Scenes();
    _builtToken = scenes.SceneBuilt.Subscribe([this](Scene& scene) { OnSceneBuilt(scene); });
    _loadedToken = scenes.SceneLoaded.Subscribe([this](Scene& scene) { OnSceneLoaded(scene); });
    _unloadingToken = scenes.SceneUnloading.Subscribe([this](Scene& scene) { OnSceneUnloading(scene); });
}

// The hooks and subscriptions capture `this`, so they are taken back before the members go.
ContextRegistry::~ContextRegistry() {
    _runtime.RemoveHook(_fixedTickHook);
    _runtime.RemoveHook(_tickHook);
    _runtime.RemoveHook(_lateTickHook);
    _builtToken.Reset();
    _loadedToken.Reset();
    _unloadingToken.Reset();
    // Contexts that outlive the registry (the runtime is going away) no longer report to it.
    std::vector<Context*> remaining;
    for (auto& [container, context] : _byContainer) {
        remaining.push_back(context);
    }
    for (Context* context : remaining) {
        context->_registry = nullptr;
    }
}

ContextRegistry& ContextRegistry::Of(Runtime& runtime) {
    return runtime.Services().GetOrCreate<ContextRegistry>(runtime);
}

// A sub-container without a context of its own gets that of the nearest registered container above
// it; null means that none is registered on the way up.
Context* ContextRegistry::ContextOf(const DiContainer& container) const {
    for (const DiContainer* current = &container; current != nullptr; current = current->Parent()) {
        auto found = _byContainer.find(current);
        if (found != _byContainer.end()) {
            return found->second;
        }
    }
    return nullptr;
}

std::vector<Context*> ContextRegistry::TickingContexts() const {
    std::vector<Context*> result;
    for (Context* context : _ticking) {
        if (context != nullptr) {
            result.push_back(context);
        }
    }
    return result;
}

void ContextRegistry::Add(Context& context) {
    _byContainer[&context.Container()] = &context;
}

void ContextRegistry::Remove(Context& context) {
    StopTicking(context);
    auto found = _byContainer.find(&context.Container());
    // Add overwrites the entry of a container that is registered again, so the entry goes only
    // while it still names this context.
    if (found != _byContainer.end() && found->second == &context) {
        _byContainer.erase(found);
    }
    for (auto& [scene, contexts] : _awaitingInitialize) {
        std::erase(contexts, &context);
    }
}

void ContextRegistry::StartTicking(Context& context) {
    if (std::find(_ticking.begin(), _ticking.end(), &context) == _ticking.end()) {
        _ticking.push_back(&context);
    }
}

void ContextRegistry::StopTicking(Context& context) {
    auto found = std::find(_ticking.begin(), _ticking.end(), &context);
    if (found == _ticking.end()) {
        return;
    }
    // Erasing during a phase would shift the entries under the index loop of RunTicks, and the
    // next context would miss its tick.
    if (_tickDepth > 0) {
        *found = nullptr;  // compacted once the running phase is over
    } else {
        _ticking.erase(found);
    }
}

// Walks by index because a tick may append to _ticking and reallocate it. With A, B, C listed, if
// A's tick stops B and starts D, the list becomes A, null, C, D: C still runs, D lies beyond the
// count of 3, and the null is erased at the end.
void ContextRegistry::RunTicks(void (DiContainer::*tick)()) {
    // Contexts initialised while the phase runs first tick in the next run of the phase.
    const std::size_t count = _ticking.size();
    ++_tickDepth;
    try {
        for (std::size_t i = 0; i < count; ++i) {
            if (Context* context = _ticking[i]) {
                (context->Container().*tick)();
            }
        }
    } catch (...) {
        --_tickDepth;
        throw;
    }
    if (--_tickDepth == 0) {
        std::erase(_ticking, nullptr);
    }
}

void ContextRegistry::OnSceneBuilt(Scene& scene) {
    std::vector<SceneContext*> found;
    for (SceneObject* root : scene.RootObjects()) {
        for (SceneContext* context : root->GetComponents<SceneContext>()) {
            found.push_back(context);
        }
    }
    if (found.empty()) {
        HierarchyInjector::RequireInjected(scene.RootObjects());
        return;
    }
    if (found.size() > 1) {
        throw ContainerError("the scene " + scene.Name() + " has " + std::to_string(found.size()) +
                             " scene contexts; a scene has at most one, on a root object");
    }
    SceneContext* sceneContext = found.front();
    // Without a project context the parent is null.
    Context* parent = _project != nullptr ? &_project->GetContext() : nullptr;
    std::vector<Context*> composed;
    sceneContext->Compose(parent, composed);
    HierarchyInjector::RequireInjected(scene.RootObjects());
    _awaitingInitialize[&scene] = std::move(composed);
}

void ContextRegistry::OnSceneLoaded(Scene& scene) {
    auto found = _awaitingInitialize.find(&scene);
    if (found == _awaitingInitialize.end()) {
        return;
    }
    // Moved out and erased first, so an Initialize that changes _awaitingInitialize does not
    // disturb this loop.
    const std::vector<Context*> contexts = std::move(found->second);
    _awaitingInitialize.erase(found);
    for (Context* context : contexts) {
        context->Initialize();
    }
}

void ContextRegistry::OnSceneUnloading(Scene& scene) {
    // A scene unloaded after it was built but before it was loaded must not leave contexts queued
    // for Initialize.
    _awaitingInitialize.erase(&scene);
    for (SceneObject* root : scene.RootObjects()) {
        for (SceneContext* sceneContext : root->GetComponents<SceneContext>()) {
            if (Context* context = sceneContext->GetContext()) {
                context->End();
            }
        }
    }
}

}  // namespace Engine
