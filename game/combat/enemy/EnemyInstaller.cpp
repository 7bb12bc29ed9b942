/*
 * Fills the container in a fixed order: the facade and view, the preset's records and patrol
 * points, then the machine, states and handlers.
 */
#include "game/combat/enemy/EnemyInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/combat/enemy/states/EnemyAttackState.h"
#include "game/combat/enemy/states/EnemyFollowState.h"
#include "game/combat/enemy/states/EnemyIdleState.h"
#include "game/combat/enemy/states/EnemyStatesMachine.h"

namespace Kelvadon::Game::Enemy {

void EnemyInstaller::InstallBindings() {
    // A missing preset is refused here, before anything is bound.
    EnemyAIPreset& preset = Required(_preset, "_preset");
    BindParts(_facade, _view, true);
    Engine::DiContainer& container = Container();
    container.BindInstance(preset.Common);
    container.BindInstance(preset.Patrol);
    container.BindInstance(preset.Follow);
    container.BindInstance(preset.ShootSettings);
    container.BindInstance(_patrolPoints);
    // The template arguments set the binding order, so moving a state here also moves its
    // initialisation.
    BindBehaviour<States::EnemyStatesMachine, States::EnemyIdleState, States::EnemyPatrolState,
                  States::EnemyFollowState, States::EnemyAttackState>(_enemyDetector, _damageHandler);
}

}  // namespace Kelvadon::Game::Enemy
