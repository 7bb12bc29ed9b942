#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/data/KindSchema.h"
#include "engine/data/Schema.h"
#include "engine/tween/TweenHandle.h"
#include "game/interface/roots/TweenParameters.h"
#include "game/interface/roots/Unshared.h"

namespace Kelvadon::Core::UI {

// A tweened effect a TransformRoot plays on its transform after activation or before deactivation.
// Disposing it kills its running tween without completing it.
class TransformSwitchEffect {
public:
    virtual ~TransformSwitchEffect() = default;

    glm::vec3 InitialValue{0.0f};

    // Plays the effect on `target`; onComplete (may be empty) runs when it has finished.
    virtual void Apply(Engine::Transform& target, std::function<void()> onComplete) = 0;
    virtual void Dispose() = 0;

    static void Describe(Engine::Schema<TransformSwitchEffect>& schema) {
        schema.Field("InitialValue", &TransformSwitchEffect::InitialValue);
    }
};

// The kinds a designer picks for an effect: "Local Move" and "Scale".
void Describe(Engine::KindSchema<TransformSwitchEffect>& kinds);

// Shared part of the two tweened effects: the offset, where the base value comes from, the tween settings
// and the running tween (killed, without completing, before a new one starts).
class TweenedTransformEffect : public TransformSwitchEffect {
public:
    ~TweenedTransformEffect() override { Dispose(); }
    void Dispose() override { _animationTween.Value.Kill(); }

protected:
    explicit TweenedTransformEffect(glm::vec3 delta) : _delta(delta) {}
    // Gives the new tween the update phase and ease, chains onComplete and keeps the tween.
    void Run(Engine::TweenHandle tween, std::function<void()> onComplete);

    template <class Self>
    static void DescribeTweened(Engine::Schema<Self>& schema) {
        schema.template Inherit<TransformSwitchEffect>()
            .Field("_delta", &Self::_delta)
            .Field("_useLocal", &Self::_useLocal)
            .Field("_tweenParameters", &Self::_tweenParameters);
    }

    glm::vec3 _delta;
    bool _useLocal = true;
    ExtendedTweenParameters _tweenParameters;
    Unshared<Engine::TweenHandle> _animationTween;
};

// Moves the target's local position by _delta from the base value (its local position with _useLocal,
// else InitialValue).
class DoLocalMoveTransformEffect : public TweenedTransformEffect {
public:
    static constexpr const char* DisplayName = "Local Move";

    DoLocalMoveTransformEffect() : TweenedTransformEffect({0.0f, 0.5f, 0.0f}) {}

    void Apply(Engine::Transform& target, std::function<void()> onComplete) override;

    static void Describe(Engine::Schema<DoLocalMoveTransformEffect>& schema) { DescribeTweened(schema); }
};

// Sets the target's local scale to InitialValue, then tweens it to InitialValue + _delta.
class DoScaleTransformEffect : public TweenedTransformEffect {
public:
    static constexpr const char* DisplayName = "Scale";

    DoScaleTransformEffect() : TweenedTransformEffect({1.0f, 1.0f, 1.0f}) {}

    void Apply(Engine::Transform& target, std::function<void()> onComplete) override;

    static void Describe(Engine::Schema<DoScaleTransformEffect>& schema) { DescribeTweened(schema); }
};

}  // namespace Kelvadon::Core::UI
