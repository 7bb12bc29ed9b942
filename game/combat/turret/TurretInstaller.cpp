/*
 * Runs the preset through a required check before its records are read, then leaves the turret's
 * parts and states to inherited binding helpers.
 */
#include "game/combat/turret/TurretInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/combat/turret/states/TurretAttackState.h"
#include "game/combat/turret/states/TurretIdleState.h"
#include "game/combat/turret/states/TurretPatrolState.h"
#include "game/combat/turret/states/TurretStatesMachine.h"

namespace Kelvadon::Game::Turret {

void TurretInstaller::InstallBindings() {
    TurretConfig& preset = Required(_preset, "_preset");
    BindParts(_facade, _view, false);
    Engine::DiContainer& container = Container();
    // The patrol and attack states take these common settings by injection, so they depend on this
    // binding.
    container.BindInstance(preset.Common);
    container.BindInstance(preset.ShootSettings);
    BindBehaviour<States::TurretStatesMachine, States::TurretIdleState, States::TurretPatrolState,
                  States::TurretAttackState>(_enemyDetector, _damageHandler);
}

}  // namespace Kelvadon::Game::Turret
