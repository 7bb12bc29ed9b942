#pragma once

#include "engine/di/Deps.h"
#include "game/foundation/physics/PhysicsSettings.h"

namespace Kelvadon::Game::Physic {

// The project-wide service whose construction creates the shared query buffers (RaycastUtils::Init) from the
// bound settings; a negative size makes the construction fail.
class PhysicsSetup {
public:
    using Inject = Engine::Deps<const PhysicsSettings&>;
    explicit PhysicsSetup(const PhysicsSettings& settings);
};

}  // namespace Kelvadon::Game::Physic
