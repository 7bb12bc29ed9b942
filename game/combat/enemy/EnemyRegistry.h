#pragma once

#include "game/combat/enemy/IEnemy.h"
#include "game/foundation/Registry.h"

namespace Kelvadon::Game::Enemy {

// The live hostiles of the Game scene, enemies and turrets alike.
class EnemyRegistry : public Utils::Registry<IEnemy*> {};

}  // namespace Kelvadon::Game::Enemy
