#include "game/foundation/transforms/Rotatable.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace Kelvadon::Utils::Transforms {

void Rotatable::OnEnabled() {
    if (!(_speed > 0.0f)) {
        GetRuntime().GetLog().Error(fmt::format("Rotatable on '{}': _speed must be above 0, got {}",
                                                GetSceneObject().Name(), _speed));
        return;
    }
    Engine::Transform& transform = GetTransform();
    // Each loop starts from the rotation the object has now and turns the whole _direction, so a loop ends
    // where the next one starts.
    const glm::vec3 end = transform.LocalEulerAngles() + _direction;
    Engine::TweenLocalRotation(transform, end, 1.0f / _speed, Engine::RotateMode::FullAngle)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1);
}

void Rotatable::OnDisabled() {
    Engine::KillTweens(GetTransform());
}

}  // namespace Kelvadon::Utils::Transforms
