#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/combat/damage/Team.h"

namespace Kelvadon::Game::Shooting {

// One bullet as its shooter sends it off.
struct BulletInfo {
    // World position where the bullet starts.
    glm::vec3 Spawn{0.0f};
    // Unit length, or the zero vector.
    glm::vec3 Direction{0.0f};
    // The shooter's side.
    Engine::Ref<DamageSystem::Team> Team;
    int Damage = 0;
    float Speed = 0.0f;
};

}  // namespace Kelvadon::Game::Shooting
