/*
 * Opens the turret on entry, attacks on each update and falls back to Patrol when Attack reports
 * false.
 */
#include "game/combat/turret/states/TurretAttackState.h"

#include "game/combat/enemy/EnemyAlertHandler.h"
#include "game/combat/turret/states/TurretStatesMachine.h"

namespace Kelvadon::Game::Turret::States {

void TurretAttackState::EnterState() {
    View().ShowTurret(true);
    if (Engine::Collider* collider = View().Collider()) {
        collider->SetEnabled(true);
    }
    _alertHandler.Alert(View().Position(), _commonSettings.AlertRadius);
}

void TurretAttackState::ExitState() {
    StopShooting();
}

void TurretAttackState::Update() {
    // Checked before Attack, so a dead turret neither fires nor changes to Patrol and stays in
    // this state.
    if (!_damageHandler.IsAlive()) {
        return;
    }
    if (!Attack()) {
        _statesMachine.ChangeState(TurretState::Patrol);
    }
}

}  // namespace Kelvadon::Game::Turret::States
