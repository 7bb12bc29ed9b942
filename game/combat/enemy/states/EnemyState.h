#pragma once

#include "engine/data/EnumSchema.h"

namespace Kelvadon::Game::Enemy::States {

// The states of an enemy robot, in the order of EnemyStatesMachine's list.
enum class EnemyState { Idle = 0, Patrol = 1, Follow = 2, Attack = 3 };

inline void Describe(Engine::EnumSchema<EnemyState>& schema) {
    schema.Value("Idle", EnemyState::Idle)
        .Value("Patrol", EnemyState::Patrol)
        .Value("Follow", EnemyState::Follow)
        .Value("Attack", EnemyState::Attack);
}

}  // namespace Kelvadon::Game::Enemy::States
