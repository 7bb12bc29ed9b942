/*
 * Gives the object its target's rotation combined with an offset, and leaves it unturned without a
 * target.
 */
#include "game/foundation/transforms/billboards/FullRotateBillboard.h"

#include "engine/core/MathUtil.h"

namespace Kelvadon::Utils::Transforms::Billboards::Abstract {

void FullRotateBillboard::LookAtTarget() {
    const Engine::Transform* target = Target();
    if (target == nullptr) {
        return;
    }
    // The offset is the right-hand factor, so it turns about the target's own axes, not the
    // world's.
    GetTransform().SetRotation(target->Rotation() * Engine::EulerToQuat(rotationOffset));
}

}  // namespace Kelvadon::Utils::Transforms::Billboards::Abstract
