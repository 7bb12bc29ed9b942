/*
 * Punches a target's scale on request, starting from the scale that OnStart stored, and stops the
 * target's tweens on destruction.
 */
#include "game/foundation/transforms/PunchScaler.h"

#include <stdexcept>

#include "engine/tween/TransformTweens.h"

namespace Kelvadon::Utils::Transforms {

void PunchScaler::OnStart() {
    if (_target) {
        _initialScale = _target->LocalScale();
    }
}

void PunchScaler::Scale() {
    Engine::Transform* target = _target.Get();
    if (target == nullptr) {
        throw std::logic_error("PunchScaler on '" + GetSceneObject().Name() + "' has no target to scale");
    }
    // A punch cut off midway, say at 1.3 on an initial scale of 1, restarts from 1 and not from
    // 1.3.
    target->SetLocalScale(_initialScale);
    Engine::KillTweens(*target);
    Engine::PunchScale(*target, glm::vec3(_strength.x, _strength.y, 0.0f), _animationDuration, 0, 1.0f);
}

void PunchScaler::OnDestroyed() {
    if (Engine::Transform* target = _target.Get()) {
        // The target may outlive this component, so its tweens are stopped here.
        Engine::KillTweens(*target);
    }
}

}  // namespace Kelvadon::Utils::Transforms
