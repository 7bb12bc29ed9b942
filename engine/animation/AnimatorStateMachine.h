#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace Engine {

enum class AnimatorParameterResult { Ok, Missing, WrongType };

// The playing state of one controller: parameter values and, per layer, the current state and how far it
// has played. Parameters and states are addressed by the ids of their names (HashName). The animator
// component drives one of these; it needs nothing of the scene and can be stepped on its own.
class AnimatorStateMachine {
public:
    // Where the events of a step go: a non-owning view of a callable (which must outlive the call), or
    // nothing. Making one never allocates.
    class EventSink {
    public:
        EventSink() = default;
        EventSink(std::nullptr_t) {}
        template <class F>
        requires(!std::same_as<std::remove_cvref_t<F>, EventSink> &&
                 std::invocable<F&, const AnimationEvent&>)
            EventSink(F& callable)  // NOLINT(google-explicit-constructor): passed like a callback
            : _object(static_cast<void*>(&callable)),
              _call([](void* object, const AnimationEvent& event) { (*static_cast<F*>(object))(event); }) {}

        explicit operator bool() const { return _call != nullptr; }
        void operator()(const AnimationEvent& event) const { _call(_object, event); }

    private:
        void* _object = nullptr;
        void (*_call)(void*, const AnimationEvent&) = nullptr;
    };

    // Validates the controller (see AnimatorController::Validate) and starts every layer in its default
    // state at time 0, every parameter at its default value.
    explicit AnimatorStateMachine(const AnimatorController& controller);

    // Back to where the constructor left it: every layer in its default state at time 0, every parameter at
    // its default value (a machine that starts over allocates nothing).
    void Restart();

    const std::string& ControllerName() const { return _controllerName; }

    std::optional<AnimatorParameterType> ParameterType(std::int32_t id) const;
    AnimatorParameterResult SetFloat(std::int32_t id, float value);
    AnimatorParameterResult SetInteger(std::int32_t id, int value);
    AnimatorParameterResult SetBool(std::int32_t id, bool value);
    AnimatorParameterResult SetTrigger(std::int32_t id);
    AnimatorParameterResult ResetTrigger(std::int32_t id);
    std::optional<float> GetFloat(std::int32_t id) const;
    std::optional<int> GetInteger(std::int32_t id) const;
    // A bool or a trigger (whether it is set).
    std::optional<bool> GetBool(std::int32_t id) const;

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    bool HasState(std::int32_t stateId, int layer) const;
    // Moves the layer at once to the state, at the given normalised time (0 = its beginning, clamped at
    // 0). False when the layer or the state does not exist.
    bool Play(std::int32_t stateId, int layer, float normalizedTime);

    const std::string& CurrentStateName(int layer) const;
    std::int32_t CurrentStateId(int layer) const;
    // Seconds the current state has played, scaled by its speed; not wrapped for looping clips.
    double CurrentStateTime(int layer) const;
    // The played time over the clip's length (1 for a zero-length clip); grows past 1, also when looping.
    double NormalizedTime(int layer) const;

    // One step of `deltaTime` seconds. Per layer: the first transition that may be taken (from any state,
    // then from the current state) is taken; then the current state plays on and every clip event passed
    // goes to `onEvent`. The sink may set parameters and play states of this machine.
    void Update(float deltaTime, EventSink onEvent);

private:
    struct Parameter {
        std::int32_t Id = 0;
        AnimatorParameterType Type = AnimatorParameterType::Float;
        float Float = 0.0f;
        int Int = 0;
        bool Bool = false;
    };
    struct Condition {
        AnimatorConditionMode Mode = AnimatorConditionMode::If;
        int Parameter = 0;
        float Threshold = 0.0f;
    };
    struct Transition {
        int Destination = 0;
        std::vector<Condition> Conditions;
        bool HasExitTime = false;
        float ExitTime = 1.0f;
        bool CanTransitionToSelf = true;
    };
    struct State {
        std::string Name;
        std::int32_t Id = 0;
        const AnimationClip* Clip = nullptr;
        float Speed = 1.0f;
        std::vector<Transition> Transitions;
    };
    struct Layer {
        std::vector<State> States;
        std::vector<Transition> AnyState;
        int Default = 0;
        int Current = 0;
        double Time = 0.0;
    };

    Parameter* Find(std::int32_t id);
    const Parameter* Find(std::int32_t id) const;
    int FindState(const Layer& layer, std::int32_t id) const;
    bool CanTake(const Layer& layer, const Transition& transition) const;
    void Take(Layer& layer, const Transition& transition);
    static double Normalized(const State& state, double time);

    std::string _controllerName;
    std::vector<Parameter> _parameters;
    std::vector<Parameter> _defaults;
    std::vector<Layer> _layers;
};

}  // namespace Engine
