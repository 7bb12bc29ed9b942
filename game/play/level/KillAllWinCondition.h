#pragma once

#include "engine/di/Deps.h"
#include "game/combat/enemy/EnemyRegistry.h"
#include "game/play/level/RegistryWinCondition.h"

namespace Kelvadon::Game::Level::WinConditions {

// Met when the last registered hostile leaves the EnemyRegistry (hostiles leave it when they die).
class KillAllWinCondition final : public RegistryWinCondition<Enemy::EnemyRegistry> {
public:
    using Inject = Engine::Deps<Enemy::EnemyRegistry&>;
    explicit KillAllWinCondition(Enemy::EnemyRegistry& registry) : RegistryWinCondition(registry) {}
};

}  // namespace Kelvadon::Game::Level::WinConditions
