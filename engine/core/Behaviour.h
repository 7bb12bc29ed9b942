#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameCalls.h"
#include "engine/core/Lifespan.h"
#include "engine/core/SceneObject.h"

namespace Engine {

class Collider;

// A routine owned by a behaviour; the behaviour stops it when its object is deactivated or destroyed (not
// when only the behaviour is disabled).
class IOwnedRoutine {
public:
    virtual ~IOwnedRoutine() = default;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
};

// A component with lifecycle calls. The engine calls them only while the object is active in the hierarchy
// and the behaviour is enabled (OnCreated: the first time the object is active; OnDestroyed: when it is
// destroyed after having been created). Order: created -> enabled -> started (once, before its first
// update) -> fixed update / update / late update -> trigger entry -> disabled -> destroyed.
class Behaviour : public Component {
public:
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _enabledNotified; }
    bool HasStarted() const { return _started; }

    // Starts a frame routine owned by this behaviour (see engine/async/Routine.h).
    template <class R>
    auto StartRoutine(R&& routine) {
        return std::forward<R>(routine).StartOn(*this);
    }
    void StopAllRoutines();

    // Used by routine implementations to tie a routine to this behaviour.
    void AdoptRoutine(std::shared_ptr<IOwnedRoutine> routine);

    // Ends when the behaviour is destroyed (before OnDestroyed): tasks that took it stop, guarded callbacks
    // run nothing.
    Lifespan& GetLifespan() { return _lifespan; }
    const Lifespan& GetLifespan() const { return _lifespan; }

protected:
    Behaviour() { _behaviour = this; }
    ~Behaviour() override;

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnTriggerEntered(Collider& /*other*/) {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnApplicationPaused(bool /*paused*/) {}
    virtual void OnApplicationFocusChanged(bool /*focused*/) {}
    virtual void OnApplicationQuitting() {}

private:
    friend class SceneObject;
    friend class Runtime;
    friend struct BehaviourDispatch;
    friend struct HierarchyCloner;
    friend class BehaviourList;
    template <class>
    friend struct Detail::FrameCallsOf;

    void RefreshLifecycle();
    void RunDestroyed();

    bool _enabled = true;
    bool _created = false;
    bool _enabledNotified = false;
    bool _started = false;
    bool _destroyedCalled = false;
    bool _listed = false;  // in the runtime's BehaviourList
    // The per-frame calls its type overrides (Detail::FrameCallsOf); all of them unless the type was known
    // where it was made.
    std::uint8_t _frameCalls = kAllFrameCalls;
    std::vector<std::shared_ptr<IOwnedRoutine>> _routines;
    Lifespan _lifespan;
};

// Entry points through which engine modules deliver lifecycle calls.
struct BehaviourDispatch {
    static void Start(Behaviour& b);
    static void Update(Behaviour& b) { b.OnUpdate(); }
    static void LateUpdate(Behaviour& b) { b.OnLateUpdate(); }
    static void FixedUpdate(Behaviour& b) { b.OnFixedUpdate(); }
    static void TriggerEntered(Behaviour& b, Collider& other) { b.OnTriggerEntered(other); }
    static void ApplicationPaused(Behaviour& b, bool paused) { b.OnApplicationPaused(paused); }
    static void ApplicationFocusChanged(Behaviour& b, bool focused) { b.OnApplicationFocusChanged(focused); }
    static void ApplicationQuitting(Behaviour& b) { b.OnApplicationQuitting(); }
};

}  // namespace Engine
