#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "game/foundation/transforms/billboards/Billboard.h"

namespace Kelvadon::Utils::Transforms::Billboards::Abstract {

// Copies the target's world rotation, turned on the right by the Euler angles rotationOffset. It has no
// target of its own: a subclass supplies one (CameraBillboardFull). Without a target it leaves the object
// as it is.
class FullRotateBillboard : public Billboard {
public:
    FullRotateBillboard() = default;

    Engine::Transform* Target() const override { return _target.Get(); }
    void LookAtTarget() override;

    static void Describe(Engine::Schema<FullRotateBillboard>& schema) {
        schema.Field("rotationOffset", &FullRotateBillboard::rotationOffset);
    }

    glm::vec3 rotationOffset{0.0f};

private:
    Engine::Ref<Engine::Transform> _target;  // nothing sets it; not designer data
};

}  // namespace Kelvadon::Utils::Transforms::Billboards::Abstract
