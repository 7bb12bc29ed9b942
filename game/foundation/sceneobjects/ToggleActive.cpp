/*
 * Flips a target object's own active flag on request, and throws with this object's name when
 * there is no target.
 */
#include "game/foundation/sceneobjects/ToggleActive.h"

#include <stdexcept>

namespace Kelvadon::Utils::SceneObjects {

void ToggleActive::SwitchVisual() {
    Engine::SceneObject* target = _target.Get();
    if (target == nullptr) {
        throw std::logic_error("ToggleActive on '" + GetSceneObject().Name() + "' has no target to switch");
    }
    target->SetActive(!target->ActiveSelf());
}

}  // namespace Kelvadon::Utils::SceneObjects
