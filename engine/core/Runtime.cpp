/*
 * Drives the engine: it owns scenes, services and frame hooks, and runs the frame from the clock
 * to the final clean-up. Frame gathers behaviours into a shared buffer before each stage, then
 * calls those that are active and started, with hooks in between. Destroy only queues an object;
 * ProcessDestructions later passes the due ones to DestroyNow near the end of the frame. Runtimes
 * register in a per-thread list, through which Current finds the newest.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Behaviour.h"

namespace Engine {

namespace {
thread_local std::vector<Runtime*> t_runtimes;
}

Runtime::Runtime(RuntimeOptions options) : _random(options.Seed), _hooks(kFramePhaseCount) {
    // The persistent data folder is made here, before any scene, component or service exists.
    _application = std::make_unique<Application>(*this, options.DataDir);
    _scenes = std::make_unique<SceneManager>(*this);
    if (options.ConsoleLog) {
        _log.AddSink(std::make_shared<ConsoleLogSink>());
    }
    // Registered last, so a constructor that throws leaves no dangling entry.
    t_runtimes.push_back(this);
}

Runtime::~Runtime() {
    // Shutdown runs before the entry is erased, so code called while scenes unload can still find
    // this runtime.
    Shutdown();
    std::erase(t_runtimes, this);
}

Runtime* Runtime::Current() {
    return t_runtimes.empty() ? nullptr : t_runtimes.back();
}

bool Runtime::Exists(const Runtime* runtime) {
    // Compares addresses without dereferencing, so a pointer to a runtime already destroyed may be
    // passed. Runtimes of other threads are not found.
    return std::find(t_runtimes.begin(), t_runtimes.end(), runtime) != t_runtimes.end();
}

Runtime& Runtime::RequireCurrent() {
    Runtime* runtime = Current();
    if (runtime == nullptr) {
        throw std::logic_error("no engine runtime exists on this thread");
    }
    return *runtime;
}

void Runtime::Shutdown() {
    if (_shutDown) {
        return;
    }
    // Set before the teardown, so a nested call returns at once and the destructor can follow an
    // explicit shutdown.
    _shutDown = true;
    // Scenes go first, while services and hooks still exist for whatever the unloading calls.
    _scenes->UnloadAllNow();
    _pendingDestroy.clear();
    _services.Clear();
    for (auto& list : _hooks) {
        list.reset();
    }
}

HookToken Runtime::AddHook(FramePhase phase, std::function<void()> fn, int order) {
    auto& slot = _hooks[static_cast<std::size_t>(phase)];
    // The list is copied and replaced, never edited in place, because RunHooks may be iterating
    // over the old one. A hook added or removed during a run therefore takes effect from the next
    // run of that phase.
    auto next = std::make_shared<std::vector<Hook>>(slot ? *slot : std::vector<Hook>{});
    HookToken token{phase, ++_lastHookId};
    Hook hook{token.Id, order, std::make_shared<std::function<void()>>(std::move(fn))};
    // Keep ascending order; equal orders stay in insertion order.
    auto position = std::upper_bound(next->begin(), next->end(), order,
                                     [](int value, const Hook& h) { return value < h.Order; });
    next->insert(position, std::move(hook));
    slot = std::move(next);
    return token;
}

void Runtime::RemoveHook(HookToken token) {
    if (!token) {
        return;
    }
    auto& slot = _hooks[static_cast<std::size_t>(token.Phase)];
    if (!slot) {
        return;
    }
    auto next = std::make_shared<std::vector<Hook>>(*slot);
    std::erase_if(*next, [&token](const Hook& h) { return h.Id == token.Id; });
    slot = std::move(next);
}

void Runtime::RunHooks(FramePhase phase) {
    // Holding the shared pointer keeps this list and its functions alive even if a hook replaces
    // the slot.
    std::shared_ptr<const std::vector<Hook>> snapshot = _hooks[static_cast<std::size_t>(phase)];
    if (!snapshot) {
        return;
    }
    for (const Hook& hook : *snapshot) {
        (*hook.Fn)();
    }
}

void Runtime::GatherBehaviours(std::vector<Behaviour*>& out) {
    // Clearing keeps the capacity, so a reused buffer seldom allocates. The result holds raw
    // pointers and is valid only until a behaviour is destroyed.
    out.clear();
    for (int i = 0; i < _scenes->SceneCount(); ++i) {
        Scene* scene = _scenes->GetSceneAt(i);
        if (!scene->IsActivated()) {
            continue;
        }
        for (const auto& root : scene->_roots) {
            root->CollectBehaviours(out, false);
        }
    }
}

void Runtime::ForEachActiveBehaviour(const std::function<void(Behaviour&)>& visit) {
    std::vector<Behaviour*> behaviours;
    GatherBehaviours(behaviours);
    // The visitor may destroy or disable behaviours, so handles replace the raw pointers and the
    // state is tested again just before each visit. A local list is used because the shared buffer
    // may be in use by Frame.
    std::vector<Ref<Behaviour>> handles(behaviours.begin(), behaviours.end());
    for (auto& handle : handles) {
        if (Behaviour* b = handle.Get(); b != nullptr && b->IsActiveAndEnabled()) {
            visit(*b);
        }
    }
}

void Runtime::RunPendingStarts(std::vector<Behaviour*>& behaviours) {
    // Objects are destroyed only at the end of a frame, so the gathered pointers stay valid here.
    for (Behaviour* b : behaviours) {
        // Tested at each turn, since an earlier start can disable a later behaviour.
        if (b->IsActiveAndEnabled() && !b->HasStarted()) {
            BehaviourDispatch::Start(*b);
        }
    }
}

void Runtime::Frame(float unscaledDeltaSeconds) {
    if (_shutDown) {
        throw std::logic_error("the runtime has been shut down");
    }
    _time.BeginFrame(unscaledDeltaSeconds);
    RunHooks(FramePhase::BeginFrame);
    _scenes->ProcessLoads();

    std::vector<Behaviour*>& behaviours = _behaviourBuffer;
    while (_time.TryBeginFixedStep()) {
        // Gathered anew for each step, so behaviours added during one step can start and take part
        // in the next.
        GatherBehaviours(behaviours);
        RunPendingStarts(behaviours);
        for (Behaviour* b : behaviours) {
            // The started test still matters after the pending starts: a behaviour activated by a
            // later one's start was already passed over, and must wait for the next round.
            if (b->IsActiveAndEnabled() && b->HasStarted()) {
                BehaviourDispatch::FixedUpdate(*b);
            }
        }
        RunHooks(FramePhase::FixedTick);
        RunHooks(FramePhase::PhysicsStep);
        _time.EndFixedStep();
    }

    GatherBehaviours(behaviours);
    RunPendingStarts(behaviours);
    RunHooks(FramePhase::TaskContinuations);
    // Starts and continuations may have added or removed behaviours; new ones that have not
    // started are skipped below until the next round of starts.
    GatherBehaviours(behaviours);
    for (Behaviour* b : behaviours) {
        if (b->IsActiveAndEnabled() && b->HasStarted()) {
            BehaviourDispatch::Update(*b);
        }
    }
    RunHooks(FramePhase::Tick);
    RunHooks(FramePhase::RoutineResumption);

    GatherBehaviours(behaviours);
    for (Behaviour* b : behaviours) {
        if (b->IsActiveAndEnabled() && b->HasStarted()) {
            BehaviourDispatch::LateUpdate(*b);
        }
    }
    RunHooks(FramePhase::LateTick);

    RunHooks(FramePhase::EndOfFrame);
    // Destruction waits until the stages are over, so queued objects stay valid for the pointers
    // gathered above.
    ProcessDestructions();
    _scenes->ProcessUnloads();
    // Quit is delivered last, so the frame that requested it still completes.
    if (_application->IsQuitRequested()) {
        _application->DeliverQuit();
    }
}

void Runtime::Destroy(Object& object, float delaySeconds) {
    if (dynamic_cast<Transform*>(&object) != nullptr) {
        throw std::invalid_argument("a transform cannot be destroyed; destroy its object instead");
    }
    if (dynamic_cast<SceneObject*>(&object) == nullptr && dynamic_cast<Component*>(&object) == nullptr) {
        throw std::invalid_argument("only scene objects and components can be destroyed");
    }
    // A negative delay counts as none. A delay of 2 requested at time 10 is due at 12. The handle,
    // unlike a pointer, reads empty if the object dies before then.
    _pendingDestroy.push_back(
        PendingDestroy{Ref<Object>(object), _time.TimeSinceStart() + std::max(0.0f, delaySeconds)});
}

void Runtime::DestroyNow(Object& object) {
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
        // Stops a second destruction of the same object, including one requested from inside its
        // own teardown.
        if (sceneObject->_destroyRequested) {
            return;
        }
        sceneObject->_destroyRequested = true;
        // Teardown runs while the object is still attached; only then is ownership taken from its
        // holder and the object freed.
        sceneObject->TeardownSubtree();
        std::unique_ptr<SceneObject> owned = sceneObject->DetachFromOwner();
        owned.reset();
        return;
    }
    // The reference cast throws std::bad_cast for anything that is neither a scene object nor a
    // component.
    auto& component = dynamic_cast<Component&>(object);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        // Called before removal, so the behaviour still has its owner.
        behaviour->RunDestroyed();
    }
    SceneObject& owner = component.GetSceneObject();
    auto& components = owner._components;
    auto it = std::find_if(components.begin(), components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != components.end()) {
        // Moved out first, so the component's destructor runs after the list has been closed up.
        std::unique_ptr<Component> owned = std::move(*it);
        components.erase(it);
    }
}

void Runtime::ProcessDestructions() {
    const double now = _time.TimeSinceStart();
    // Destructions requested by destroyed calls with no delay are carried out in the same pass.
    for (std::size_t guard = 0; guard < 64; ++guard) {
        std::vector<Ref<Object>> due;
        std::vector<PendingDestroy> later;
        for (auto& pending : _pendingDestroy) {
            if (!pending.Target) {
                continue;
            }
            if (pending.DueTime <= now + 1e-9) {
                due.push_back(pending.Target);
            } else {
                later.push_back(std::move(pending));
            }
        }
        // The queue is replaced before anything is destroyed, so requests made during destruction
        // are appended to it and seen by the next pass.
        _pendingDestroy = std::move(later);
        if (due.empty()) {
            return;
        }
        for (auto& target : due) {
            // The handle is empty if the object was queued twice or went with a parent earlier in
            // this list.
            if (Object* object = target.Get()) {
                DestroyNow(*object);
            }
        }
    }
}

}  // namespace Engine
