#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace Kelvadon::Utils::Transforms::Billboards::Abstract {

// Turns its object after each frame's updates to match a target.
class Billboard : public Engine::Behaviour {
public:
    virtual Engine::Transform* Target() const = 0;
    virtual void LookAtTarget() = 0;

protected:
    Billboard() = default;

    void OnLateUpdate() override { LookAtTarget(); }
};

}  // namespace Kelvadon::Utils::Transforms::Billboards::Abstract
