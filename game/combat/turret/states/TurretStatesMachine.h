#pragma once

#include "engine/di/IFixedTickable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/di/SignalBus.h"
#include "game/combat/states/StatesMachine.h"
#include "game/combat/turret/states/TurretState.h"

namespace Kelvadon::Game::Turret::States {

class TurretIdleState;
class TurretPatrolState;
class TurretAttackState;

// Decides whether a turret waits (Patrol) or fights (Attack). It enters Patrol when the turret's container
// initialises, then runs the current state's Update each frame and its FixedUpdate each physics step.
class TurretStatesMachine : public Enemy::States::StatesMachine<TurretState>,
                            public Engine::IInitializable,
                            public Engine::ITickable,
                            public Engine::IFixedTickable {
public:
    TurretStatesMachine() = default;

    // The signal bus is accepted and not used.
    void Construct(Engine::SignalBus& signalBus, TurretIdleState& idleState, TurretPatrolState& patrolState,
                   TurretAttackState& attackState);

    void Initialize() override { ChangeState(State::Patrol); }
    void Tick() override { UpdateCurrentState(); }
    void FixedTick() override { FixedUpdateCurrentState(); }
};

}  // namespace Kelvadon::Game::Turret::States
