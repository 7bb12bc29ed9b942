/*
 * Hands the three injected states to the base machine, which then selects among them by
 * TurretState.
 */
#include "game/combat/turret/states/TurretStatesMachine.h"

#include "game/combat/turret/states/TurretAttackState.h"
#include "game/combat/turret/states/TurretIdleState.h"
#include "game/combat/turret/states/TurretPatrolState.h"

namespace Kelvadon::Game::Turret::States {

void TurretStatesMachine::Construct(Engine::SignalBus& /*signalBus*/, TurretIdleState& idleState,
                                    TurretPatrolState& patrolState, TurretAttackState& attackState) {
    // The position must equal the enum value: TurretState::Attack is 2 and picks the third entry.
    SetStates({&idleState, &patrolState, &attackState});
}

}  // namespace Kelvadon::Game::Turret::States
