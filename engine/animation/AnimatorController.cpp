/*
 * Checks a whole controller before it is played and throws at the first problem found. Parameters
 * are gathered by id first, as conditions in every layer refer to them; then each layer gathers
 * its states and checks its transitions against both tables. The tables point into the
 * controller's own vectors and last only for the call.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "engine/animation/NameHash.h"

namespace Engine {

namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "unknown";
}

const char* ModeName(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::If:
            return "If";
        case AnimatorConditionMode::IfNot:
            return "IfNot";
        case AnimatorConditionMode::Greater:
            return "Greater";
        case AnimatorConditionMode::Less:
            return "Less";
        case AnimatorConditionMode::Equals:
            return "Equals";
        case AnimatorConditionMode::NotEqual:
            return "NotEqual";
    }
    return "unknown";
}

// A trigger fits only If, and Equals and NotEqual take only an int, so a float can be compared
// only with Greater or Less. A mode outside the enum fits nothing.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return type == AnimatorParameterType::Int;
    }
    return false;
}

}  // namespace

void AnimatorController::Validate() const {
    const std::string where = "animator controller '" + Name() + "'";
    // Always throws, so code after a failed check can rely on it having passed, such as using an
    // iterator once the end case is ruled out.
    auto fail = [&](const std::string& what) { throw std::invalid_argument(where + ": " + what); };

    std::unordered_map<std::int32_t, const AnimatorControllerParameter*> parameters;
    for (const AnimatorControllerParameter& parameter : Parameters) {
        if (parameter.Name.empty()) {
            fail("a parameter has no name");
        }
        // When the id is taken, emplace inserts nothing and returns the earlier entry, so the
        // message can name both. This catches repeated names as well as different names with equal
        // hashes.
        auto [it, added] = parameters.emplace(HashName(parameter.Name), &parameter);
        if (!added) {
            fail("parameters '" + it->second->Name + "' and '" + parameter.Name + "' have the same id");
        }
    }
    if (Layers.empty()) {
        fail("no layers");
    }
    for (const AnimatorControllerLayer& layer : Layers) {
        const std::string layerWhere = "layer '" + layer.Name + "'";
        if (layer.States.empty()) {
            fail(layerWhere + " has no states");
        }
        // A fresh table per layer lets two layers use the same state name, and keeps a transition
        // from leading to a state of another layer.
        std::unordered_map<std::int32_t, const AnimatorState*> states;
        for (const AnimatorState& state : layer.States) {
            if (state.Name.empty()) {
                fail(layerWhere + ": a state has no name");
            }
            auto [it, added] = states.emplace(HashName(state.Name), &state);
            if (!added) {
                fail(layerWhere + ": states '" + it->second->Name + "' and '" + state.Name +
                     "' have the same id");
            }
            // NaN and infinity fail the first test and -0.5 the second; 0 is allowed.
            if (!std::isfinite(state.Speed) || state.Speed < 0.0f) {
                fail(layerWhere + ", state '" + state.Name + "': speed must be a finite number >= 0");
            }
            // A state without a clip is valid, so only a present clip is asked for its problem,
            // where an empty text means none.
            if (state.Clip != nullptr) {
                if (std::string problem = state.Clip->Problem(); !problem.empty()) {
                    fail(layerWhere + ", state '" + state.Name + "': clip '" + state.Clip->Name() +
                         "': " + problem);
                }
            }
        }
        if (!layer.DefaultState.empty() && !states.contains(HashName(layer.DefaultState))) {
            fail(layerWhere + ": default state '" + layer.DefaultState + "' does not exist");
        }
        // Defined once the layer's state table is complete, so a transition may lead to a state
        // listed after its own.
        auto checkTransition = [&](const AnimatorStateTransition& transition, const std::string& from) {
            const std::string transitionWhere =
                layerWhere + ", transition from " + from + " to '" + transition.Destination + "'";
            if (!states.contains(HashName(transition.Destination))) {
                fail(transitionWhere + ": destination state does not exist");
            }
            // With neither, nothing would hold the transition back.
            if (transition.Conditions.empty() && !transition.HasExitTime) {
                fail(transitionWhere + ": needs conditions or an exit time");
            }
            // ExitTime is looked at only when it is in use, so a negative value is accepted while
            // HasExitTime is false. NaN fails the comparison with 0 and is rejected; 1.5 passes,
            // as exit times are not limited to one repetition.
            if (transition.HasExitTime &&
                !(transition.ExitTime >= 0.0f && std::isfinite(transition.ExitTime))) {
                fail(transitionWhere + ": exit time must be a finite number >= 0");
            }
            for (const AnimatorCondition& condition : transition.Conditions) {
                auto it = parameters.find(HashName(condition.Parameter));
                if (it == parameters.end()) {
                    fail(transitionWhere + ": condition on unknown parameter '" + condition.Parameter + "'");
                }
                // For example, Equals on a float parameter 'Speed' fails with "condition Equals
                // does not fit the float parameter 'Speed'".
                if (!ModeFits(condition.Mode, it->second->Type)) {
                    fail(transitionWhere + ": condition " + ModeName(condition.Mode) + " does not fit the " +
                         TypeName(it->second->Type) + " parameter '" + condition.Parameter + "'");
                }
            }
        };
        // These have no source state, so the message says "any state" without quotes, while a
        // named state appears in quotes.
        for (const AnimatorStateTransition& transition : layer.AnyStateTransitions) {
            checkTransition(transition, "any state");
        }
        for (const AnimatorState& state : layer.States) {
            for (const AnimatorStateTransition& transition : state.Transitions) {
                checkTransition(transition, "'" + state.Name + "'");
            }
        }
    }
}

}  // namespace Engine
