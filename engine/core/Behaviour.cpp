/*
 * Turns changes of the enabled flag, of the object's activity and destruction into lifecycle
 * calls. SetEnabled leads into RefreshLifecycle, which compares the state wanted now with
 * _enabledNotified, the last one announced, so a refresh without a change delivers nothing.
 * RunDestroyed closes the sequence and sets _destroyedCalled, after which RefreshLifecycle returns
 * at once.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Engine {

Behaviour::~Behaviour() {
    // Destruction paths unlist the behaviours they destroy; this covers any other (an object's destructor).
    if (_listed) {
        GetRuntime().Behaviours().Removed(*this);
    }
}

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    RefreshLifecycle();
}

void Behaviour::AdoptRoutine(std::shared_ptr<IOwnedRoutine> routine) {
    std::erase_if(_routines, [](const auto& r) { return !r->IsRunning(); });
    _routines.push_back(std::move(routine));
}

void Behaviour::StopAllRoutines() {
    // Working on a local list lets a Stop call adopt a routine or come back here without
    // disturbing the loop.
    auto routines = std::move(_routines);
    _routines.clear();
    for (auto& routine : routines) {
        routine->Stop();
    }
}

void Behaviour::RefreshLifecycle() {
    if (_destroyedCalled || !IsAttached()) {
        return;
    }
    const SceneObject& owner = GetSceneObject();
    if (!_created && owner.ActiveInHierarchy()) {
        _created = true;
        OnCreated();
    }
    // Worked out after OnCreated, which may itself have disabled the behaviour or deactivated its
    // object.
    const bool shouldBeEnabled =
        _created && _enabled && !_destroyedCalled && !owner.IsDestroyRequested() && owner.ActiveInHierarchy();
    if (shouldBeEnabled && !_enabledNotified) {
        _enabledNotified = true;
        if (!_started) {
            GetRuntime().Behaviours().NoteEnabledBeforeStart();
        }
        OnEnabled();
    } else if (!shouldBeEnabled && _enabledNotified) {
        _enabledNotified = false;
        // Routines belong to the object: disabling only the behaviour keeps them running.
        if (!owner.ActiveInHierarchy() || owner.IsDestroyRequested()) {
            StopAllRoutines();
        }
        OnDisabled();
    }
}

void Behaviour::RunDestroyed() {
    if (_enabledNotified) {
        _enabledNotified = false;
        StopAllRoutines();
        OnDisabled();
    }
    // Catches routines that outlived an earlier disable of the behaviour alone, or were adopted
    // during OnDisabled.
    StopAllRoutines();
    _lifespan.End();
    if (_created && !_destroyedCalled) {
        _destroyedCalled = true;
        OnDestroyed();
    }
    _destroyedCalled = true;
}

void BehaviourDispatch::Start(Behaviour& b) {
    if (b._started) {
        return;
    }
    b._started = true;
    b.OnStart();
}

}  // namespace Engine
