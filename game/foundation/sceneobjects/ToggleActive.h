#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Schema.h"

namespace Kelvadon::Utils::SceneObjects {

// Switches a target object on and off (bound to designer events).
class ToggleActive : public Engine::Behaviour {
public:
    ToggleActive() = default;

    // Flips the target's own active flag (whatever its parents are). Throws std::logic_error when the target
    // is missing.
    void SwitchVisual();

    static void Describe(Engine::Schema<ToggleActive>& schema) {
        schema.Field("_target", &ToggleActive::_target);
    }

private:
    Engine::Ref<Engine::SceneObject> _target;
};

}  // namespace Kelvadon::Utils::SceneObjects
