#pragma once

#include "game/foundation/physics/PhysicsSettings.h"

namespace Kelvadon::Game::Physic {

// The project-wide service whose construction creates the shared query buffers (RaycastUtils::Init) from the
// bound settings; a negative size makes the construction fail.
class PhysicsSetup {
public:
    explicit PhysicsSetup(const PhysicsSettings& settings);
};

}  // namespace Kelvadon::Game::Physic
