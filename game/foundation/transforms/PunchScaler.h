#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Schema.h"

namespace Kelvadon::Utils::Transforms {

// A punch of a target's scale, played on demand (bound to designer events). Every punch starts again from
// the scale the target had when this component started, so repeated punches never accumulate.
class PunchScaler : public Engine::Behaviour {
public:
    PunchScaler() = default;

    // Puts the target back to its initial scale, stops its running tweens without completing them and
    // punches its scale by (_strength.x, _strength.y, 0) over _animationDuration. Throws std::logic_error
    // when the target is missing.
    void Scale();

    static void Describe(Engine::Schema<PunchScaler>& schema) {
        schema.Field("_target", &PunchScaler::_target)
            .Field("_strength", &PunchScaler::_strength)
            .Field("_animationDuration", &PunchScaler::_animationDuration,
                   Engine::Seconds(Engine::Between(0.0f, 2.0f)));
    }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::Transform> _target;
    glm::vec2 _strength{0.5f, 0.5f};
    float _animationDuration = 0.2f;  // designers choose it within 0 to 2
    glm::vec3 _initialScale{0.0f};
};

}  // namespace Kelvadon::Utils::Transforms
