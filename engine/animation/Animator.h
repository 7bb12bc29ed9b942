#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/animation/NameHash.h"
#include "engine/core/Behaviour.h"
#include "engine/data/Schema.h"

namespace Engine {

// Plays a controller on its object. Parameters and states are addressed by name or by the id of the name
// (StringToHash, the same in every run). Each time it becomes active and enabled it starts over: every
// layer in its default state, every parameter at its default value. While active it advances in every
// frame after the behaviours' updates; the events of the clips it plays go to the components of its own
// object (through the methods component types register by name). Setting an unknown parameter, one of
// another type or playing an unknown state changes nothing and writes one error line (once per animator
// and name); so does a controller that is not valid, which leaves the animator without one. Designer
// field: "Controller" (an AnimatorController asset).
class Animator final : public Behaviour, private IAnimationStep {
public:
    Animator() = default;
    explicit Animator(const AnimatorController* controller);

    static std::int32_t StringToHash(std::string_view name) { return HashName(name); }

    const AnimatorController* Controller() const { return _controller; }
    // Throws std::invalid_argument when the controller is not valid (AnimatorController::Validate).
    void SetController(const AnimatorController* controller);

    static void Describe(Schema<Animator>& schema) { schema.Field("Controller", &Animator::_controller); }

    void SetFloat(std::int32_t id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(Named(name), value); }
    void SetInteger(std::int32_t id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(Named(name), value); }
    void SetBool(std::int32_t id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(Named(name), value); }
    void SetTrigger(std::int32_t id);
    void SetTrigger(std::string_view name) { SetTrigger(Named(name)); }
    void ResetTrigger(std::int32_t id);
    void ResetTrigger(std::string_view name) { ResetTrigger(Named(name)); }

    // The value, or none for an unknown parameter or one of another type.
    std::optional<float> GetFloat(std::int32_t id) const;
    std::optional<int> GetInteger(std::int32_t id) const;
    // A bool, or whether a trigger is set.
    std::optional<bool> GetBool(std::int32_t id) const;

    // Moves the layer at once to the state, from the normalised time (0: its beginning).
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    void Play(std::int32_t stateId, int layer = 0, float normalizedTime = 0.0f);

    int LayerCount() const;
    // Empty without a controller.
    std::string CurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view stateName, int layer = 0) const;
    double NormalizedTime(int layer = 0) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void AnimationStep(float deltaTime) override;
    std::int32_t Named(std::string_view name);
    void Report(std::int32_t id, AnimatorParameterResult result, const char* type);
    void ReportOnce(std::int32_t id, const std::string& what);

    void Rebuild();

    const AnimatorController* _controller = nullptr;
    std::optional<AnimatorStateMachine> _machine;
    // The controller the machine was made from.
    const AnimatorController* _machineController = nullptr;
    // Names seen through the name overloads, so that errors can name them.
    std::vector<std::pair<std::int32_t, std::string>> _names;
    std::vector<std::int32_t> _reported;
    bool _stepping = false;
    const AnimatorController* _pendingController = nullptr;
    bool _hasPendingController = false;
};

}  // namespace Engine
