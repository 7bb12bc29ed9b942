/*
 * Closes the turret on entry unless it must stay open, then polls each Update for a target that
 * the attack state could fight.
 */
#include "game/combat/turret/states/TurretPatrolState.h"

#include "game/combat/turret/TurretView.h"
#include "game/combat/turret/states/TurretAttackState.h"
#include "game/combat/turret/states/TurretStatesMachine.h"

namespace Kelvadon::Game::Turret::States {

void TurretPatrolState::EnterState() {
    if (_commonSettings.DoNotHide) {
        _view.ShowTurret(true);
        return;
    }
    _view.ShowTurret(false);
    // With the collider off a closed turret cannot be hit; TurretAttackState::EnterState turns it
    // on again.
    if (Engine::Collider* collider = _view.Collider()) {
        collider->SetEnabled(false);
    }
}

void TurretPatrolState::Update() {
    if (_damageHandler.IsAlive() && _attackState.CanAttack()) {
        _statesMachine.ChangeState(TurretState::Attack);
    }
}

}  // namespace Kelvadon::Game::Turret::States
