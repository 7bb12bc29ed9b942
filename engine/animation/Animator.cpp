/*
 * Runs one state machine for a component and sends the events of its clips to the component's own
 * object. The machine is built from the controller by SetController or on enabling; from then on
 * the animation system calls AnimationStep in every frame, which updates the machine and passes
 * each event to DispatchEvent. Setters, getters and Play forward to the machine and cope with
 * having none; a failed setter or Play becomes an error line, once per id. Events can call back
 * into this component in the middle of a step, so a controller change or restart asked for then is
 * parked and applied after the machine's update returns.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace Engine {

Animator::Animator(const AnimatorController* controller) {
    SetController(controller);
}

// Validates before it changes anything, so a throw leaves the present controller and machine as
// they were. Null removes both. Outside a step the machine is built anew even for the same
// controller, which puts parameters and states back to their defaults.
void Animator::SetController(const AnimatorController* controller) {
    if (controller) {
        controller->Validate();
    }
    if (_stepping) {
        // Swapped in when the current step is over, so that the machine being stepped stays alive.
        _pendingController = controller;
        // A flag of its own, because a null pending controller is a real request: remove the
        // current one after the step.
        _hasPendingController = true;
        return;
    }
    _controller = controller;
    _machine.reset();
    _machineController = nullptr;
    if (_controller) {
        _machine.emplace(*_controller);
        _machineController = _controller;
    }
}

// Compares the machine's controller with the current one because the designer field writes
// `_controller` directly, without going through SetController. A restart keeps the parameters and
// transitions copied when the machine was built; a changed controller pointer leads to a new
// build.
void Animator::Rebuild() {
    if (_machine && _controller != nullptr && _machineController == _controller) {
        // Enabled again on the same controller (a pooled effect, a marker shown again): the machine it has
        // starts over as a new one would.
        _machine->Restart();
        return;
    }
    _machine.reset();
    _machineController = nullptr;
    if (_controller == nullptr) {
        return;
    }
    // The machine's constructor validates and may throw. The animator then stays without a machine
    // and `_machineController` stays null, so the next enabling tries to build again.
    try {
        _machine.emplace(*_controller);
        _machineController = _controller;
    } catch (const std::invalid_argument& e) {
        GetRuntime().GetLog().Error("animator on '" + GetSceneObject().Name() + "': " + e.what());
    }
}

void Animator::OnEnabled() {
    if (_stepping) {
        // Re-enabled by one of its own events: start over once the step is done.
        _pendingController = _controller;
        _hasPendingController = true;
    } else {
        Rebuild();
    }
    AnimationSystem::Of(GetRuntime()).Add(*this, AnimationSystem::Stage::Animation);
}

// The machine is kept while disabled, so that Rebuild can restart it instead of building another.
void Animator::OnDisabled() {
    if (auto* system = GetRuntime().Services().Find<AnimationSystem>()) {
        system->Remove(*this);
    }
}

void Animator::AnimationStep(float deltaTime) {
    if (!_machine || !IsActiveAndEnabled()) {
        return;
    }
    _stepping = true;
    AnimationSystem& system = AnimationSystem::Of(GetRuntime());
    Ref<SceneObject> self(GetSceneObject());
    try {
        auto deliver = [&](const AnimationEvent& event) {
            // Tested anew for each event, since a method called by an earlier one may have removed
            // the object or disabled this animator; events are dropped while either is so.
            if (SceneObject* object = self.Get(); object != nullptr && IsActiveAndEnabled()) {
                system.DispatchEvent(*object, event);
            }
        };
        _machine->Update(deltaTime, deliver);
    } catch (...) {
        // Left set, the flag would make a later SetController park its controller instead of
        // applying it.
        _stepping = false;
        throw;
    }
    _stepping = false;
    if (_hasPendingController) {
        _hasPendingController = false;
        _controller = _pendingController;
        Rebuild();
    }
}

// Remembers the spelling behind an id, because the machine works with ids alone and an error could
// otherwise only give the number.
std::int32_t Animator::Named(std::string_view name) {
    const std::int32_t id = HashName(name);
    const bool known =
        std::any_of(_names.begin(), _names.end(), [id](const auto& n) { return n.first == id; });
    if (!known) {
        _names.emplace_back(id, std::string(name));
    }
    return id;
}

// Keyed by id alone, so a parameter and a state of the same name share one report: after a missing
// parameter "Run", a missing state "Run" stays silent.
void Animator::ReportOnce(std::int32_t id, const std::string& what) {
    if (std::find(_reported.begin(), _reported.end(), id) != _reported.end()) {
        return;
    }
    _reported.push_back(id);
    const std::string controller = _controller ? "controller '" + _controller->Name() + "'" : "no controller";
    GetRuntime().GetLog().Error("animator on '" + GetSceneObject().Name() + "' (" + controller +
                                "): " + what);
}

// Unattached, there is no object or log to report through. The id is not marked as reported then,
// so the first failure after attaching is still written.
void Animator::Report(std::int32_t id, AnimatorParameterResult result, const char* type) {
    if (result == AnimatorParameterResult::Ok || !IsAttached()) {
        return;
    }
    auto named = std::find_if(_names.begin(), _names.end(), [id](const auto& n) { return n.first == id; });
    const std::string name =
        named != _names.end() ? "'" + named->second + "'" : "with id " + std::to_string(id);
    ReportOnce(id, result == AnimatorParameterResult::Missing ? "no parameter " + name
                                                              : "parameter " + name + " is not a " + type);
}

// Without a machine the parameter counts as missing and the value is not kept for a machine built
// later. The other setters do the same.
void Animator::SetFloat(std::int32_t id, float value) {
    Report(id, _machine ? _machine->SetFloat(id, value) : AnimatorParameterResult::Missing, "float");
}

void Animator::SetInteger(std::int32_t id, int value) {
    Report(id, _machine ? _machine->SetInteger(id, value) : AnimatorParameterResult::Missing, "int");
}

void Animator::SetBool(std::int32_t id, bool value) {
    Report(id, _machine ? _machine->SetBool(id, value) : AnimatorParameterResult::Missing, "bool");
}

void Animator::SetTrigger(std::int32_t id) {
    Report(id, _machine ? _machine->SetTrigger(id) : AnimatorParameterResult::Missing, "trigger");
}

void Animator::ResetTrigger(std::int32_t id) {
    Report(id, _machine ? _machine->ResetTrigger(id) : AnimatorParameterResult::Missing, "trigger");
}

std::optional<float> Animator::GetFloat(std::int32_t id) const {
    return _machine ? _machine->GetFloat(id) : std::nullopt;
}

std::optional<int> Animator::GetInteger(std::int32_t id) const {
    return _machine ? _machine->GetInteger(id) : std::nullopt;
}

std::optional<bool> Animator::GetBool(std::int32_t id) const {
    return _machine ? _machine->GetBool(id) : std::nullopt;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(Named(stateName), layer, normalizedTime);
}

void Animator::Play(std::int32_t stateId, int layer, float normalizedTime) {
    if (_machine && _machine->Play(stateId, layer, normalizedTime)) {
        return;
    }
    if (!IsAttached()) {
        return;
    }
    auto named =
        std::find_if(_names.begin(), _names.end(), [stateId](const auto& n) { return n.first == stateId; });
    const std::string name =
        named != _names.end() ? "'" + named->second + "'" : "with id " + std::to_string(stateId);
    ReportOnce(stateId, "no state " + name + " on layer " + std::to_string(layer));
}

int Animator::LayerCount() const {
    return _machine ? _machine->LayerCount() : 0;
}

// The layer is tested here because the machine indexes with at(), which throws when out of range.
std::string Animator::CurrentStateName(int layer) const {
    return _machine && layer >= 0 && layer < _machine->LayerCount() ? _machine->CurrentStateName(layer) : "";
}

bool Animator::IsInState(std::string_view stateName, int layer) const {
    return _machine && layer >= 0 && layer < _machine->LayerCount() &&
           _machine->CurrentStateId(layer) == HashName(stateName);
}

double Animator::NormalizedTime(int layer) const {
    return _machine && layer >= 0 && layer < _machine->LayerCount() ? _machine->NormalizedTime(layer) : 0.0;
}

}  // namespace Engine
