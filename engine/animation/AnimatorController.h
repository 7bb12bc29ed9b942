#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/data/Asset.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

inline void Describe(EnumSchema<AnimatorParameterType>& schema) {
    schema.Value("Float", AnimatorParameterType::Float)
        .Value("Int", AnimatorParameterType::Int)
        .Value("Bool", AnimatorParameterType::Bool)
        .Value("Trigger", AnimatorParameterType::Trigger);
}

// A parameter of a controller and the value an animator starts with.
struct AnimatorControllerParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    float DefaultFloat = 0.0f;
    int DefaultInt = 0;
    bool DefaultBool = false;

    static void Describe(Schema<AnimatorControllerParameter>& schema) {
        schema.Field("Name", &AnimatorControllerParameter::Name)
            .Field("Type", &AnimatorControllerParameter::Type)
            .Field("DefaultFloat", &AnimatorControllerParameter::DefaultFloat)
            .Field("DefaultInt", &AnimatorControllerParameter::DefaultInt)
            .Field("DefaultBool", &AnimatorControllerParameter::DefaultBool);
    }
};

// If / IfNot test a bool (If also a trigger); Greater / Less compare a float or an int with the threshold;
// Equals / NotEqual compare an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

inline void Describe(EnumSchema<AnimatorConditionMode>& schema) {
    schema.Value("If", AnimatorConditionMode::If)
        .Value("IfNot", AnimatorConditionMode::IfNot)
        .Value("Greater", AnimatorConditionMode::Greater)
        .Value("Less", AnimatorConditionMode::Less)
        .Value("Equals", AnimatorConditionMode::Equals)
        .Value("NotEqual", AnimatorConditionMode::NotEqual);
}

struct AnimatorCondition {
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    std::string Parameter;
    float Threshold = 0.0f;

    static void Describe(Schema<AnimatorCondition>& schema) {
        schema.Field("Mode", &AnimatorCondition::Mode)
            .Field("Parameter", &AnimatorCondition::Parameter)
            .Field("Threshold", &AnimatorCondition::Threshold);
    }
};

// A move to another state of the same layer. It is taken when every condition holds and, with an exit
// time, once the state has played that far: a normalised time of at least `ExitTime` (for a looping clip
// and an exit time below 1: from that fraction to the end of every repetition). A transition needs
// conditions, an exit time or both. Triggers its conditions test are used up when it is taken. The move
// is immediate (nothing is blended) and the new state starts from its beginning.
struct AnimatorStateTransition {
    std::string Destination;
    std::vector<AnimatorCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1.0f;
    // Only for transitions from any state: whether it may restart the state it leads to.
    bool CanTransitionToSelf = true;

    static void Describe(Schema<AnimatorStateTransition>& schema) {
        schema.Field("Destination", &AnimatorStateTransition::Destination)
            .Field("Conditions", &AnimatorStateTransition::Conditions)
            .Field("HasExitTime", &AnimatorStateTransition::HasExitTime)
            .Field("ExitTime", &AnimatorStateTransition::ExitTime)
            .Field("CanTransitionToSelf", &AnimatorStateTransition::CanTransitionToSelf);
    }
};

// A state plays one clip (a designer asset; or none: the state then counts as one second long) at a speed.
struct AnimatorState {
    std::string Name;
    const AnimationClip* Clip = nullptr;
    float Speed = 1.0f;
    std::vector<AnimatorStateTransition> Transitions;

    static void Describe(Schema<AnimatorState>& schema) {
        schema.Field("Name", &AnimatorState::Name)
            .Field("Clip", &AnimatorState::Clip)
            .Field("Speed", &AnimatorState::Speed)
            .Field("Transitions", &AnimatorState::Transitions);
    }
};

struct AnimatorControllerLayer {
    std::string Name;
    std::vector<AnimatorState> States;
    // Empty: the first state.
    std::string DefaultState;
    // Checked before the current state's own transitions, in this order.
    std::vector<AnimatorStateTransition> AnyStateTransitions;

    static void Describe(Schema<AnimatorControllerLayer>& schema) {
        schema.Field("Name", &AnimatorControllerLayer::Name)
            .Field("States", &AnimatorControllerLayer::States)
            .Field("DefaultState", &AnimatorControllerLayer::DefaultState)
            .Field("AnyStateTransitions", &AnimatorControllerLayer::AnyStateTransitions);
    }
};

// The designer asset behind an animator: parameters, and layers of states joined by transitions. Its name
// is the asset's. Designer fields: "Parameters", "Layers".
class AnimatorController final : public Asset {
public:
    AnimatorController() = default;
    explicit AnimatorController(std::string name) { SetName(std::move(name)); }
    AnimatorController(const AnimatorController&) = default;

    std::vector<AnimatorControllerParameter> Parameters;
    std::vector<AnimatorControllerLayer> Layers;

    // Throws std::invalid_argument naming the controller, the layer, the state and what is wrong: no
    // layers, a layer without states, duplicate parameter or state names (or names with equal ids), an
    // unknown default state, destination or parameter, a condition that does not fit its parameter's
    // type, a transition with neither conditions nor an exit time, a negative exit time, a speed that is
    // not finite, or a clip with a bad length or event.
    void Validate() const;

    static void Describe(Schema<AnimatorController>& schema) {
        schema.Field("Parameters", &AnimatorController::Parameters)
            .Field("Layers", &AnimatorController::Layers);
    }
};

}  // namespace Engine
