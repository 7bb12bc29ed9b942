#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/combat/damage/Team.h"

namespace Kelvadon::Game::DamageSystem {

// Shows a floating damage number in the world.
class IDamagePopupService {
public:
    virtual ~IDamagePopupService() = default;

    // `damage` is shown as it is given (a loss passed as a negative change reads "-5"); `team` is the side
    // of the object that took it.
    virtual void ShowDamage(int damage, glm::vec3 position, Engine::Ref<Team> team) = 0;
};

}  // namespace Kelvadon::Game::DamageSystem
