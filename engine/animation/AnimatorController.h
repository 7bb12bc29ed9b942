#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A parameter of a controller and the value an animator starts with.
struct AnimatorControllerParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    float DefaultFloat = 0.0f;
    int DefaultInt = 0;
    bool DefaultBool = false;
};

// If / IfNot test a bool (If also a trigger); Greater / Less compare a float or an int with the threshold;
// Equals / NotEqual compare an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    std::string Parameter;
    float Threshold = 0.0f;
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
};

// A state plays one clip (or none: it then counts as one second long) at a speed.
struct AnimatorState {
    std::string Name;
    std::shared_ptr<const AnimationClip> Clip;
    float Speed = 1.0f;
    std::vector<AnimatorStateTransition> Transitions;
};

struct AnimatorControllerLayer {
    std::string Name;
    std::vector<AnimatorState> States;
    // Empty: the first state.
    std::string DefaultState;
    // Checked before the current state's own transitions, in this order.
    std::vector<AnimatorStateTransition> AnyStateTransitions;
};

// The designer asset behind an animator: parameters, and layers of states joined by transitions.
struct AnimatorController {
    std::string Name;
    std::vector<AnimatorControllerParameter> Parameters;
    std::vector<AnimatorControllerLayer> Layers;

    // Throws std::invalid_argument naming the controller, the layer, the state and what is wrong: no
    // layers, a layer without states, duplicate parameter or state names (or names with equal ids), an
    // unknown default state, destination or parameter, a condition that does not fit its parameter's
    // type, a transition with neither conditions nor an exit time, a negative exit time, a speed that is
    // not finite.
    void Validate() const;
};

}  // namespace Engine
