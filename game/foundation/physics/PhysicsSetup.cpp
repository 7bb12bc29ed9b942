/*
 * Passes the settings to RaycastUtils::Init on construction and keeps no state of its own.
 */
#include "game/foundation/physics/PhysicsSetup.h"

#include "game/foundation/physics/RaycastUtils.h"

namespace Kelvadon::Game::Physic {

PhysicsSetup::PhysicsSetup(const PhysicsSettings& settings) {
    Utils::Physic::RaycastUtils::Init(settings);
}

}  // namespace Kelvadon::Game::Physic
