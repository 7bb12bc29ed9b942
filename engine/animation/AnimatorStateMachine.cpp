/*
 * Turns a controller asset into a compact machine and steps it: names become hashed ids, and
 * parameters and destinations become indexes, so Update needs no name lookups. Parameters are
 * shared by all layers, while each layer has its own current state and its own time in seconds.
 * Update handles the layers in order: it takes at most one transition, advances the time, then
 * passes the clip's events in the stretch just covered to the sink. The sink may call back to set
 * parameters or Play, but must not destroy the machine, whose layers are still being walked.
 */
#include "engine/animation/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/animation/NameHash.h"

namespace Engine {

AnimatorStateMachine::AnimatorStateMachine(const AnimatorController& controller)
    : _controllerName(controller.Name()) {
    // Comes first because the code below relies on it: an unknown name would leave -1 as an index,
    // which CanTake, Take and Update use unchecked.
    controller.Validate();
    for (const AnimatorControllerParameter& p : controller.Parameters) {
        _parameters.push_back({HashName(p.Name), p.Type, p.DefaultFloat, p.DefaultInt, p.DefaultBool});
    }
    auto parameterIndex = [&](const std::string& name) {
        const std::int32_t id = HashName(name);
        for (std::size_t i = 0; i < _parameters.size(); ++i) {
            if (_parameters[i].Id == id) {
                return static_cast<int>(i);
            }
        }
        return -1;  // excluded by Validate
    };
    for (const AnimatorControllerLayer& source : controller.Layers) {
        Layer layer;
        // All states go in before any transition is compiled, since a transition may lead to a
        // state further down. One from the first state to the third gets Destination 2.
        for (const AnimatorState& s : source.States) {
            layer.States.push_back({s.Name, HashName(s.Name), s.Clip, s.Speed, {}});
        }
        auto compile = [&](const AnimatorStateTransition& t) {
            Transition transition;
            transition.Destination = FindState(layer, HashName(t.Destination));
            transition.HasExitTime = t.HasExitTime;
            transition.ExitTime = t.ExitTime;
            transition.CanTransitionToSelf = t.CanTransitionToSelf;
            for (const AnimatorCondition& c : t.Conditions) {
                transition.Conditions.push_back({c.Mode, parameterIndex(c.Parameter), c.Threshold});
            }
            return transition;
        };
        for (std::size_t i = 0; i < source.States.size(); ++i) {
            for (const AnimatorStateTransition& t : source.States[i].Transitions) {
                layer.States[i].Transitions.push_back(compile(t));
            }
        }
        for (const AnimatorStateTransition& t : source.AnyStateTransitions) {
            layer.AnyState.push_back(compile(t));
        }
        layer.Default = source.DefaultState.empty() ? 0 : FindState(layer, HashName(source.DefaultState));
        layer.Current = layer.Default;
        _layers.push_back(std::move(layer));
    }
    // Taken before anything can change a parameter; Restart copies these values back.
    _defaults = _parameters;
}

// Copies in place, which is sound because both lists keep the length they had after construction.
// A trigger goes back to its DefaultBool, like a bool.
void AnimatorStateMachine::Restart() {
    std::copy(_defaults.begin(), _defaults.end(), _parameters.begin());
    for (Layer& layer : _layers) {
        layer.Current = layer.Default;
        layer.Time = 0.0;
    }
}

// Returns the first match; Validate refuses names with equal ids, so there is no second one. The
// pointer stays good because the list is not resized after construction.
AnimatorStateMachine::Parameter* AnimatorStateMachine::Find(std::int32_t id) {
    for (Parameter& p : _parameters) {
        if (p.Id == id) {
            return &p;
        }
    }
    return nullptr;
}

const AnimatorStateMachine::Parameter* AnimatorStateMachine::Find(std::int32_t id) const {
    return const_cast<AnimatorStateMachine*>(this)->Find(id);
}

std::optional<AnimatorParameterType> AnimatorStateMachine::ParameterType(std::int32_t id) const {
    const Parameter* p = Find(id);
    return p ? std::optional(p->Type) : std::nullopt;
}

// The type must match exactly: an int parameter is not converted but answered with WrongType and
// left unchanged. The other setters follow the same pattern.
AnimatorParameterResult AnimatorStateMachine::SetFloat(std::int32_t id, float value) {
    Parameter* p = Find(id);
    if (!p) {
        return AnimatorParameterResult::Missing;
    }
    if (p->Type != AnimatorParameterType::Float) {
        return AnimatorParameterResult::WrongType;
    }
    p->Float = value;
    return AnimatorParameterResult::Ok;
}

AnimatorParameterResult AnimatorStateMachine::SetInteger(std::int32_t id, int value) {
    Parameter* p = Find(id);
    if (!p) {
        return AnimatorParameterResult::Missing;
    }
    if (p->Type != AnimatorParameterType::Int) {
        return AnimatorParameterResult::WrongType;
    }
    p->Int = value;
    return AnimatorParameterResult::Ok;
}

AnimatorParameterResult AnimatorStateMachine::SetBool(std::int32_t id, bool value) {
    Parameter* p = Find(id);
    if (!p) {
        return AnimatorParameterResult::Missing;
    }
    if (p->Type != AnimatorParameterType::Bool) {
        return AnimatorParameterResult::WrongType;
    }
    p->Bool = value;
    return AnimatorParameterResult::Ok;
}

// A trigger is kept in the Bool field and stays set over any number of updates until a transition
// that tests it is taken, or ResetTrigger or Restart changes it.
AnimatorParameterResult AnimatorStateMachine::SetTrigger(std::int32_t id) {
    Parameter* p = Find(id);
    if (!p) {
        return AnimatorParameterResult::Missing;
    }
    if (p->Type != AnimatorParameterType::Trigger) {
        return AnimatorParameterResult::WrongType;
    }
    p->Bool = true;
    return AnimatorParameterResult::Ok;
}

AnimatorParameterResult AnimatorStateMachine::ResetTrigger(std::int32_t id) {
    Parameter* p = Find(id);
    if (!p) {
        return AnimatorParameterResult::Missing;
    }
    if (p->Type != AnimatorParameterType::Trigger) {
        return AnimatorParameterResult::WrongType;
    }
    p->Bool = false;
    return AnimatorParameterResult::Ok;
}

std::optional<float> AnimatorStateMachine::GetFloat(std::int32_t id) const {
    const Parameter* p = Find(id);
    return p && p->Type == AnimatorParameterType::Float ? std::optional(p->Float) : std::nullopt;
}

std::optional<int> AnimatorStateMachine::GetInteger(std::int32_t id) const {
    const Parameter* p = Find(id);
    return p && p->Type == AnimatorParameterType::Int ? std::optional(p->Int) : std::nullopt;
}

// Reads triggers as well, although SetBool refuses them.
std::optional<bool> AnimatorStateMachine::GetBool(std::int32_t id) const {
    const Parameter* p = Find(id);
    const bool fits =
        p && (p->Type == AnimatorParameterType::Bool || p->Type == AnimatorParameterType::Trigger);
    return fits ? std::optional(p->Bool) : std::nullopt;
}

int AnimatorStateMachine::FindState(const Layer& layer, std::int32_t id) const {
    for (std::size_t i = 0; i < layer.States.size(); ++i) {
        if (layer.States[i].Id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool AnimatorStateMachine::HasState(std::int32_t stateId, int layer) const {
    return layer >= 0 && layer < LayerCount() && FindState(_layers[layer], stateId) >= 0;
}

// On an unknown layer or state it returns false and changes nothing. It tests no transitions and
// uses up no triggers.
bool AnimatorStateMachine::Play(std::int32_t stateId, int layer, float normalizedTime) {
    if (layer < 0 || layer >= LayerCount()) {
        return false;
    }
    Layer& l = _layers[layer];
    const int state = FindState(l, stateId);
    if (state < 0) {
        return false;
    }
    l.Current = state;
    const State& s = l.States[state];
    const double length = s.Clip ? s.Clip->Length() : 1.0;
    // From normalised time to seconds: 0.25 of a 2 second clip gives 0.5. Negative values count as
    // 0, and values above 1 are kept, so 1.5 gives 3 seconds, the middle of a looping clip's
    // second repetition. Events before this time are not passed, as the next Update starts from
    // here.
    l.Time = std::max(0.0, static_cast<double>(normalizedTime)) * length;
    return true;
}

const std::string& AnimatorStateMachine::CurrentStateName(int layer) const {
    const Layer& l = _layers.at(layer);
    return l.States[l.Current].Name;
}

std::int32_t AnimatorStateMachine::CurrentStateId(int layer) const {
    const Layer& l = _layers.at(layer);
    return l.States[l.Current].Id;
}

double AnimatorStateMachine::CurrentStateTime(int layer) const {
    return _layers.at(layer).Time;
}

double AnimatorStateMachine::NormalizedTime(int layer) const {
    const Layer& l = _layers.at(layer);
    return Normalized(l.States[l.Current], l.Time);
}

// The whole part counts finished repetitions: 3 seconds into a 2 second clip is 1.5. A clip of
// length zero counts as played through at once, which also avoids dividing by zero.
double AnimatorStateMachine::Normalized(const State& state, double time) {
    if (!state.Clip) {
        return time;  // a state without a clip counts as one second long
    }
    const double length = state.Clip->Length();
    return length > 0.0 ? time / length : 1.0;
}

bool AnimatorStateMachine::CanTake(const Layer& layer, const Transition& transition) const {
    if (transition.HasExitTime) {
        const State& state = layer.States[layer.Current];
        const double n = Normalized(state, layer.Time);
        const bool looping = state.Clip && state.Clip->IsLooping() && state.Clip->Length() > 0.0f;
        // An exit time below 1 is tested against the fraction of the current repetition: with
        // 0.75, a normalised time of 2.8 passes (0.8) and 3.1 does not (0.1). From 1 up the whole
        // time is compared, because a fraction never reaches 1; an exit time of 2 means after two
        // repetitions.
        const double played = looping && transition.ExitTime < 1.0f ? n - std::floor(n) : n;
        if (played < transition.ExitTime) {
            return false;
        }
    }
    for (const Condition& c : transition.Conditions) {
        const Parameter& p = _parameters[c.Parameter];
        // Only Greater and Less use this, and Validate admits them for floats and ints alone.
        const double value = p.Type == AnimatorParameterType::Float ? p.Float : p.Int;
        bool holds = false;
        switch (c.Mode) {
            case AnimatorConditionMode::If:
                holds = p.Bool;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !p.Bool;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > c.Threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < c.Threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The threshold is cut towards zero before comparing, so 2.9 tests for 2.
                holds = p.Int == static_cast<int>(c.Threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                holds = p.Int != static_cast<int>(c.Threshold);
                break;
        }
        if (!holds) {
            return false;
        }
    }
    // Also reached with no conditions at all, which is how a transition with only an exit time is
    // taken.
    return true;
}

// Uses up only the triggers this transition tests; others stay set. As parameters are shared, a
// trigger used by one layer is already gone when a later layer is checked in the same Update.
void AnimatorStateMachine::Take(Layer& layer, const Transition& transition) {
    for (const Condition& c : transition.Conditions) {
        Parameter& p = _parameters[c.Parameter];
        if (p.Type == AnimatorParameterType::Trigger) {
            p.Bool = false;
        }
    }
    layer.Current = transition.Destination;
    // Time played beyond the exit point is dropped, not carried into the new state.
    layer.Time = 0.0;
}

// Transitions are judged on the time reached by earlier updates, before this step is added. With
// an exit time of 1, a one second clip and steps of 0.4, the time goes 0.4, 0.8, 1.2; the fourth
// call takes the transition and leaves the new state at 0.4.
void AnimatorStateMachine::Update(float deltaTime, EventSink onEvent) {
    for (Layer& layer : _layers) {
        const Transition* chosen = nullptr;
        for (const Transition& t : layer.AnyState) {
            // Without the self test, a condition that stays true, such as a bool, would restart
            // the state in every update.
            if ((t.Destination != layer.Current || t.CanTransitionToSelf) && CanTake(layer, t)) {
                chosen = &t;
                break;
            }
        }
        if (!chosen) {
            for (const Transition& t : layer.States[layer.Current].Transitions) {
                if (CanTake(layer, t)) {
                    chosen = &t;
                    break;
                }
            }
        }
        if (chosen) {
            Take(layer, *chosen);
        }

        const State& state = layer.States[layer.Current];
        const double from = layer.Time;
        // The time is not wrapped for looping clips, since Normalized and ForEachEventPassed both
        // work from the running total. A negative step counts as 0, and speed scales the rest: 0.5
        // seconds at speed 2 adds 1. With a speed of zero or below the time does not move forward
        // and no events are passed.
        layer.Time = from + static_cast<double>(std::max(0.0f, deltaTime)) * state.Speed;
        if (state.Clip && onEvent) {
            // Once the sink has moved the layer elsewhere, the rest of this step's events are not passed.
            const AnimationClip* clip = state.Clip;
            const int current = layer.Current;
            const double now = layer.Time;
            clip->ForEachEventPassed(from, now, [&](const AnimationEvent& event) {
                // Both are compared because Play on the state already playing keeps the index and
                // changes only the time.
                if (layer.Current == current && layer.Time == now) {
                    onEvent(event);
                }
            });
        }
    }
}

}  // namespace Engine
