/*
 * Turns an effect's settings into a tween on the target. Each Apply works out the base value,
 * kills the previous tween and passes a new one to Run, which configures and stores it.
 */
#include "game/interface/roots/TransformSwitchEffect.h"

#include <utility>

#include "engine/tween/TransformTweens.h"

namespace Kelvadon::Core::UI {

void Describe(Engine::KindSchema<TransformSwitchEffect>& kinds) {
    kinds.Kind<DoLocalMoveTransformEffect>(DoLocalMoveTransformEffect::DisplayName)
        .Kind<DoScaleTransformEffect>(DoScaleTransformEffect::DisplayName);
}

void TweenedTransformEffect::Run(Engine::TweenHandle tween, std::function<void()> onComplete) {
    tween.SetUpdate(_tweenParameters.Update).SetEase(_tweenParameters.Ease);
    if (onComplete) {
        tween.OnComplete(std::move(onComplete));
    }
    // Apply must have killed the old tween by now, since this overwrites the handle that could
    // stop it.
    _animationTween.Value = std::move(tween);
}

void DoLocalMoveTransformEffect::Apply(Engine::Transform& target, std::function<void()> onComplete) {
    const glm::vec3 base = _useLocal ? target.LocalPosition() : InitialValue;
    _animationTween.Value.Kill();
    // With the default _delta and a local position of (0, 1, 0), _useLocal gives an end position
    // of (0, 1.5, 0).
    Run(Engine::TweenLocalPosition(target, base + _delta, _tweenParameters.Duration), std::move(onComplete));
}

void DoScaleTransformEffect::Apply(Engine::Transform& target, std::function<void()> onComplete) {
    // With InitialValue 0 and the default _delta, the scale grows from 0 to 1 on each axis.
    target.SetLocalScale(InitialValue);
    const glm::vec3 base = _useLocal ? target.LocalScale() : InitialValue;
    _animationTween.Value.Kill();
    Run(Engine::TweenScale(target, base + _delta, _tweenParameters.Duration), std::move(onComplete));
}

}  // namespace Kelvadon::Core::UI
