/*
 * Hands the enemy machine its states and the settings that Initialize reads, so Construct has to
 * run before Initialize.
 */
#include "game/combat/enemy/states/EnemyStatesMachine.h"

#include "game/combat/enemy/states/EnemyAttackState.h"
#include "game/combat/enemy/states/EnemyFollowState.h"
#include "game/combat/enemy/states/EnemyIdleState.h"
#include "game/combat/enemy/states/EnemyPatrolState.h"

namespace Kelvadon::Game::Enemy::States {

void EnemyStatesMachine::Construct(Engine::SignalBus& /*signalBus*/, EnemyIdleState& idleState,
                                   EnemyPatrolState& patrolState, EnemyFollowState& followState,
                                   EnemyAttackState& attackState, EnemyCommonSettings& commonSettings) {
    // The list order matches the EnemyState values: Follow is 2, so its state is the third entry.
    SetStates({&idleState, &patrolState, &followState, &attackState});
    _commonSettings = &commonSettings;
}

}  // namespace Kelvadon::Game::Enemy::States
