/*
 * Drives one engine instance frame by frame: hooks and behaviour calls run in a fixed order, and
 * structural work is held back to the edges of the frame. Queued scene loads are built near the
 * start; requested destructions, scene unloads and a requested quit are handled at the end, so the
 * walks in between can use plain pointers. Hook lists are replaced rather than edited, which lets
 * a running phase finish with the list it began with. Live runtimes are registered per thread, and
 * after Shutdown no further frame can run.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Behaviour.h"

namespace Engine {

namespace {
// Oldest first, so the back is the current one. With A and then B constructed, B is current; once
// B is destroyed, A is again.
thread_local std::vector<Runtime*> t_runtimes;
}

Runtime::Runtime(RuntimeOptions options) : _random(options.Seed), _hooks(kFramePhaseCount) {
    // The persistent data folder is made here, before any scene, component or service exists.
    _application = std::make_unique<Application>(*this, options.DataDir);
    _scenes = std::make_unique<SceneManager>(*this);
    _behaviours = std::make_unique<BehaviourList>(*_scenes);
    if (options.ConsoleLog) {
        _log.AddSink(std::make_shared<ConsoleLogSink>());
    }
    // Registered last: if an earlier step throws, the destructor does not run, and a pointer
    // listed sooner would be left dangling.
    t_runtimes.push_back(this);
}

Runtime::~Runtime() {
    // Runs before the entry is erased, so calls made during the teardown still find this runtime
    // registered.
    Shutdown();
    std::erase(t_runtimes, this);
}

Runtime* Runtime::Current() {
    return t_runtimes.empty() ? nullptr : t_runtimes.back();
}

// Compares addresses without dereferencing, so the pointer may name a runtime that is already
// gone.
bool Runtime::Exists(const Runtime* runtime) {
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
    // Set before any teardown, so a call back into Shutdown from a destroyed call returns at once.
    _shutDown = true;
    // Scenes go first: their teardown calls may still use services, add hooks or request
    // destructions, all of which are dropped below.
    _scenes->UnloadAllNow();
    _pendingDestroy.clear();
    _services.Clear();
    for (auto& list : _hooks) {
        list.reset();
    }
}

HookToken Runtime::AddHook(FramePhase phase, std::function<void()> fn, int order) {
    auto& slot = _hooks[static_cast<std::size_t>(phase)];
    // Changes a copy, because RunHooks may be iterating the present list. The copies share each
    // callable through its pointer, so state held inside a function object carries over.
    auto next = std::make_shared<std::vector<Hook>>(slot ? *slot : std::vector<Hook>{});
    // Ids start at 1, which leaves 0 to mean an empty token.
    HookToken token{phase, ++_lastHookId};
    Hook hook{token.Id, order, std::make_shared<std::function<void()>>(std::move(fn))};
    // Keep ascending order; equal orders stay in insertion order.
    auto position = std::upper_bound(next->begin(), next->end(), order,
                                     [](int value, const Hook& h) { return value < h.Order; });
    // The search lands behind equal orders: with orders 0, 0, 5 in the list, a new 0 goes to index
    // 2, before the 5.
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
    // Shared ownership keeps this list and its callables alive even if a hook replaces or clears
    // the slot.
    std::shared_ptr<const std::vector<Hook>> snapshot = _hooks[static_cast<std::size_t>(phase)];
    if (!snapshot) {
        return;
    }
    for (const Hook& hook : *snapshot) {
        (*hook.Fn)();
    }
}

void Runtime::ForEachActiveBehaviour(const std::function<void(Behaviour&)>& visit) {
    const std::vector<Behaviour*>& behaviours = _behaviours->Current();
    // A visit may destroy behaviours or change the list, so the walk uses its own handles; one
    // whose behaviour is gone reads as null and is skipped.
    std::vector<Ref<Behaviour>> handles(behaviours.begin(), behaviours.end());
    for (auto& handle : handles) {
        if (Behaviour* b = handle.Get(); b != nullptr && b->IsActiveAndEnabled()) {
            visit(*b);
        }
    }
}

void Runtime::RunPendingStarts() {
    if (!_behaviours->TakeStartsPending()) {
        return;
    }
    // Objects are destroyed only at the end of a frame, so the listed pointers stay valid here.
    for (Behaviour* b : _behaviours->Snapshot()) {
        // Tested at each behaviour's turn, since the start of an earlier one may have disabled it.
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

    // Each walk sees the behaviours listed when it began (BehaviourList::Snapshot): one that joins during a
    // walk waits for the next, one that moves keeps its place until the walk ends. A walk of a per-frame call
    // holds only the behaviours that override it; the others' calls would do nothing. A fixed step's pending
    // starts and its fixed updates see the list as it stood when the step began.
    while (_time.TryBeginFixedStep()) {
        const std::vector<Behaviour*>& fixed = _behaviours->Snapshot(FrameCall::FixedUpdate);
        RunPendingStarts();
        for (Behaviour* b : fixed) {
            if (b->IsActiveAndEnabled() && b->HasStarted()) {
                BehaviourDispatch::FixedUpdate(*b);
            }
        }
        RunHooks(FramePhase::FixedTick);
        RunHooks(FramePhase::PhysicsStep);
        _time.EndFixedStep();
    }

    // Needed besides the starts in the fixed loop: a frame may have no fixed step, and a step may
    // have brought in new behaviours.
    RunPendingStarts();
    RunHooks(FramePhase::TaskContinuations);
    for (Behaviour* b : _behaviours->Snapshot(FrameCall::Update)) {
        if (b->IsActiveAndEnabled() && b->HasStarted()) {
            BehaviourDispatch::Update(*b);
        }
    }
    RunHooks(FramePhase::Tick);
    RunHooks(FramePhase::RoutineResumption);

    for (Behaviour* b : _behaviours->Snapshot(FrameCall::LateUpdate)) {
        if (b->IsActiveAndEnabled() && b->HasStarted()) {
            BehaviourDispatch::LateUpdate(*b);
        }
    }
    RunHooks(FramePhase::LateTick);

    RunHooks(FramePhase::EndOfFrame);
    ProcessDestructions();
    _scenes->ProcessUnloads();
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
    // A negative delay counts as zero. Requested at time 10.0 with a delay of 2.5, the object is
    // due at 12.5 and goes in the first end-of-frame pass that reaches it.
    _pendingDestroy.push_back(
        PendingDestroy{Ref<Object>(object), _time.TimeSinceStart() + std::max(0.0f, delaySeconds)});
}

void Runtime::DestroyNow(Object& object) {
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
        if (sceneObject->_destroyRequested) {
            return;
        }
        // Set before the teardown, so a nested request for the same object returns above instead
        // of tearing it down twice.
        sceneObject->_destroyRequested = true;
        sceneObject->TeardownSubtree();
        _behaviours->Unlist(*sceneObject);
        std::unique_ptr<SceneObject> owned = sceneObject->DetachFromOwner();
        owned.reset();
        return;
    }
    auto& component = dynamic_cast<Component&>(object);
    if (Behaviour* behaviour = component.AsBehaviour()) {
        behaviour->RunDestroyed();
        _behaviours->Removed(*behaviour);
    }
    SceneObject& owner = component.GetSceneObject();
    auto& components = owner._components;
    auto it = std::find_if(components.begin(), components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != components.end()) {
        // Taken out before the erase, so the owner's list no longer holds the component when its
        // destructor runs at the end of this block.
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
        // Stored before anything is destroyed, so new requests from destroyed calls join this list
        // and are seen by the next pass. After 64 passes, whatever is left waits for the next
        // frame.
        _pendingDestroy = std::move(later);
        if (due.empty()) {
            return;
        }
        for (auto& target : due) {
            // An object requested twice, or destroyed along with its parent, has an empty handle
            // by now and is skipped.
            if (Object* object = target.Get()) {
                DestroyNow(*object);
            }
        }
    }
}

}  // namespace Engine
